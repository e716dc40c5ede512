#pragma once

#include "engine/backend/Cairo.h"
#include "engine/scene/Picture.h"

#include <unordered_map>

namespace zandrel {

/// Decodes and paints SVG and bitmap files, and keeps those used lately.
class Images {
public:
    Images();
    ~Images();

    std::optional<Size> sizeOf(const ImageFile& file);
    /// Whether the file is a vector picture that lays out text of its own.
    bool hasText(const ImageFile& file);
    /// Paints a small document with text, which makes the thread's first look-up of the installed fonts.
    static void warmUp();
    void paint(cairo_t* cr, const ImageFile& file, const Rect& area);

private:
    struct Image;
    const Image& load(const ImageFile& file);

    std::unordered_map<std::size_t, std::unique_ptr<Image>> images_;
    std::size_t bytes_ = 0;
};

} // namespace zandrel
