/*
 * Draws the stage into a surface in memory through SDL's software renderer, and turns that surface
 * into screenshots that can be probed or saved as PNG. The surface and what draws on it live
 * together in one target, made at the first render and replaced when the stage's window size
 * changes. Rendering leaves its pixels there, and a later call copies them out, so reading needs
 * an earlier render. The counters pass on what the current target's renderer reports.
 */
#include "engine/backend/Headless.h"

#include "engine/backend/Cairo.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/SdlExtras.h"
#include "engine/backend/SdlObjects.h"
#include "engine/io/Disk.h"
#include "engine/scene/Stage.h"

namespace zandrel {

using Surface = Owned<SDL_Surface, SDL_FreeSurface>;

Color Screenshot::at(Vec2 world) const {
    // The world's y runs upwards and the rows run downwards, so y is flipped: with a height of
    // 100, pixel y 0 reads row 99 and pixel y 99 reads row 0. A point on the far edge, y 100,
    // gives row -1 and is clamped to 0. The screenshot must hold at least one pixel.
    const Vec2 pixel = world * stage().pixelsPerUnit();
    const int x = std::clamp(static_cast<int>(pixel.x), 0, width - 1);
    const int y = std::clamp(height - 1 - static_cast<int>(pixel.y), 0, height - 1);
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

namespace {

/// Collects what SDL writes in memory, so that the file is written, and its failure seen, by our own writer: SDL's
/// file stream reports a refused write as a success.
class MemoryStream {
public:
    MemoryStream() : stream_(SDL_AllocRW()) {
        // The callbacks are plain functions that capture nothing, so they find their object
        // through this pointer. The object must therefore stay where it was made, which is why it
        // cannot be copied.
        stream_->hidden.unknown.data1 = this;
        stream_->write = [](SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
            auto& bytes = self(stream).bytes_;
            bytes.append(static_cast<const char*>(data), size * count);
            // SDL expects the number of items written, not of bytes.
            return count;
        };
        stream_->seek = [](SDL_RWops* stream, Sint64 offset, int whence) -> Sint64 {
            // Only asking where the stream stands is needed, and supported.
            return offset == 0 && whence != RW_SEEK_SET ? static_cast<Sint64>(self(stream).bytes_.size()) : -1;
        };
        stream_->size = [](SDL_RWops* stream) { return static_cast<Sint64>(self(stream).bytes_.size()); };
        stream_->close = [](SDL_RWops*) { return 0; };
    }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    // Frees only the SDL_RWops itself; the bytes go with the string.
    ~MemoryStream() { SDL_FreeRW(stream_); }

    [[nodiscard]] SDL_RWops* stream() const { return stream_; }
    [[nodiscard]] const std::string& bytes() const { return bytes_; }

private:
    static MemoryStream& self(SDL_RWops* stream) { return *static_cast<MemoryStream*>(stream->hidden.unknown.data1); }

    SDL_RWops* stream_;
    std::string bytes_;
};

} // namespace

bool Screenshot::savePng(const Path& file) const {
    // The surface borrows the pixels without copying them, at four bytes each with no padding
    // between rows.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color*>(pixels.data()), width, height, 32,
                                                             width * 4, SDL_PIXELFORMAT_RGBA32));
    MemoryStream png;
    // The picture is encoded in full before the disk is touched, so a failed encoding leaves no
    // folder or file behind. The 0 keeps SDL from closing the stream, which is still read
    // afterwards.
    return surface && image::savePngRw(surface.get(), png.stream(), 0) == 0 && !png.bytes().empty() &&
           (!file.has_parent_path() || createDirectories(file.parent_path())) && writeFile(file, png.bytes());
}

struct Headless::Target {
    explicit Target(Size size)
        : size(size), surface(sdl::createSurface(static_cast<int>(size.width), static_cast<int>(size.height),
                                                 SDL_PIXELFORMAT_RGB888)),
          software(sdl::createSoftwareRenderer(surface.get())),
          renderer(software.get(), Painter::install(), surface.get()) {
        if (!software) {
            throw std::runtime_error(fmt::format("cannot draw off screen: {}", SDL_GetError()));
        }
    }

    void render(bool sharpest) {
        renderer.render(stage(), sharpest);
        // SDL may queue drawing commands; flushing carries them out, so that the surface holds the
        // finished frame when it is read.
        SDL_RenderFlush(software.get());
    }

    Size size;
    // Members are destroyed in reverse order, so the renderer goes before the SDL renderer it
    // uses, and that before the surface it draws on.
    Owned<SDL_Surface, sdl::freeSurface> surface;
    Owned<SDL_Renderer, sdl::destroyRenderer> software;
    Renderer renderer;
};

Headless::Headless() {
    Painter::install();
}

Headless::~Headless() = default;

Headless::Target& Headless::target() {
    if (!target_ || target_->size != stage().windowSize()) {
        // If making the new target throws, the old one stays in place.
        target_ = std::make_unique<Target>(stage().windowSize());
    }
    return *target_;
}

void Headless::render() {
    target().render(false);
}

Screenshot Headless::capture() {
    target().render(true);
    return shown();
}

Screenshot Headless::shown() const {
    if (!target_) {
        return {};
    }
    // The size comes from the surface, so after a change of window size this still gives the last
    // frame at its old size until the next render.
    const SDL_Surface& surface = *target_->surface;
    Screenshot shot{surface.w, surface.h, std::vector<Color>(static_cast<std::size_t>(surface.w * surface.h))};
    SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                      SDL_PIXELFORMAT_RGBA32, shot.pixels.data(), surface.w * 4);
    return shot;
}

std::vector<Rect> Headless::drawnAreas() const {
    return target_ ? target_->renderer.drawnAreas() : std::vector<Rect>{};
}

// Like the counters below, this answers zero before the first render.
std::size_t Headless::textureCount() const {
    return target_ ? target_->renderer.textures().count() : 0;
}

std::size_t Headless::textureBytes() const {
    return target_ ? target_->renderer.textures().bytes() : 0;
}

std::size_t Headless::rasterCount() const {
    return target_ ? target_->renderer.textures().rasterCount() : 0;
}

std::size_t Headless::freshTextureCount() const {
    return target_ ? target_->renderer.textures().freshCount() : 0;
}

std::size_t Headless::stillCount() const {
    return target_ ? target_->renderer.stillCount() : 0;
}

std::size_t Headless::underlayCount() const {
    return target_ ? target_->renderer.underlayCount() : 0;
}

std::size_t Headless::repeatCount() const {
    return target_ ? target_->renderer.repeatCount() : 0;
}

std::size_t Headless::repeatBytes() const {
    return target_ ? target_->renderer.repeatBytes() : 0;
}

std::size_t Headless::freshAreaPictureCount() const {
    return target_ ? target_->renderer.freshAreaPictureCount() : 0;
}

std::size_t Headless::comparedPictureCount() const {
    return target_ ? target_->renderer.comparedPictureCount() : 0;
}

std::size_t Headless::areaCopiedPixels() const {
    return target_ ? target_->renderer.areaCopiedPixels() : 0;
}

std::size_t Headless::stretchBytes() const {
    return target_ ? target_->renderer.stretchBytes() : 0;
}

} // namespace zandrel
