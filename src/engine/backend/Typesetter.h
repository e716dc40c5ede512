#pragma once

#include "engine/backend/Cairo.h"
#include "engine/backend/ColourGlyphs.h"
#include "engine/scene/Canvas.h"

#include <pango/pangocairo.h>

#include <memory>
#include <mutex>
#include <unordered_map>

namespace zandrel {

/// Measures and paints text and symbols. All of it is laid out unhinted at one size and then scaled, so lines break
/// alike in every window and each font is looked up only once.
///
/// One typesetter may be used from several threads. Pango's fonts may not be used by two threads at once, so each
/// use holds `fontLock()`; a thread that paints vector pictures with text of their own takes the same fonts with
/// `shareFonts` and holds the same lock while it paints them. Symbols are laid out with fonts of their own, under a
/// lock of their own, so that painting them waits for no text.
class Typesetter {
public:
    Typesetter();

    /// Held while any thread uses the fonts of a typesetter.
    static std::mutex& fontLock();
    /// Held while any thread uses the fonts of the symbols.
    static std::mutex& symbolLock();
    /// Makes this typesetter's fonts the calling thread's own, those that librsvg lays out text with. A thread's own
    /// fonts would keep copies of every font that it met, and look each up again for tens of milliseconds.
    void shareFonts() const;

    TextMetrics measure(const TextBlock& text);
    bool hasIcon(const std::string& name);

    /// Both are centred in `area`.
    void paint(cairo_t* cr, const TextBlock& text, const Rect& area, float scale);
    void paint(cairo_t* cr, const Symbol& symbol, const Rect& area);

private:
    using Layout = Owned<PangoLayout, g_object_unref>;

    Layout layOut(PangoContext* context, const std::string& text, const char* family, bool bold);
    Layout layOut(const TextBlock& text);

    std::unique_ptr<ColourGlyphs> colourGlyphs_;
    Owned<PangoContext, g_object_unref> context_;
    Owned<PangoContext, g_object_unref> symbols_;
    std::unordered_map<std::size_t, TextMetrics> measured_;
};

} // namespace zandrel
