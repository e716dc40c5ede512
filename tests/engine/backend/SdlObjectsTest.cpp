/*
 * Runs SDL surfaces, renderers and textures through the sdl wrappers and checks the bookkeeping
 * kept about them. One test destroys the three in different orders and compares the reported
 * errors and the census counts; the other watches the mapped byte total as a small and a large
 * texture come and go. Counts that build up over time are compared with a value read beforehand.
 */
#include "engine/backend/SdlObjects.h"

#include "engine/backend/LargeBuffers.h"

#include "tests/support/RuntimeTest.h"

#include <SDL.h>

namespace zandrel {
namespace {

class SdlObjectsTest : public RuntimeTest {};

TEST_F(SdlObjectsTest, WhatOutlivesItsMakerIsReportedAndNotFreedAgain) {
    struct Case {
        std::string order;
        /// Lets go of the three in some order.
        std::function<void(SDL_Surface*, SDL_Renderer*, SDL_Texture*)> letGo;
        // The whole list is compared, so an empty one demands that the order raises no report.
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {"texture, renderer, surface",
         [](auto* surface, auto* renderer, auto* texture) {
             sdl::destroyTexture(texture);
             sdl::destroyRenderer(renderer);
             sdl::freeSurface(surface);
         },
         {}},
        {"renderer first",
         [](auto* surface, auto* renderer, auto* texture) {
             // SDL frees a renderer's textures along with it, so the pointer passed to
             // destroyTexture next is already stale and must not reach SDL a second time.
             sdl::destroyRenderer(renderer);
             sdl::destroyTexture(texture);
             sdl::freeSurface(surface);
         },
         {"1 texture outlived the renderer that made them"}},
        {"surface first",
         [](auto* surface, auto* renderer, auto* texture) {
             sdl::freeSurface(surface);
             sdl::destroyTexture(texture);
             sdl::destroyRenderer(renderer);
         },
         {"1 renderer outlived the surface they drew on"}},
    };
    std::size_t outlived = sdl::census().outlived;
    for (const auto& [order, letGo, reported] : cases) {
        SDL_Surface* surface = sdl::createSurface(64, 32, SDL_PIXELFORMAT_RGB888);
        SDL_Renderer* renderer = sdl::createSoftwareRenderer(surface);
        SDL_Texture* texture =
            sdl::createTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 8, 8);
        ASSERT_TRUE(surface && renderer && texture) << SDL_GetError();
        const auto made = sdl::census();
        EXPECT_EQ(made.surfaces + made.renderers + made.textures, 3U) << order;

        letGo(surface, renderer, texture);
        EXPECT_EQ(takeErrors(), reported) << order;
        const auto left = sdl::census();
        EXPECT_EQ(left.surfaces + left.renderers + left.textures, 0U) << order;
        // The census total keeps growing, so the expected value grows with it: 0, 1 and 2 above
        // the start. Adding the list's size works because each message here speaks of one object.
        EXPECT_EQ(left.outlived, outlived += reported.size()) << order;
    }
}

TEST_F(SdlObjectsTest, TheLargePixelsOfATextureAreMappedOnTheirOwnAndHandedBackWithIt) {
    SDL_Surface* target = sdl::createSurface(64, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = sdl::createSoftwareRenderer(target);
    // Read after the surface and renderer exist, so that the differences below come from the
    // textures alone.
    const std::size_t before = largeBuffers::mappedBytes();
    // 256 x 256 pixels of 4 bytes are 262,144 bytes, too few to be given a mapping of their own.
    SDL_Texture* small = sdl::createTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 256, 256);
    EXPECT_EQ(largeBuffers::mappedBytes(), before);
    SDL_Texture* sky = sdl::createTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 1920, 1080);
    ASSERT_TRUE(target && renderer && small && sky) << SDL_GetError();
    // Four pages of 2 MB hold the pixels of a window of 1920 x 1080.
    EXPECT_EQ(largeBuffers::mappedBytes(), before + (std::size_t{8} << 20));

    void* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(SDL_LockTexture(sky, nullptr, &pixels, &pitch), 0) << SDL_GetError();
    // The span is sized by the pitch, since a row may be longer than 1920 x 4 bytes. It must be
    // read before the unlock, which ends the pointer's validity.
    const std::span bytes(static_cast<const std::uint8_t*>(pixels), static_cast<std::size_t>(pitch) * 1080);
    EXPECT_TRUE(std::ranges::all_of(bytes, [](std::uint8_t byte) { return byte == 0; }));
    SDL_UnlockTexture(sky);

    sdl::destroyTexture(sky);
    EXPECT_EQ(largeBuffers::mappedBytes(), before);
    sdl::destroyTexture(small);
    sdl::destroyRenderer(renderer);
    sdl::freeSurface(target);
}

} // namespace
} // namespace zandrel
