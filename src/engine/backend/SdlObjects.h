#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

// Every window, renderer, texture and surface of the backend is made and let go here, in a ledger of what made
// what. SDL frees a renderer's textures along with it, a window's renderer with the window, and a window's pixels
// whenever the window has changed size: whatever is let go after its maker would free memory that SDL has already
// freed, or given to something else. The ledger reports each such fault as an error, which fails the test or journey
// that met it, and later lets go of what SDL has already freed without calling SDL again.
namespace zandrel::sdl {

/// From now on SDL takes its memory from `largeBuffers`, so that the pixels of a large texture or surface are given
/// in large pages. Each of the calls below does this first; a caller whose SDL may start threads of its own before
/// any of them, as its sound does, does it before that. Only the first call does anything.
void useLargeBuffers();

SDL_Window* createWindow(const char* title, int width, int height, std::uint32_t flags);
void destroyWindow(SDL_Window* window);
/// A renderer that draws through the graphics card, or nothing.
SDL_Renderer* createRenderer(SDL_Window* window, std::uint32_t flags);
/// A software renderer that draws on `target`: a surface made here, or a window's pixels from `windowSurface`.
SDL_Renderer* createSoftwareRenderer(SDL_Surface* target);
void destroyRenderer(SDL_Renderer* renderer);
SDL_Texture* createTexture(SDL_Renderer* renderer, std::uint32_t format, int access, int width, int height);
void destroyTexture(SDL_Texture* texture);
SDL_Surface* createSurface(int width, int height, std::uint32_t format);
void freeSurface(SDL_Surface* surface);
/// The window's pixels. SDL makes them anew once the window has changed size, and frees the old ones as it does:
/// a renderer that drew on them must be gone first.
SDL_Surface* windowSurface(SDL_Window* window);

/// What lives now, and how many objects have outlived their maker so far.
struct Census {
    std::size_t windows = 0;
    std::size_t renderers = 0;
    std::size_t textures = 0;
    std::size_t surfaces = 0;
    std::size_t outlived = 0;
};
[[nodiscard]] Census census();
/// The windows alive, the oldest first: for a test that resizes one as the window system would.
[[nodiscard]] std::vector<SDL_Window*> windows();

} // namespace zandrel::sdl
