#include "engine/backend/Images.h"

#include "engine/backend/SdlExtras.h"
#include "engine/backend/Typesetter.h"
#include "engine/io/Disk.h"
#include "engine/scene/Hash.h"

#include <librsvg/rsvg.h>

#include <condition_variable>

namespace zandrel {
namespace {

constexpr std::size_t mostBytes = 12 << 20;
/// A parsed SVG document takes roughly this many times the size of its text.
constexpr std::size_t svgGrowth = 30;
/// The documents of one vector file that threads may paint at once: the painter's threads and the client's.
constexpr std::size_t mostDocuments = 4;
/// Only a file this small, which parses in far less time than it paints, is parsed more than once: its text is kept
/// for that.
constexpr std::size_t mostSharedText = 16 << 10;

using Svg = Owned<RsvgHandle, g_object_unref>;

/// Made from memory, the document has no address and so can refer to no other file.
Svg loadSvg(const ImageFile& file, std::string text) {
    constexpr std::string_view marker = "currentColor";
    const auto color = fmt::format("#{:02x}{:02x}{:02x}", file.color.r, file.color.g, file.color.b);
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        text.replace(at, marker.size(), color);
    }
    return Svg(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), nullptr));
}

Size sizeOfSvg(RsvgHandle* svg) {
    double width = 0;
    double height = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(svg, &width, &height)) {
        return {width, height};
    }
    gboolean hasViewBox = false;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(svg, nullptr, nullptr, nullptr, nullptr, &hasViewBox, &viewBox);
    return hasViewBox ? Size(viewBox.width, viewBox.height) : Size();
}

CairoSurface loadBitmap(const std::string& path) {
    using Surface = Owned<SDL_Surface, SDL_FreeSurface>;
    // SDL's image library sets a decoder up at its first use without a lock.
    static std::mutex decoding;
    Surface decoded;
    {
        const std::scoped_lock lock(decoding);
        decoded.reset(image::load(path.c_str()));
    }
    const Surface argb(decoded ? SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_ARGB8888, 0) : nullptr);
    if (!argb) {
        return nullptr;
    }
    CairoSurface bitmap(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h));
    if (cairo_surface_status(bitmap.get()) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    SDL_PremultiplyAlpha(argb->w, argb->h, SDL_PIXELFORMAT_ARGB8888, argb->pixels, argb->pitch,
                         SDL_PIXELFORMAT_ARGB8888, cairo_image_surface_get_data(bitmap.get()),
                         cairo_image_surface_get_stride(bitmap.get()));
    cairo_surface_mark_dirty(bitmap.get());
    return bitmap;
}

/// Where the three slices of one axis begin and end. Borders that do not fit shrink together.
std::array<float, 4> cuts(float start, float length, float before, float after) {
    const float shrink = before + after > length ? length / (before + after) : 1;
    return {start, start + before * shrink, start + length - after * shrink, start + length};
}

} // namespace

struct Images::Image {
    /// The documents not in use, of `documents` in all: one is kept, and those parsed for threads that painted the
    /// file at the same time go when they are done.
    std::vector<Svg> idle;
    CairoSurface bitmap;
    Size size;
    bool text = false;
    /// What further documents are parsed from, for a small file.
    std::string document;
    std::size_t documents = 0;
    bool vector = false;
    /// Held while `idle` changes, and while a thread paints the bitmap: a librsvg handle, and a Cairo surface used
    /// as a source, may be used by one thread at a time.
    std::mutex painting;
    std::condition_variable returned;

    /// A document of its own for this thread, given back when it is done.
    class Lease {
    public:
        Lease(Image& image, const ImageFile& file) : image_(image) {
            std::unique_lock lock(image.painting);
            if (image.idle.empty() && image.documents < mostDocuments && !image.document.empty()) {
                ++image.documents;
                lock.unlock();
                svg_ = loadSvg(file, image.document);
                lock.lock();
                if (svg_) {
                    return;
                }
                --image.documents;
            }
            image.returned.wait(lock, [&] { return !image.idle.empty(); });
            svg_ = std::move(image.idle.back());
            image.idle.pop_back();
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease() {
            Svg extra;
            {
                const std::scoped_lock lock(image_.painting);
                if (image_.idle.empty()) {
                    image_.idle.push_back(std::move(svg_));
                } else {
                    --image_.documents;
                    extra = std::move(svg_);
                }
            }
            image_.returned.notify_one();
        }
        [[nodiscard]] RsvgHandle* get() const { return svg_.get(); }

    private:
        Image& image_;
        Svg svg_;
    };

    void paint(cairo_t* cr, RsvgHandle* svg, const Rect& from, const Rect& to) const {
        if (from.isEmpty() || to.isEmpty()) {
            return;
        }
        const CairoScope scope(cr);
        if (from.size() != size) {
            // Hard edges leave no seams between slices.
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        }
        cairo_rectangle(cr, to.x, to.y, to.width, to.height);
        cairo_clip(cr);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        cairo_translate(cr, to.x, to.y);
        cairo_scale(cr, to.width / from.width, to.height / from.height);
        cairo_translate(cr, -from.x, -from.y);
        if (svg) {
            const RsvgRectangle viewport{0, 0, size.width, size.height};
            // Its text is laid out with the thread's fonts, which the threads that paint share.
            std::unique_lock<std::mutex> fonts;
            if (text) {
                fonts = std::unique_lock(Typesetter::fontLock());
            }
            rsvg_handle_render_document(svg, cr, &viewport, nullptr);
        } else if (bitmap) {
            cairo_set_source_surface(cr, bitmap.get(), 0, 0);
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_paint(cr);
        }
    }
};

Images::Images() = default;
Images::~Images() = default;

std::shared_ptr<Images::Image> Images::load(const ImageFile& file) {
    const auto key = Hash()(file.path, file.stamp, file.color).value();
    {
        const std::scoped_lock lock(mutex_);
        if (const auto known = images_.find(key); known != images_.end()) {
            return known->second;
        }
    }
    // Read with the lock released, while other threads paint what they have. Two that meet the same new file at
    // once both read it, and keep the first.
    auto image = std::make_shared<Image>();
    std::size_t bytes = 0;
    if (file.path.ends_with(".svg")) {
        auto text = readFile(file.path).value_or("");
        if (auto svg = text.empty() ? nullptr : loadSvg(file, text)) {
            image->size = sizeOfSvg(svg.get());
            image->idle.push_back(std::move(svg));
            image->documents = 1;
            image->vector = true;
        }
        image->text = text.find("<text") != std::string::npos || text.find(":text") != std::string::npos;
        bytes = text.size() * (svgGrowth + 1);
        if (text.size() <= mostSharedText) {
            image->document = std::move(text);
        }
    } else if (auto loaded = loadBitmap(file.path)) {
        image->bitmap = std::move(loaded);
        auto* bitmap = image->bitmap.get();
        image->size = {cairo_image_surface_get_width(bitmap), cairo_image_surface_get_height(bitmap)};
        bytes = static_cast<std::size_t>(image->size.width * image->size.height) * 4;
    }
    const std::scoped_lock lock(mutex_);
    if (const auto known = images_.find(key); known != images_.end()) {
        return known->second;
    }
    // What a thread paints meanwhile stays until it is done.
    if (bytes_ > mostBytes) {
        images_.clear();
        bytes_ = 0;
    }
    bytes_ += bytes;
    return images_[key] = std::move(image);
}

bool Images::hasText(const ImageFile& file) {
    return file.path.ends_with(".svg") && load(file)->text;
}

std::optional<Size> Images::sizeOf(const ImageFile& file) {
    const Size size = load(file)->size;
    return size.isEmpty() ? std::nullopt : std::optional(size);
}

void Images::paint(cairo_t* cr, const ImageFile& file, const Rect& area) {
    const auto image = load(file);
    std::optional<Image::Lease> lease;
    std::unique_lock<std::mutex> bitmap;
    if (image->vector) {
        lease.emplace(*image, file);
    } else {
        bitmap = std::unique_lock(image->painting);
    }
    RsvgHandle* svg = lease ? lease->get() : nullptr;
    const auto& slice = file.slice;
    const auto fromX = cuts(file.region.x, file.region.width, slice.left, slice.right);
    const auto fromY = cuts(file.region.y, file.region.height, slice.top, slice.bottom);
    const auto toX = cuts(area.x, area.width, slice.left, slice.right);
    const auto toY = cuts(area.y, area.height, slice.top, slice.bottom);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto cell = [&](const auto& xs, const auto& ys) {
                return Rect(xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]);
            };
            image->paint(cr, svg, cell(fromX, fromY), cell(toX, toY));
        }
    }
}

} // namespace zandrel
