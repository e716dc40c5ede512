#pragma once

#include "engine/backend/Cairo.h"
#include "engine/scene/Picture.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace zandrel {

/// Decodes and paints SVG and bitmap files, and keeps those used lately. Several threads may use it at once: each file
/// is read once for all of them. A bitmap is painted by one thread at a time; a vector file by several, each with a
/// document of its own, parsed again from the same text for a thread that finds every other in use.
class Images {
public:
    Images();
    ~Images();

    std::optional<Size> sizeOf(const ImageFile& file);
    /// Whether the file is a vector picture that lays out text of its own.
    bool hasText(const ImageFile& file);
    void paint(cairo_t* cr, const ImageFile& file, const Rect& area);

private:
    struct Image;
    std::shared_ptr<Image> load(const ImageFile& file);

    /// Held while the files kept are looked up or changed.
    std::mutex mutex_;
    std::unordered_map<std::size_t, std::shared_ptr<Image>> images_;
    std::size_t bytes_ = 0;
};

} // namespace zandrel
