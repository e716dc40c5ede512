/*
 * Lends a software renderer memory that the display reads directly, and keeps the two from using
 * it at once. A frame goes through draw, then show, which keeps its request's mark. The next draw,
 * and the destructor, wait for that mark.
 */
#include "engine/backend/WindowImage.h"

#include <SDL.h>

#include <vector>

namespace zandrel {

std::unique_ptr<WindowImage> WindowImage::make(ImageLink& link, int width, int height, std::uint32_t format) {
    if (width <= 0 || height <= 0 || link.failed()) {
        return nullptr;
    }
    const auto memory = link.attach(width, height);
    if (!memory) {
        return nullptr;
    }
    SDL_Surface* surface = memory->format == format && memory->width == width && memory->height == height
                               ? SDL_CreateRGBSurfaceWithFormatFrom(memory->pixels, width, height,
                                                                    SDL_BITSPERPIXEL(format), memory->pitch, format)
                               : nullptr;
    // No WindowImage exists yet to detach the memory, so it is given back here.
    if (!surface) {
        link.detach(*memory);
        return nullptr;
    }
    return std::unique_ptr<WindowImage>(new WindowImage(link, *memory, surface));
}

WindowImage::WindowImage(ImageLink& link, const ImageLink::Memory& memory, SDL_Surface* surface)
    : link_(link), memory_(memory), surface_(surface) {}

WindowImage::~WindowImage() {
    awaitShown();
    // The surface only points into the link's memory, so it goes first.
    SDL_FreeSurface(surface_);
    link_.detach(memory_);
}

void WindowImage::draw(const std::function<void()>& paint) {
    awaitShown();
    paint();
}

void WindowImage::show(std::span<const SDL_Rect> areas) {
    std::vector<SDL_Rect> within;
    within.reserve(areas.size());
    const SDL_Rect whole{0, 0, memory_.width, memory_.height};
    for (const SDL_Rect& area : areas) {
        // In an image of 100 by 80, an area of 20 by 20 at 90, 70 is cut to 10 by 10.
        if (SDL_Rect part; SDL_IntersectRect(&area, &whole, &part) == SDL_TRUE) {
            within.push_back(part);
        }
    }
    if (!within.empty()) {
        // The display reads what it is sent in order: once it has read these, it has read every show before them.
        outstanding_ = link_.put(memory_, within);
    }
}

bool WindowImage::showing() {
    // Marks count up, so a finished mark of 8 also settles an outstanding 7.
    if (outstanding_ && link_.finished() >= *outstanding_) {
        outstanding_.reset();
    }
    return outstanding_.has_value();
}

void WindowImage::awaitShown() {
    // A word may concern an earlier request, so the mark is checked again.
    while (showing()) {
        link_.awaitWord();
    }
}

} // namespace zandrel
