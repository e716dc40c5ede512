#pragma once

#include "engine/backend/Cairo.h"
#include "engine/scene/Canvas.h"

#include <pango/pangocairo.h>

#include <unordered_map>

namespace zandrel {

/// Measures and paints text and symbols. All of it is laid out unhinted at one size and then scaled, so lines break
/// alike in every window and each font is looked up only once.
class Typesetter {
public:
    Typesetter();

    TextMetrics measure(const TextBlock& text);
    bool hasIcon(const std::string& name);

    /// Both are centred in `area`.
    void paint(cairo_t* cr, const TextBlock& text, const Rect& area, float scale);
    void paint(cairo_t* cr, const Symbol& symbol, const Rect& area);

private:
    using Layout = Owned<PangoLayout, g_object_unref>;

    Layout layOut(const std::string& text, const char* family, bool bold);
    Layout layOut(const TextBlock& text);

    Owned<PangoContext, g_object_unref> context_;
    std::unordered_map<std::size_t, TextMetrics> measured_;
};

} // namespace zandrel
