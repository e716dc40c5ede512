/*
 * Draws a table-like scene with SDL's software renderer alone and returns the time of each
 * measured frame. The two pictures are painted pixel by pixel once; after that a frame is only a
 * copy of the background, the blended cards and a flush. The target surface, renderer and textures
 * are declared in that order, so they are released in reverse and nothing outlives what it was
 * made from.
 */
#include "tools/bench/figures/BareLoop.h"

#include <SDL.h>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace zandrel::bench {
namespace {

constexpr int cardCount = 40;
// Cards are made at a size for a dense screen and shown smaller, as an unprepared client would show them.
constexpr int cardWidth = 240;
constexpr int cardHeight = 336;
constexpr int shownWidth = 150;
constexpr int shownHeight = 210;
constexpr int cornerRadius = 18;
constexpr int warmUpFrames = 20;

// Makes a deleter type out of a release function, so that an owner stores no function pointer. The
// unique_ptr does not call it for null.
template <auto release>
struct Releaser {
    void operator()(auto* object) const { release(object); }
};

template <typename T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;
using Surface = Owned<SDL_Surface, SDL_FreeSurface>;
using Renderer = Owned<SDL_Renderer, SDL_DestroyRenderer>;
using Texture = Owned<SDL_Texture, SDL_DestroyTexture>;

// SDL tells of failure by returning null. Throwing before an owner takes the pointer lets
// unwinding release whatever was made earlier.
template <typename T>
T* required(T* made) {
    if (!made) {
        throw std::runtime_error(std::string("SDL: ") + SDL_GetError());
    }
    return made;
}

Texture makeTexture(SDL_Renderer* renderer, int width, int height, Uint32 format, auto&& colourAt) {
    const Surface pixels(required(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)));
    for (int y = 0; y < height; ++y) {
        // Rows may be padded, so each is found by the pitch, which is in bytes, and not by the
        // width.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < width; ++x) {
            const auto [r, g, b, a] = colourAt(x, y);
            row[x] = SDL_MapRGBA(pixels->format, Uint8(r), Uint8(g), Uint8(b), Uint8(a));
        }
    }
    return Texture(required(SDL_CreateTextureFromSurface(renderer, pixels.get())));
}

struct Rgba {
    int r, g, b, a;
};

/// Outside the rounded corners a card is transparent.
bool insideCard(int x, int y) {
    // The distance to the rectangle that holds the corner circles' centres, zero within it. At (0,
    // 0) both are 18 and 648 exceeds 324, so the pixel is outside; at (0, 18) they are 18 and 0,
    // which is just inside.
    const int dx = std::max({cornerRadius - x, x - (cardWidth - 1 - cornerRadius), 0});
    const int dy = std::max({cornerRadius - y, y - (cardHeight - 1 - cornerRadius), 0});
    return dx * dx + dy * dy <= cornerRadius * cornerRadius;
}

} // namespace

Samples bareLoopFrames(int width, int height, int frames) {
    const Surface target(required(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)));
    const Renderer renderer(required(SDL_CreateSoftwareRenderer(target.get())));
    const auto background = makeTexture(renderer.get(), width, height, SDL_PIXELFORMAT_RGB888, [&](int x, int y) {
        return Rgba{0x17 + x * 0x20 / width, 0x93 - y * 0x40 / height, 0x5f, 255};
    });
    const auto card = makeTexture(renderer.get(), cardWidth, cardHeight, SDL_PIXELFORMAT_RGBA32, [](int x, int y) {
        const bool edge = x < 4 || y < 4 || x >= cardWidth - 4 || y >= cardHeight - 4;
        return insideCard(x, y) ? (edge ? Rgba{200, 160, 40, 255} : Rgba{255, 250, 240, 255}) : Rgba{0, 0, 0, 0};
    });
    // The background covers everything and needs no blending. The cards do, or their transparent
    // corners would hide what lies beneath.
    SDL_SetTextureBlendMode(background.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(card.get(), SDL_BLENDMODE_BLEND);

    Samples times;
    // Frames -20 to -1 are drawn like the others but not recorded, so first-use costs stay out of
    // the samples.
    for (int frame = -warmUpFrames; frame < frames; ++frame) {
        const auto began = std::chrono::steady_clock::now();
        SDL_RenderCopy(renderer.get(), background.get(), nullptr, nullptr);
        for (int i = 0; i < cardCount; ++i) {
            // In rows across the window, moving a little each frame.
            const int row = i / 14;
            // Card 39 is in row 2, column 11: x is 200 + 1210 plus a shift of 0 to 6 in measured
            // frames, and y is 720.
            const SDL_Rect place{
                .x = 200 + (i % 14) * 110 + (frame % 7), .y = 120 + row * 300, .w = shownWidth, .h = shownHeight};
            SDL_RenderCopy(renderer.get(), card.get(), nullptr, &place);
        }
        // SDL may queue copies; without the flush the clock could be read before they are drawn.
        SDL_RenderFlush(renderer.get());
        if (frame >= 0) {
            times.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count());
        }
    }
    return times;
}

} // namespace zandrel::bench
