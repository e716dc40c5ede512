/*
 * Holds the pixel routines to what SDL's software renderer draws. Each comparison starts from the
 * same made-up picture and the same striped target, lets the routine write into one copy and SDL
 * into another, and compares the two. Scaled and turned copies may differ by a few steps a
 * channel, while fills, unscaled copies and stretched copies must match to the bit. The last two
 * tests need no renderer: one holds the wide row loops to the loop that takes one pixel at a time,
 * the other rebuilds a picture from the differences found between two.
 */
#include "engine/backend/Blit.h"
#include "engine/backend/BlitRows.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <numbers>
#include <random>
#include <tuple>
#include <vector>

namespace zandrel {
namespace {

constexpr int targetWidth = 160;
constexpr int targetHeight = 120;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Both factors are widened before they are multiplied. The index counts pixels, not bytes, so it
// fits only rows that are stored without a gap.
std::size_t indexOf(int x, int y, int width) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
}

/// A picture whose every channel changes smoothly across it, opaque in the middle and fading towards its edges.
std::vector<std::uint32_t> picture(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The distance to the nearest side, 0 on the outermost pixels. Alpha is 40 there, 240
            // at a distance of 5, and from 6 on the sum of 280 or more is held at 255.
            const int edge = std::min({x, y, width - 1 - x, height - 1 - y});
            const auto alpha = static_cast<std::uint32_t>(std::min(255, 40 + edge * 40));
            const auto red = static_cast<std::uint32_t>(x * 255 / width);
            const auto green = static_cast<std::uint32_t>(y * 255 / height);
            // Cannot fall below 0, as x + y stays less than width + height: in a 40 by 30 picture
            // the last pixel gives 255 - 68 * 255 / 70 = 8.
            const auto blue = static_cast<std::uint32_t>(255 - (x + y) * 255 / (width + height));
            // Packed as SDL's ARGB8888, with the colours not multiplied by alpha, which is what
            // SDL's plain blend mode expects.
            pixels[indexOf(x, y, width)] = alpha << 24 | red << 16 | green << 8 | blue;
        }
    }
    return pixels;
}

/// What lies beneath: stripes.
std::vector<std::uint32_t> beneath() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(targetWidth * targetHeight));
    for (std::size_t pixel = 0; pixel < pixels.size(); ++pixel) {
        // The stripes run on from row to row. As 160 is not a multiple of 7, they start elsewhere
        // in the next row: pixels 154 to 160 are one dark stripe, which ends on the first pixel of
        // row 1. The top byte is 0 in both colours.
        pixels[pixel] = (pixel / 7) % 2 == 0 ? 0x203040U : 0xd0c0a0U;
    }
    return pixels;
}

// One copy to try: the size of the picture to make, and where and how it is placed.
struct Case {
    std::string name;
    Size source;
    TransformedCopy copy;
};

std::vector<Case> cases() {
    return {
        {"grown", {40, 30}, {.placed = {20, 15, 70, 52}}},
        {"shrunk, tinted and faint", {90, 70}, {.placed = {31, 22, 57, 44}, .tint = {200, 255, 128, 30}}},
        {"opaque", {90, 70}, {.placed = {10, 10, 120, 90}, .blend = false}},
        {"beyond the edges", {60, 60}, {.placed = {-30, 70, 90, 80}}},
        {"turned", {60, 40}, {.placed = {40, 30, 72, 48}, .degrees = 30}},
        {"turned a quarter and faint",
         {60, 40},
         {.placed = {50, 20, 60, 40}, .degrees = 90, .tint = {255, 255, 255, 128}}},
    };
}

std::vector<std::uint32_t> ours(const Case& test, const Rect& clip) {
    const auto source = picture(static_cast<int>(test.source.width), static_cast<int>(test.source.height));
    auto target = beneath();
    // The fourth value of each view is the length of a row in bytes: 160 for a source 40 pixels
    // wide, 640 for the target.
    copyTransformed({source.data(), static_cast<int>(test.source.width), static_cast<int>(test.source.height),
                     static_cast<int>(test.source.width) * 4},
                    {target.data(), targetWidth, targetHeight, targetWidth * 4}, test.copy, clip);
    return target;
}

/// The same copy by SDL's software renderer.
std::vector<std::uint32_t> sdls(const Case& test) {
    const int width = static_cast<int>(test.source.width);
    const int height = static_cast<int>(test.source.height);
    auto source = picture(width, height);
    auto target = beneath();
    // The surface wraps the vector's memory without copying it, so SDL draws straight into target.
    // The vector is declared first and so outlives the surface, and freeing the surface does not
    // free pixels that were handed to it.
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(target.data(), targetWidth, targetHeight, 32,
                                                             targetWidth * 4, SDL_PIXELFORMAT_RGB888),
                          SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    SDL_UpdateTexture(texture, nullptr, source.data(), width * 4);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, test.copy.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, test.copy.tint.r, test.copy.tint.g, test.copy.tint.b);
    SDL_SetTextureAlphaMod(texture, test.copy.tint.a);
    const Rect& placed = test.copy.placed;
    const SDL_FRect where{placed.x, placed.y, placed.width, placed.height};
    // The null source takes the whole texture, and the null centre turns it about the middle of
    // the placed rectangle, the same point that fromOutline turns about.
    SDL_RenderCopyExF(renderer, texture, nullptr, &where, test.copy.degrees, nullptr, SDL_FLIP_NONE);
    // SDL may hold drawing commands back in a queue, so they are carried out before the texture
    // goes and the pixels are read.
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    return target;
}

// The largest gap among blue, green and red; the top byte is left out. For 0x203040 and 0x223041
// the gaps are 1, 0 and 2, so the result is 2. The channels are made signed first, since an
// unsigned difference would wrap.
int channelDifference(std::uint32_t one, std::uint32_t other) {
    int worst = 0;
    for (const int shift : {0, 8, 16}) {
        worst = std::max(
            worst, std::abs(static_cast<int>((one >> shift) & 0xffU) - static_cast<int>((other >> shift) & 0xffU)));
    }
    return worst;
}

/// How far a pixel's centre lies from the outline of the copy, turned as it is.
float fromOutline(const TransformedCopy& copy, int x, int y) {
    // The angle is negated: the pixel is turned back, so that it can be measured against the
    // upright rectangle.
    const float radians = -copy.degrees * std::numbers::pi_v<float> / 180;
    const Vec2 centre = copy.placed.center();
    const Vec2 offset = Vec2(x + 0.5F, y + 0.5F) - centre;
    const Vec2 back = centre + Vec2(offset.x * std::cos(radians) - offset.y * std::sin(radians),
                                    offset.x * std::sin(radians) + offset.y * std::cos(radians));
    // Measured to the four lines the sides lie on, not just to the sides themselves. A pixel
    // beyond a corner but in line with a side therefore counts as near too.
    return std::min({std::abs(back.x - copy.placed.x), std::abs(back.x - copy.placed.right()),
                     std::abs(back.y - copy.placed.y), std::abs(back.y - copy.placed.top())});
}

TEST(BlitTest, AScaledOrTurnedCopyLooksAsSdlsOwn) {
    for (const Case& test : cases()) {
        const auto mine = ours(test, Rect(0, 0, targetWidth, targetHeight));
        const auto theirs = sdls(test);
        // Without this, a case in which both sides drew nothing would pass as equal.
        EXPECT_NE(mine, beneath()) << test.name;
        // SDL turns with filters of its own, and its turned edges fall a little differently.
        const bool turned = test.copy.degrees != 0;
        for (int y = 0; y < targetHeight; ++y) {
            for (int x = 0; x < targetWidth; ++x) {
                const auto pixel = indexOf(x, y, targetWidth);
                // An upright copy is compared everywhere, with at most 3 steps a channel. A turned
                // one may differ by 8, and pixels within 1.5 of its outline are passed over.
                if (!turned || fromOutline(test.copy, x, y) > 1.5F) {
                    ASSERT_LE(channelDifference(mine[pixel], theirs[pixel]), turned ? 8 : 3)
                        << test.name << " at " << x << ", " << y;
                }
            }
        }
    }
}

TEST(BlitTest, ACopyTouchesOnlyThePixelsOfItsClip) {
    const Rect clip(35, 28, 50, 41);
    for (const Case& test : cases()) {
        const auto whole = ours(test, Rect(0, 0, targetWidth, targetHeight));
        const auto clipped = ours(test, clip);
        const auto before = beneath();
        for (int y = 0; y < targetHeight; ++y) {
            for (int x = 0; x < targetWidth; ++x) {
                const auto pixel = indexOf(x, y, targetWidth);
                // The far sides are tested separately to make the clip half open, whatever
                // contains says of its border: with x 35 and width 50, column 84 is inside and
                // column 85 is not.
                const bool inside = clip.contains(Vec2(x, y)) && x < clip.right() && y < clip.top();
                // Inside the clip the result must equal that of the unclipped copy, so cutting may
                // not shift the sampling; outside, the stripes must be untouched.
                ASSERT_EQ(clipped[pixel], inside ? whole[pixel] : before[pixel])
                    << test.name << " at " << x << ", " << y;
            }
        }
    }
}

TEST(BlitTest, ATintedCopyBlendsAsSdlWould) {
    constexpr int width = 90;
    constexpr int height = 70;
    auto source = picture(width, height);
    // Clear, nearly clear and nearly opaque pixels, which SDL blends by rules of their own.
    for (std::size_t pixel = 0; pixel < source.size(); pixel += 5) {
        constexpr std::array<std::uint32_t, 4> alphas{0, 1, 254, 128};
        // Every fifth pixel takes the next of the four alphas: pixel 0 gets 0, 5 gets 1, 10 gets
        // 254, 15 gets 128, and 20 gets 0 again. A row holds 18 such pixels, which is not a
        // multiple of 4, so the next row starts at 254.
        source[pixel] = (source[pixel] & 0x00ffffffU) | alphas.at(pixel / 5 % alphas.size()) << 24;
    }
    // And rows wholly clear and wholly opaque, as around and across a turned card.
    for (int x = 0; x < width; ++x) {
        for (const int y : {24, 25, 26}) {
            // Done after the scattered alphas, which would otherwise break up these rows.
            source[indexOf(x, y, width)] &= 0x00ffffffU;
        }
        for (const int y : {40, 41}) {
            source[indexOf(x, y, width)] |= 0xff000000U;
        }
    }
    const std::vector<std::tuple<Color, int, int>> copies{
        {{255, 255, 255, 255}, 30, 20}, {{255, 255, 255, 255}, -7, 33}, {{255, 255, 255, 222}, 30, 20},
        {{200, 90, 255, 255}, 30, 20},  {{10, 255, 128, 1}, -40, 70},   {{0, 0, 0, 254}, 100, -9}};
    for (const auto& [tint, x, y] : copies) {
        auto mine = beneath();
        const Rect clip(20, 10, 110, 100);
        blendTinted({source.data(), width, height, width * 4},
                    {mine.data(), targetWidth, targetHeight, targetWidth * 4}, x, y, tint, clip);

        auto theirs = beneath();
        const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(theirs.data(), targetWidth, targetHeight, 32,
                                                                 targetWidth * 4, SDL_PIXELFORMAT_RGB888),
                              SDL_FreeSurface);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        SDL_UpdateTexture(texture, nullptr, source.data(), width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        // The same numbers as the clip above; the two must be changed together or the comparison
        // is of different areas.
        const SDL_Rect sdlClip{20, 10, 110, 100};
        SDL_RenderSetClipRect(renderer, &sdlClip);
        const SDL_Rect where{x, y, width, height};
        SDL_RenderCopy(renderer, texture, nullptr, &where);
        SDL_RenderFlush(renderer);
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        // Equal to the bit, top bytes included, as an unscaled copy has no filtering in which the
        // two could round differently.
        EXPECT_EQ(mine, theirs) << int(tint.a) << " at " << x << ", " << y;
        EXPECT_NE(mine, beneath());
    }
}

/// What SDL's software renderer draws over `beneath()` through a clip, without a blend.
std::vector<std::uint32_t> sdlsOpaque(const std::function<void(SDL_Renderer*)>& draw, const SDL_Rect& clip) {
    // The callback gets a renderer whose clip is already set, and must destroy the textures it
    // makes, as the renderer is gone when this returns.
    auto target = beneath();
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(target.data(), targetWidth, targetHeight, 32,
                                                             targetWidth * 4, SDL_PIXELFORMAT_RGB888),
                          SDL_FreeSurface);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface.get());
    SDL_RenderSetClipRect(renderer, &clip);
    draw(renderer);
    SDL_RenderFlush(renderer);
    SDL_DestroyRenderer(renderer);
    return target;
}

TEST(BlitTest, AnOpaqueFillOrCopyMakesSdlsPixels) {
    constexpr int width = 90;
    constexpr int height = 70;
    // Every pixel's top byte set, which an XRGB copy keeps and an ARGB copy drops.
    auto source = picture(width, height);
    for (std::size_t pixel = 0; pixel < source.size(); ++pixel) {
        source[pixel] |= static_cast<std::uint32_t>(pixel % 7 + 1) << 24;
    }
    const Rect clip(20, 10, 110, 100);
    const SDL_Rect sdlClip{20, 10, 110, 100};
    // Within the clip, across its edges and the target's, and an odd width, whose last pixels go one at a time.
    const std::vector<SDL_Rect> places{
        {30, 20, width, height}, {-7, 33, width, height}, {100, -9, width, height}, {41, 52, 13, 5}};
    for (const SDL_Rect& place : places) {
        const SDL_Rect within = sdlClip;
        SDL_Rect filled;
        // fillOpaque takes no clip, so the rectangle is cut beforehand while SDL gets the whole
        // one. The place {-7, 33, 90, 70} becomes {20, 33, 63, 70}, and {100, -9, 90, 70} becomes
        // {100, 10, 30, 51}.
        SDL_IntersectRect(&place, &within, &filled);
        auto mine = beneath();
        // Builds a new view at each call, because mine is assigned anew before each copy and its
        // memory may then lie elsewhere.
        const auto target = [&] {
            return PixelRows<std::uint32_t>{mine.data(), targetWidth, targetHeight, targetWidth * 4};
        };
        fillOpaque(target(), filled.x, filled.y, filled.w, filled.h, {200, 90, 17, 255});
        EXPECT_EQ(mine, sdlsOpaque(
                            [&](SDL_Renderer* renderer) {
                                SDL_SetRenderDrawColor(renderer, 200, 90, 17, 255);
                                SDL_RenderFillRect(renderer, &place);
                            },
                            sdlClip))
            << "a fill at " << place.x << ", " << place.y;

        for (const auto& [format, sdlFormat] :
             {std::pair{Source::Argb, SDL_PIXELFORMAT_ARGB8888}, std::pair{Source::Xrgb, SDL_PIXELFORMAT_RGB888}}) {
            // The last place is smaller than the source, so only its upper left 13 by 5 pixels are
            // copied. The row length stays that of the full width, or the second row would be read
            // from the middle of the first.
            const int w = std::min(place.w, width);
            const int h = std::min(place.h, height);
            mine = beneath();
            copyOpaque({source.data(), w, h, width * 4}, target(), place.x, place.y, clip, format);
            const auto theirs = sdlsOpaque(
                [&](SDL_Renderer* renderer) {
                    SDL_Texture* texture = SDL_CreateTexture(renderer, sdlFormat, SDL_TEXTUREACCESS_STREAMING, w, h);
                    SDL_UpdateTexture(texture, nullptr, source.data(), width * 4);
                    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                    const SDL_Rect where{place.x, place.y, w, h};
                    SDL_RenderCopy(renderer, texture, nullptr, &where);
                    SDL_RenderFlush(renderer);
                    SDL_DestroyTexture(texture);
                },
                sdlClip);
            EXPECT_EQ(mine, theirs) << "a copy at " << place.x << ", " << place.y << " of format "
                                    << static_cast<int>(format);
            EXPECT_NE(mine, beneath());
        }
    }
}

TEST(BlitTest, AStretchedCopyMakesSdlsPixels) {
    // Grown and shrunk, blended and opaque, on either side of the target.
    const std::vector<std::pair<Size, SDL_Rect>> copies{{{40, 30}, {20, 15, 70, 52}},
                                                        {{90, 70}, {31, 22, 57, 44}},
                                                        {{90, 70}, {5, 60, 150, 57}},
                                                        {{33, 61}, {90, 3, 41, 77}}};
    for (const auto& [size, place] : copies) {
        const int width = static_cast<int>(size.width);
        const int height = static_cast<int>(size.height);
        const auto source = picture(width, height);
        for (const bool blend : {true, false}) {
            auto mine = beneath();
            // Working memory for copyStretched, handed over empty, so the call may not count on a
            // size prepared for it.
            std::vector<std::uint32_t> scratch;
            // A true result means that the copy was made. All four places lie wholly inside the
            // target, so the clip cuts none of them.
            ASSERT_TRUE(copyStretched({source.data(), width, height, width * 4},
                                      {mine.data(), targetWidth, targetHeight, targetWidth * 4}, place.x, place.y,
                                      place.w, place.h, Rect(0, 0, targetWidth, targetHeight), blend, scratch));
            const auto theirs = sdlsOpaque(
                [&](SDL_Renderer* renderer) {
                    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                                             SDL_TEXTUREACCESS_STREAMING, width, height);
                    SDL_UpdateTexture(texture, nullptr, source.data(), width * 4);
                    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
                    SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                    const SDL_FRect where{static_cast<float>(place.x), static_cast<float>(place.y),
                                          static_cast<float>(place.w), static_cast<float>(place.h)};
                    SDL_RenderCopyF(renderer, texture, nullptr, &where);
                    SDL_RenderFlush(renderer);
                    SDL_DestroyTexture(texture);
                },
                {0, 0, targetWidth, targetHeight});
            // Exact, where copyTransformed is allowed a few steps of difference for the same kind
            // of scaling.
            EXPECT_EQ(mine, theirs) << width << " x " << height << " to " << place.w << " x " << place.h
                                    << (blend ? ", blended" : ", opaque");
            EXPECT_NE(mine, beneath());
        }
    }
    // One that a clip cuts is SDL's to make.
    auto mine = beneath();
    const auto source = picture(40, 30);
    std::vector<std::uint32_t> scratch;
    // The place starts at column 20 and the clip at 30, so ten columns would be cut. The call must
    // then return false and, as the next check shows, leave the target as it was, so that the
    // caller can still draw it another way.
    EXPECT_FALSE(copyStretched({source.data(), 40, 30, 160}, {mine.data(), targetWidth, targetHeight, targetWidth * 4},
                               20, 15, 70, 52, Rect(30, 0, 100, 100), true, scratch));
    EXPECT_EQ(mine, beneath());
}

TEST(BlitTest, RowsTakenFourOrEightAtATimeMakeTheBytesOfOneAtATime) {
    using Row = std::function<void(const std::uint32_t*, std::uint32_t*, int, Lanes)>;
    // Binds a tint to give the signature that all rows share. It is captured by value, as the
    // returned function is called long after this one has ended.
    const auto tinted = [](Color tint) {
        return [tint](const std::uint32_t* from, std::uint32_t* to, int count, Lanes lanes) {
            blendTintedRow(from, to, count, tint, lanes);
        };
    };
    // The source pointer is ignored: a fill has none, but must fit the same table.
    const auto filled = [](Color color, std::uint8_t alpha) {
        return [color, alpha](const std::uint32_t*, std::uint32_t* to, int count, Lanes lanes) {
            blendFillRow(to, count, color, alpha, lanes);
        };
    };
    struct Blend {
        const char* what;
        Row row;
        /// Whether taken four or eight at a time it sets top bytes by fours.
        bool topBytesByFours;
    };
    const std::vector<Blend> blends{
        {"plain", blendPlainRow, false},
        {"tinted", tinted({200, 90, 255, 255}), true},
        {"tinted and faint", tinted({10, 255, 128, 222}), true},
        // Most tinted alphas come to 0: pixels that four at a time are blended and one at a time are left.
        {"all but clear", tinted({255, 255, 255, 2}), true},
        {"a faint fill", filled({200, 90, 17, 255}, 1), false},
        {"a fill", filled({200, 90, 17, 255}, 128), false},
        {"a fill at full alpha", filled({3, 250, 77, 255}, 255), false},
        {"an opaque fill",
         [](const std::uint32_t*, std::uint32_t* to, int count, Lanes lanes) {
             fillOpaqueRow(to, count, {3, 250, 77, 9}, lanes);
         },
         false},
    };
    std::vector<Lanes> wide{Lanes::Four, Lanes::Eight};
    // Lanes that the processor cannot run are dropped, which relies on the enumerators being
    // ordered from narrow to wide.
    std::erase_if(wide, [](Lanes lanes) { return lanes > widestLanes(); });

    // A fixed seed, so that a failure comes back with the same pixels on the next run.
    std::mt19937 random(11);
    const auto any = [&](std::uint32_t most) { return std::uniform_int_distribution<std::uint32_t>(0, most)(random); };
    // Runs of clear, opaque, nearly clear and any pixels, some as long as two eights; every byte beneath set.
    const auto source = [&](std::size_t size) {
        std::vector<std::uint32_t> pixels;
        while (pixels.size() < size) {
            const std::array<std::uint32_t, 4> alphas{0, 255, any(2), any(255)};
            const std::uint32_t alpha = alphas.at(any(3));
            for (std::uint32_t run = any(16) + 1; run > 0; --run) {
                // Pixels of a run share their alpha, except that a run of the fourth kind draws a
                // new one for each pixel. Runs are 1 to 17 pixels long, so whole fours and eights
                // of one kind occur as well as mixed ones.
                pixels.push_back((alpha == alphas[3] ? any(255) : alpha) << 24 | any(0xffffff));
            }
        }
        // The last run may go past the size asked for and is cut off here.
        pixels.resize(size);
        return pixels;
    };
    // Pixels left after the row, more than the widest step of eight. Whole vectors are compared,
    // so a write beyond the count shows up, as does one before the offset.
    constexpr std::size_t margin = 9;
    for (const Blend& blend : blends) {
        // The lengths cover an empty row and each remainder: 39 pixels, for example, are four
        // eights, one four and three single ones.
        for (int count = 0; count <= 40; ++count) {
            // Each offset moves the start by four bytes, so that rows also begin at addresses that
            // are not a multiple of 16.
            for (int offset = 0; offset < 4; ++offset) {
                for (int again = 0; again < 6; ++again) {
                    const auto start = static_cast<std::size_t>(offset);
                    const std::size_t size = start + static_cast<std::size_t>(count) + margin;
                    const auto from = source(size);
                    std::vector<std::uint32_t> beneath(size);
                    // Draws from 1 to 0xffffffff; the limit is one lower so that adding one cannot
                    // wrap to 0.
                    std::generate(beneath.begin(), beneath.end(), [&] { return any(0xfffffffe) + 1; });
                    auto one = beneath;
                    // The row taken one pixel at a time is the reference for all wider ones.
                    blend.row(from.data() + offset, one.data() + offset, count, Lanes::One);
                    for (const Lanes lanes : wide) {
                        auto expected = one;
                        // Taken together, a four whose source is not all clear gets top bytes of 0, as its sums do.
                        for (int four = 0; blend.topBytesByFours && four + 4 <= count; four += 4) {
                            const std::size_t at = start + static_cast<std::size_t>(four);
                            // With a count of 10, the fours at 0 and 4 are looked at and the last
                            // two pixels keep the bytes of the single loop. Eight at a time is
                            // held to the same rule, four by four.
                            if (std::any_of(&from[at], &from[at + 4],
                                            [](std::uint32_t pixel) { return pixel >> 24 != 0; })) {
                                std::for_each(&expected[at], &expected[at + 4],
                                              [](std::uint32_t& pixel) { pixel &= 0x00ffffffU; });
                            }
                        }
                        auto mine = beneath;
                        blend.row(from.data() + offset, mine.data() + offset, count, lanes);
                        ASSERT_EQ(mine, expected) << blend.what << ", " << count << " pixels from " << offset << ", "
                                                  << (lanes == Lanes::Four ? "four" : "eight") << " at a time";
                    }
                }
            }
        }
    }
}

TEST(BlitTest, TheDifferencesOfTwoPicturesCopiedOverTheFirstMakeItTheSecond) {
    const auto one = beneath();
    const PixelRows<const std::uint32_t> first{one.data(), targetWidth, targetHeight, targetWidth * 4};
    struct Case {
        const char* what;
        std::vector<SDL_Rect> changed;
        std::size_t most;
        // The number of rectangles expected; most is the limit passed to differences.
        std::size_t rects;
    };
    const std::vector<Case> cases{
        {"nothing", {}, 16, 0},
        {"one pixel", {{7, 9, 1, 1}}, 16, 1},
        {"two bands of rows", {{3, 2, 20, 10}, {100, 50, 30, 20}}, 16, 2},
        {"a corner and the edges", {{0, 0, 2, 2}, {targetWidth - 1, 60, 1, 1}, {5, targetHeight - 1, 9, 1}}, 16, 3},
        {"more than it may give", {{3, 2, 20, 10}, {100, 50, 30, 20}, {40, 90, 10, 10}}, 2, 2},
    };
    for (const auto& [what, changed, most, rects] : cases) {
        auto other = one;
        for (const SDL_Rect& rect : changed) {
            for (int y = rect.y; y < rect.y + rect.h; ++y) {
                for (int x = rect.x; x < rect.x + rect.w; ++x) {
                    // An exclusive or with a value that is not 0 changes each pixel whatever it
                    // held, and leaves the top byte alone.
                    other[indexOf(x, y, targetWidth)] ^= 0x00102030U;
                }
            }
        }
        const PixelRows<const std::uint32_t> second{other.data(), targetWidth, targetHeight, targetWidth * 4};
        const auto found = differences(first, second, most);
        EXPECT_EQ(found.size(), rects) << what;
        auto mended = one;
        for (const Rect& rect : found) {
            // The source is laid at 0, 0 and the found rectangle serves as the clip, so just that
            // part of the second picture is copied.
            copyOpaque(second, {mended.data(), targetWidth, targetHeight, targetWidth * 4}, 0, 0, rect, Source::Xrgb);
        }
        // Fails if a changed pixel lies outside the rectangles, also when three areas had to be
        // covered by two. Rectangles larger than needed would pass here; the exact check below is
        // what catches those.
        EXPECT_EQ(mended, other) << what;
    }
    // Rows whose width is not a whole number of fours, changed at either end.
    for (const int width : {157, 158, 159}) {
        auto other = one;
        other[indexOf(width - 1, 3, targetWidth)] ^= 0x00102030U;
        other[indexOf(0, 4, targetWidth)] ^= 0x00102030U;
        const auto found = differences({one.data(), width, targetHeight, targetWidth * 4},
                                       {other.data(), width, targetHeight, targetWidth * 4}, 16);
        ASSERT_EQ(found.size(), 1U) << width;
        // The changes at the end of row 3 and the start of row 4 touch neighbouring rows, so they
        // come back as one rectangle, two rows high and as wide as the view.
        EXPECT_EQ(found.front(), Rect(0, 3, width, 2)) << width;
    }
}

} // namespace
} // namespace zandrel
