#include "engine/backend/SdlObjects.h"

#include "engine/backend/LargeBuffers.h"
#include "engine/core/Errors.h"

#include <SDL.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

namespace zandrel::sdl {
namespace {

/// Tells the window's pixels made anew from those that a renderer was made on.
struct Pixels {
    const SDL_Surface* surface = nullptr;
    int width = 0;
    int height = 0;
    const void* bytes = nullptr;

    static Pixels of(const SDL_Surface* surface) {
        return surface ? Pixels{surface, surface->w, surface->h, surface->pixels} : Pixels{};
    }
    bool operator==(const Pixels&) const = default;
};

struct Maker {
    /// The window whose pixels it draws on, or whose graphics card draws for it.
    SDL_Window* window = nullptr;
    /// For a software renderer: the surface it draws on, and what it was when the renderer was made.
    SDL_Surface* target = nullptr;
    Pixels pixels;
    std::size_t textures = 0;
};

/// SDL's objects live on the one thread that runs the client.
struct Ledger {
    std::vector<SDL_Window*> windows;
    /// What each window's pixels were when last asked for.
    std::unordered_map<SDL_Window*, Pixels> windowPixels;
    std::unordered_map<SDL_Renderer*, Maker> renderers;
    std::unordered_map<SDL_Texture*, SDL_Renderer*> textures;
    std::unordered_set<SDL_Surface*> surfaces;
    /// What SDL has freed with its maker, while we still hold it.
    std::unordered_set<SDL_Renderer*> freedRenderers;
    std::unordered_set<SDL_Texture*> freedTextures;
    std::size_t outlived = 0;
};

Ledger& ledger() {
    static Ledger kept;
    return kept;
}

/// The textures of the renderer, which SDL frees with it, are let go of later without it.
void orphanTextures(SDL_Renderer* renderer) {
    auto& books = ledger();
    for (auto texture = books.textures.begin(); texture != books.textures.end();) {
        if (texture->second == renderer) {
            books.freedTextures.insert(texture->first);
            texture = books.textures.erase(texture);
        } else {
            ++texture;
        }
    }
}

/// `what` names one of them, and `maker` what they should have gone before.
void outlived(std::size_t count, std::string_view what, std::string_view maker) {
    ledger().outlived += count;
    reportError(fmt::format("{} {}{} outlived {}", count, what, count == 1 ? "" : "s", maker));
}

/// The renderers of a window, which SDL frees with it, and their textures.
void orphanRenderers(SDL_Window* window) {
    auto& books = ledger();
    std::size_t renderers = 0;
    for (auto renderer = books.renderers.begin(); renderer != books.renderers.end();) {
        if (renderer->second.window == window) {
            ++renderers;
            orphanTextures(renderer->first);
            books.freedRenderers.insert(renderer->first);
            renderer = books.renderers.erase(renderer);
        } else {
            ++renderer;
        }
    }
    if (renderers > 0) {
        outlived(renderers, "renderer", "the window they drew on");
    }
}

SDL_Renderer* entered(SDL_Renderer* renderer, Maker maker) {
    if (renderer) {
        ledger().renderers[renderer] = maker;
    }
    return renderer;
}

} // namespace

void useLargeBuffers() {
    static std::once_flag done;
    // What SDL allocated before is freed here as the allocator's, which it is.
    std::call_once(done, [] {
        SDL_SetMemoryFunctions(largeBuffers::allocate, largeBuffers::allocateCleared, largeBuffers::reallocate,
                               largeBuffers::release);
    });
}

SDL_Window* createWindow(const char* title, int width, int height, std::uint32_t flags) {
    useLargeBuffers();
    SDL_Window* window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (window) {
        ledger().windows.push_back(window);
    }
    return window;
}

void destroyWindow(SDL_Window* window) {
    if (!window) {
        return;
    }
    auto& books = ledger();
    orphanRenderers(window);
    std::erase(books.windows, window);
    books.windowPixels.erase(window);
    SDL_DestroyWindow(window);
}

SDL_Renderer* createRenderer(SDL_Window* window, std::uint32_t flags) {
    useLargeBuffers();
    return entered(SDL_CreateRenderer(window, -1, flags), {.window = window});
}

SDL_Renderer* createSoftwareRenderer(SDL_Surface* target) {
    useLargeBuffers();
    const auto& pixels = ledger().windowPixels;
    const auto window =
        std::ranges::find_if(pixels, [target](const auto& entry) { return entry.second.surface == target; });
    return entered(
        SDL_CreateSoftwareRenderer(target),
        {.window = window == pixels.end() ? nullptr : window->first, .target = target, .pixels = Pixels::of(target)});
}

void destroyRenderer(SDL_Renderer* renderer) {
    auto& books = ledger();
    if (!renderer || books.freedRenderers.erase(renderer) > 0) {
        return;
    }
    if (const auto found = books.renderers.find(renderer); found != books.renderers.end()) {
        if (const std::size_t left = found->second.textures; left > 0) {
            orphanTextures(renderer);
            outlived(left, "texture", "the renderer that made them");
        }
        books.renderers.erase(found);
    }
    SDL_DestroyRenderer(renderer);
}

SDL_Texture* createTexture(SDL_Renderer* renderer, std::uint32_t format, int access, int width, int height) {
    useLargeBuffers();
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, access, width, height);
    auto& books = ledger();
    if (const auto maker = books.renderers.find(renderer); texture && maker != books.renderers.end()) {
        books.textures[texture] = renderer;
        ++maker->second.textures;
    }
    return texture;
}

void destroyTexture(SDL_Texture* texture) {
    auto& books = ledger();
    if (!texture || books.freedTextures.erase(texture) > 0) {
        return;
    }
    if (const auto found = books.textures.find(texture); found != books.textures.end()) {
        --books.renderers.at(found->second).textures;
        books.textures.erase(found);
    }
    SDL_DestroyTexture(texture);
}

SDL_Surface* createSurface(int width, int height, std::uint32_t format) {
    useLargeBuffers();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format);
    if (surface) {
        ledger().surfaces.insert(surface);
    }
    return surface;
}

void freeSurface(SDL_Surface* surface) {
    if (!surface) {
        return;
    }
    // SDL leaves the renderer be, and it draws nothing more once its target has gone, but it would have drawn on
    // freed memory.
    std::size_t drawing = 0;
    for (auto& [renderer, maker] : ledger().renderers) {
        if (maker.target == surface) {
            ++drawing;
            maker.target = nullptr;
        }
    }
    if (drawing > 0) {
        outlived(drawing, "renderer", "the surface they drew on");
    }
    ledger().surfaces.erase(surface);
    SDL_FreeSurface(surface);
}

SDL_Surface* windowSurface(SDL_Window* window) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    auto& books = ledger();
    const auto now = Pixels::of(surface);
    // SDL has freed the old pixels by now, and a renderer still on them would draw on freed memory. It has not
    // freed the renderer, which is let go as usual, but it is reported.
    std::size_t stale = 0;
    for (auto& [renderer, maker] : books.renderers) {
        if (maker.window == window && maker.target && maker.pixels != now) {
            ++stale;
            maker.target = nullptr;
        }
    }
    if (stale > 0) {
        outlived(stale, "renderer", "the window's pixels they drew on");
    }
    books.windowPixels[window] = now;
    return surface;
}

Census census() {
    const auto& books = ledger();
    return {.windows = books.windows.size(),
            .renderers = books.renderers.size(),
            .textures = books.textures.size(),
            .surfaces = books.surfaces.size(),
            .outlived = books.outlived};
}

std::vector<SDL_Window*> windows() {
    return ledger().windows;
}

} // namespace zandrel::sdl
