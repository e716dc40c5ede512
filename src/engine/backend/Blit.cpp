#include "engine/backend/Blit.h"
#include "engine/backend/BlitRows.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <bit>
#if defined(__SSE2__)
#include <immintrin.h>
#endif
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

namespace zandrel {
namespace {

constexpr double one = 1 << 16; ///< Positions in the source are counted in 65536ths of a pixel.

/// Mixes two pixels channel by channel, `weight` of 256 being all of the second; two channels at a time.
std::uint32_t mixed(std::uint32_t first, std::uint32_t second, std::uint32_t weight) {
    constexpr std::uint32_t lanes = 0x00ff00ffU;
    const std::uint32_t rest = 256 - weight;
    const std::uint32_t redBlue = (((first & lanes) * rest + (second & lanes) * weight) >> 8) & lanes;
    const std::uint32_t alphaGreen = ((((first >> 8) & lanes) * rest + ((second >> 8) & lanes) * weight) >> 8) & lanes;
    return redBlue | (alphaGreen << 8);
}

/// The whole numbers x for which `lowest <= slope * x + offset < highest`, as [first, last].
std::pair<long, long> within(double slope, double offset, double lowest, double highest) {
    constexpr double flat = 1e-9;
    if (std::abs(slope) < flat) {
        return offset >= lowest && offset < highest
                   ? std::pair{std::numeric_limits<long>::min() / 2, std::numeric_limits<long>::max() / 2}
                   : std::pair{1L, 0L};
    }
    if (slope > 0) {
        return {static_cast<long>(std::ceil((lowest - offset) / slope)),
                static_cast<long>(std::ceil((highest - offset) / slope)) - 1};
    }
    return {static_cast<long>(std::floor((highest - offset) / slope)) + 1,
            static_cast<long>(std::floor((lowest - offset) / slope))};
}

/// Divides each of two channels of 16 bits by 255, as exactly as their whole parts allow.
std::uint32_t by255(std::uint32_t lanes) {
    constexpr std::uint32_t low = 0x00ff00ffU;
    return ((lanes + 0x00010001U + ((lanes >> 8) & low)) >> 8) & low;
}

/// Tints a sample and puts it on a pixel, as SDL blends: the colour and alpha are tinted, then the colour weighted by
/// the alpha, two channels at a time.
struct Blender {
    std::uint32_t redBlueTint;
    std::uint32_t greenTint;
    std::uint32_t alphaTint;
    bool blend;
    bool untinted;

    explicit Blender(const TransformedCopy& copy)
        : redBlueTint(static_cast<std::uint32_t>(copy.tint.r) << 16 | copy.tint.b), greenTint(copy.tint.g),
          alphaTint(copy.tint.a), blend(copy.blend), untinted(copy.tint == Color()) {}

    void put(std::uint32_t sample, std::uint32_t& pixel) const {
        constexpr std::uint32_t low = 0x00ff00ffU;
        std::uint32_t redBlue = sample & low;
        std::uint32_t green = (sample >> 8) & 0xffU;
        std::uint32_t alpha = sample >> 24;
        if (!untinted) {
            redBlue = by255((redBlue >> 16) * (redBlueTint >> 16) << 16 | (redBlue & 0xffU) * (redBlueTint & 0xffU));
            green = by255(green * greenTint);
            alpha = by255(alpha * alphaTint);
        }
        if (blend) {
            if (alpha == 0) {
                return;
            }
            const std::uint32_t kept = 255 - alpha;
            redBlue = by255(redBlue * alpha + (pixel & low) * kept);
            green = by255(green * alpha + ((pixel >> 8) & 0xffU) * kept);
        }
        pixel = redBlue | green << 8;
    }
};

/// A whole number up to 65535 divided by 255, rounded down.
constexpr std::uint32_t byExactly255(std::uint32_t value) {
    return (value * 0x8081U) >> 23;
}

/// The weights of a fill: what is left of each channel beneath, and what the colour adds to blue, green and red.
struct FillWeights {
    unsigned kept;
    std::array<unsigned, 3> added;
};

#if defined(__SSE2__)
/// Each channel of 16 bits, up to 65025, divided by 255 and rounded down.
__m128i dividedBy255(__m128i lanes) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(lanes, one), _mm_srli_epi16(lanes, 8)), 8);
}

/// Two pixels, a channel in each lane of 16 bits, tinted and blended over two of `beneath`, as the plain loop does.
__m128i blendedPair(__m128i pixels, __m128i beneath, __m128i tint) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i tinted = dividedBy255(_mm_mullo_epi16(pixels, tint));
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, 0xff), 0xff);
    const __m128i weighted = dividedBy255(_mm_mullo_epi16(tinted, alpha));
    return _mm_add_epi16(weighted, dividedBy255(_mm_mullo_epi16(beneath, _mm_sub_epi16(full, alpha))));
}

/// Four pixels at a time, as many fours as there are in `count`; gives how many pixels it took.
int blendTintedFours(const std::uint32_t* from, std::uint32_t* to, int count, Color tint) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i tints = _mm_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    const __m128i colour = _mm_set1_epi32(0x00ffffff);
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000U));
    const int fours = count / 4;
    for (int four = 0; four < fours; ++four, from += 4, to += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        // Four clear pixels leave the colours beneath as they are, as the sums would.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(pixels, alphaMask), zero)) == 0xffff) {
            continue;
        }
        const __m128i beneath = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
        const __m128i low = blendedPair(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(beneath, zero), tints);
        const __m128i high = blendedPair(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(beneath, zero), tints);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_and_si128(_mm_packus_epi16(low, high), colour));
    }
    return 4 * fours;
}

/// Two pixels of a plain blend, a channel in each lane of 16 bits, over two of `beneath`.
__m128i blendedPlainPair(__m128i pixels, __m128i beneath) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xff), 0xff);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(_mm_or_si128(pixels, alphaLanes), alpha), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(beneath, _mm_sub_epi16(full, alpha)), 8));
}

/// Four pixels at a time, as many fours as there are in `count`; gives how many pixels it took.
int blendPlainFours(const std::uint32_t* from, std::uint32_t* to, int count) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xff000000U));
    const int fours = count / 4;
    for (int four = 0; four < fours; ++four, from += 4, to += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
        const __m128i alpha = _mm_and_si128(pixels, alphaMask);
        const __m128i opaque = _mm_cmpeq_epi32(alpha, alphaMask);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        // Most of a picture is wholly opaque or wholly clear, as a card's face and the corners around it are.
        if (_mm_movemask_epi8(opaque) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to), pixels);
            continue;
        }
        if (_mm_movemask_epi8(clear) == 0xffff) {
            continue;
        }
        const __m128i beneath = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
        const __m128i blended =
            _mm_packus_epi16(blendedPlainPair(_mm_unpacklo_epi8(pixels, zero), _mm_unpacklo_epi8(beneath, zero)),
                             blendedPlainPair(_mm_unpackhi_epi8(pixels, zero), _mm_unpackhi_epi8(beneath, zero)));
        const __m128i shown = _mm_or_si128(_mm_and_si128(opaque, pixels), _mm_andnot_si128(opaque, blended));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                         _mm_or_si128(_mm_and_si128(clear, beneath), _mm_andnot_si128(clear, shown)));
    }
    return 4 * fours;
}

/// Four pixels at a time, as many fours as there are in `count`; gives how many pixels it took.
int blendFillFours(std::uint32_t* pixel, int count, const FillWeights& weights) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i keptLanes = _mm_set1_epi16(static_cast<short>(weights.kept));
    const auto a = [&](std::size_t channel) { return static_cast<short>(weights.added.at(channel)); };
    const __m128i addedLanes = _mm_setr_epi16(a(0), a(1), a(2), 0, a(0), a(1), a(2), 0);
    const __m128i colour = _mm_set1_epi32(0x00ffffff);
    // Divided by 255 and rounded down, exactly for a product of two channels.
    const __m128i reciprocal = _mm_set1_epi16(static_cast<short>(0x8081));
    const auto blendedPair = [&](__m128i beneath) {
        return _mm_add_epi16(_mm_srli_epi16(_mm_mulhi_epu16(_mm_mullo_epi16(beneath, keptLanes), reciprocal), 7),
                             addedLanes);
    };
    const int fours = count / 4;
    for (int four = 0; four < fours; ++four, pixel += 4) {
        const __m128i beneath = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
        const __m128i blended = _mm_packus_epi16(blendedPair(_mm_unpacklo_epi8(beneath, zero)),
                                                 blendedPair(_mm_unpackhi_epi8(beneath, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm_and_si128(blended, colour));
    }
    return 4 * fours;
}

// The same eight at a time, for processors with AVX2, which the build does not assume. AVX2's unpacks and packs work
// within each half of 128 bits, four pixels, so that a pair unpacked from each half packs back in its place. Lambdas
// would not take these functions' target, so the pairs are functions of their own.
#define ZANDREL_AVX2 __attribute__((target("avx2")))

/// Each channel of 16 bits, up to 65025, divided by 255 and rounded down.
ZANDREL_AVX2 __m256i dividedBy255(__m256i lanes) {
    const __m256i one = _mm256_set1_epi16(1);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(lanes, one), _mm256_srli_epi16(lanes, 8)), 8);
}

/// As `blendedPair`, two pixels in each half.
ZANDREL_AVX2 __m256i blendedPairs(__m256i pixels, __m256i beneath, __m256i tint) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i tinted = dividedBy255(_mm256_mullo_epi16(pixels, tint));
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(tinted, 0xff), 0xff);
    const __m256i weighted = dividedBy255(_mm256_mullo_epi16(tinted, alpha));
    return _mm256_add_epi16(weighted, dividedBy255(_mm256_mullo_epi16(beneath, _mm256_sub_epi16(full, alpha))));
}

/// Eight pixels at a time, as many eights as there are in `count`; gives how many pixels it took.
ZANDREL_AVX2 int blendTintedEights(const std::uint32_t* from, std::uint32_t* to, int count, Color tint) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i tints = _mm256_setr_epi16(tint.b, tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a, tint.b,
                                            tint.g, tint.r, tint.a, tint.b, tint.g, tint.r, tint.a);
    const __m256i colour = _mm256_set1_epi32(0x00ffffff);
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000U));
    const int eights = count / 8;
    for (int eight = 0; eight < eights; ++eight, from += 8, to += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        const __m256i clear = _mm256_cmpeq_epi32(_mm256_and_si256(pixels, alphaMask), zero);
        if (_mm256_movemask_epi8(clear) == -1) {
            continue;
        }
        // As the loop of fours does, a four whose pixels are all clear is left as it is, top bytes and all; each half
        // of the eight is one of those fours.
        const __m256i clearPairs = _mm256_and_si256(clear, _mm256_shuffle_epi32(clear, 0xb1));
        const __m256i clearFours = _mm256_and_si256(clearPairs, _mm256_shuffle_epi32(clearPairs, 0x4e));
        const __m256i beneath = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
        const __m256i low =
            blendedPairs(_mm256_unpacklo_epi8(pixels, zero), _mm256_unpacklo_epi8(beneath, zero), tints);
        const __m256i high =
            blendedPairs(_mm256_unpackhi_epi8(pixels, zero), _mm256_unpackhi_epi8(beneath, zero), tints);
        const __m256i blended = _mm256_and_si256(_mm256_packus_epi16(low, high), colour);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_blendv_epi8(blended, beneath, clearFours));
    }
    return 8 * eights;
}

/// As `blendedPlainPair`, two pixels in each half.
ZANDREL_AVX2 __m256i blendedPlainPairs(__m256i pixels, __m256i beneath) {
    const __m256i full = _mm256_set1_epi16(255);
    const __m256i alphaLanes = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    const __m256i alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(pixels, 0xff), 0xff);
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(_mm256_or_si256(pixels, alphaLanes), alpha), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(beneath, _mm256_sub_epi16(full, alpha)), 8));
}

/// Eight pixels at a time, as many eights as there are in `count`; gives how many pixels it took.
ZANDREL_AVX2 int blendPlainEights(const std::uint32_t* from, std::uint32_t* to, int count) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xff000000U));
    const int eights = count / 8;
    for (int eight = 0; eight < eights; ++eight, from += 8, to += 8) {
        const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        const __m256i alpha = _mm256_and_si256(pixels, alphaMask);
        const __m256i opaque = _mm256_cmpeq_epi32(alpha, alphaMask);
        const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
        if (_mm256_movemask_epi8(opaque) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), pixels);
            continue;
        }
        if (_mm256_movemask_epi8(clear) == -1) {
            continue;
        }
        const __m256i beneath = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to));
        const __m256i blended = _mm256_packus_epi16(
            blendedPlainPairs(_mm256_unpacklo_epi8(pixels, zero), _mm256_unpacklo_epi8(beneath, zero)),
            blendedPlainPairs(_mm256_unpackhi_epi8(pixels, zero), _mm256_unpackhi_epi8(beneath, zero)));
        const __m256i shown = _mm256_blendv_epi8(blended, pixels, opaque);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), _mm256_blendv_epi8(shown, beneath, clear));
    }
    return 8 * eights;
}

/// Two pixels in each half of `beneath`, a channel in each lane of 16 bits, with a fill blended over them.
ZANDREL_AVX2 __m256i blendedFillPairs(__m256i beneath, __m256i kept, __m256i added) {
    const __m256i reciprocal = _mm256_set1_epi16(static_cast<short>(0x8081));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mulhi_epu16(_mm256_mullo_epi16(beneath, kept), reciprocal), 7),
                            added);
}

/// Eight pixels at a time, as many eights as there are in `count`; gives how many pixels it took.
ZANDREL_AVX2 int blendFillEights(std::uint32_t* pixel, int count, const FillWeights& weights) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i kept = _mm256_set1_epi16(static_cast<short>(weights.kept));
    const auto [blue, green, red] = weights.added;
    const auto b = static_cast<short>(blue);
    const auto g = static_cast<short>(green);
    const auto r = static_cast<short>(red);
    const __m256i added = _mm256_setr_epi16(b, g, r, 0, b, g, r, 0, b, g, r, 0, b, g, r, 0);
    const __m256i colour = _mm256_set1_epi32(0x00ffffff);
    const int eights = count / 8;
    for (int eight = 0; eight < eights; ++eight, pixel += 8) {
        const __m256i beneath = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixel));
        const __m256i blended = _mm256_packus_epi16(blendedFillPairs(_mm256_unpacklo_epi8(beneath, zero), kept, added),
                                                    blendedFillPairs(_mm256_unpackhi_epi8(beneath, zero), kept, added));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel), _mm256_and_si256(blended, colour));
    }
    return 8 * eights;
}

/// Eight pixels at a time, as many eights as there are in `count`; gives how many pixels it took.
ZANDREL_AVX2 int fillOpaqueEights(std::uint32_t* pixel, int count, std::uint32_t value) {
    const __m256i values = _mm256_set1_epi32(static_cast<int>(value));
    const int eights = count / 8;
    for (int eight = 0; eight < eights; ++eight, pixel += 8) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixel), values);
    }
    return 8 * eights;
}

#undef ZANDREL_AVX2
#endif

/// Mixes `count` pixels of one row with those of the next, `weight` of 256 being all of the next.
void mixDown(const std::uint32_t* upper, const std::uint32_t* lower, int count, std::uint32_t weight,
             std::uint32_t* into) {
    int column = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowerShare = _mm_set1_epi16(static_cast<short>(weight));
    const __m128i upperShare = _mm_set1_epi16(static_cast<short>(256 - weight));
    const auto mixedHalf = [&](__m128i one, __m128i other) {
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(one, upperShare), _mm_mullo_epi16(other, lowerShare)), 8);
    };
    for (; column + 4 <= count; column += 4) {
        const __m128i one = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + column));
        const __m128i other = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + column));
        const __m128i low = mixedHalf(_mm_unpacklo_epi8(one, zero), _mm_unpacklo_epi8(other, zero));
        const __m128i high = mixedHalf(_mm_unpackhi_epi8(one, zero), _mm_unpackhi_epi8(other, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(into + column), _mm_packus_epi16(low, high));
    }
#endif
    for (; column < count; ++column) {
        into[column] = mixed(upper[column], lower[column], weight);
    }
}

/// Where one pixel of a copy samples the source along one axis: the first of the two pixels mixed, and the weight of
/// the second, of 256.
struct Tap {
    int first;
    std::uint32_t weight;
};

/// The pixels of `target` within `clip` and the `width` by `height` rectangle at (`x`, `y`), in whole pixels: those
/// whose top left corners lie within all three.
struct Covered {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    [[nodiscard]] bool isEmpty() const { return left >= right || top >= bottom; }
};

Covered coveredBy(const Rect& clip, const PixelRows<std::uint32_t>& target, int x, int y, int width, int height) {
    const Rect bounds =
        clip.intersection(Rect(0, 0, target.width, target.height)).intersection(Rect(x, y, width, height));
    if (bounds.isEmpty()) {
        return {};
    }
    return {static_cast<int>(std::ceil(bounds.x)), static_cast<int>(std::ceil(bounds.y)),
            static_cast<int>(std::floor(bounds.right())), static_cast<int>(std::floor(bounds.top()))};
}

Tap tapAt(std::int64_t position, std::int64_t last) {
    const std::int64_t clamped = std::clamp<std::int64_t>(position, 0, last);
    return {static_cast<int>(clamped >> 16), static_cast<std::uint32_t>((clamped >> 8) & 0xff)};
}

} // namespace

Lanes widestLanes() {
#if defined(__SSE2__)
    static const Lanes widest = __builtin_cpu_supports("avx2") ? Lanes::Eight : Lanes::Four;
    return widest;
#else
    return Lanes::One;
#endif
}

void blendTintedRow(const std::uint32_t* from, std::uint32_t* to, int count, Color tint, Lanes lanes) {
#if defined(__SSE2__)
    if (lanes == Lanes::Eight) {
        const int taken = blendTintedEights(from, to, count, tint);
        from += taken;
        to += taken;
        count -= taken;
    }
    if (lanes != Lanes::One) {
        const int taken = blendTintedFours(from, to, count, tint);
        from += taken;
        to += taken;
        count -= taken;
    }
#endif
    const std::uint32_t red = tint.r;
    const std::uint32_t green = tint.g;
    const std::uint32_t blue = tint.b;
    const std::uint32_t opacity = tint.a;
    for (; count > 0; --count, ++from, ++to) {
        // As SDL blends: tinted, weighted by the tinted alpha, over what is left of the pixel beneath.
        const std::uint32_t pixel = *from;
        const std::uint32_t alpha = byExactly255((pixel >> 24) * opacity);
        if (alpha == 0) {
            continue;
        }
        std::uint32_t r = byExactly255(((pixel >> 16) & 0xffU) * red);
        std::uint32_t g = byExactly255(((pixel >> 8) & 0xffU) * green);
        std::uint32_t b = byExactly255((pixel & 0xffU) * blue);
        const std::uint32_t beneath = *to;
        const std::uint32_t kept = 255 - alpha;
        if (alpha < 255) {
            r = byExactly255(r * alpha);
            g = byExactly255(g * alpha);
            b = byExactly255(b * alpha);
        }
        r += byExactly255(kept * ((beneath >> 16) & 0xffU));
        g += byExactly255(kept * ((beneath >> 8) & 0xffU));
        b += byExactly255(kept * (beneath & 0xffU));
        *to = r << 16 | g << 8 | b;
    }
}

/// As SDL blends a copy with neither tint nor opacity: each channel of the picture weighted by its alpha and each
/// beneath by what is left, in 256ths, each rounded down, with the alpha of the pixel beneath taken towards all; an
/// opaque pixel replaces the one beneath.
void blendPlainRow(const std::uint32_t* from, std::uint32_t* to, int count, Lanes lanes) {
#if defined(__SSE2__)
    if (lanes == Lanes::Eight) {
        const int taken = blendPlainEights(from, to, count);
        from += taken;
        to += taken;
        count -= taken;
    }
    if (lanes != Lanes::One) {
        const int taken = blendPlainFours(from, to, count);
        from += taken;
        to += taken;
        count -= taken;
    }
#endif
    for (; count > 0; --count, ++from, ++to) {
        const std::uint32_t pixel = *from;
        const std::uint32_t alpha = pixel >> 24;
        if (alpha == 0) {
            continue;
        }
        if (alpha == 255) {
            *to = pixel;
            continue;
        }
        const std::uint32_t beneath = *to;
        const auto channel = [&](std::uint32_t picture, int shift) {
            return (((picture * alpha) >> 8) + ((((beneath >> shift) & 0xffU) * (255 - alpha)) >> 8)) << shift;
        };
        *to = channel(255, 24) | channel((pixel >> 16) & 0xffU, 16) | channel((pixel >> 8) & 0xffU, 8) |
              channel(pixel & 0xffU, 0);
    }
}

/// As SDL blends a fill: the colour is weighted by its alpha, and each channel beneath by what is left, in whole steps.
void blendFillRow(std::uint32_t* pixels, int count, Color color, std::uint8_t alpha, Lanes lanes) {
    const FillWeights weights{255U - alpha, {color.b * alpha / 255U, color.g * alpha / 255U, color.r * alpha / 255U}};
#if defined(__SSE2__)
    if (lanes == Lanes::Eight) {
        const int taken = blendFillEights(pixels, count, weights);
        pixels += taken;
        count -= taken;
    }
    if (lanes != Lanes::One) {
        const int taken = blendFillFours(pixels, count, weights);
        pixels += taken;
        count -= taken;
    }
#endif
    for (; count > 0; --count, ++pixels) {
        const std::uint32_t value = *pixels;
        const auto channel = [&](int shift, std::size_t index) {
            return (byExactly255(weights.kept * ((value >> shift) & 0xffU)) + weights.added.at(index)) << shift;
        };
        *pixels = channel(16, 2) | channel(8, 1) | channel(0, 0);
    }
}

void fillOpaqueRow(std::uint32_t* pixels, int count, Color color, Lanes lanes) {
    const std::uint32_t value = static_cast<std::uint32_t>(color.r) << 16 | static_cast<std::uint32_t>(color.g) << 8 |
                                static_cast<std::uint32_t>(color.b);
#if defined(__SSE2__)
    if (lanes == Lanes::Eight) {
        const int taken = fillOpaqueEights(pixels, count, value);
        pixels += taken;
        count -= taken;
    }
    if (lanes != Lanes::One) {
        const __m128i values = _mm_set1_epi32(static_cast<int>(value));
        for (; count >= 4; count -= 4, pixels += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels), values);
        }
    }
#endif
    std::fill_n(pixels, count, value);
}

void copyTransformed(const PixelRows<const std::uint32_t>& source, const PixelRows<std::uint32_t>& target,
                     const TransformedCopy& copy, const Rect& clip) {
    const Rect& placed = copy.placed;
    if (source.width <= 0 || source.height <= 0 || placed.width <= 0 || placed.height <= 0 ||
        !std::isfinite(placed.x + placed.y + placed.width + placed.height + copy.degrees)) {
        return;
    }
    // From a pixel's centre in the target to where it falls in the source, in the source's pixels: turned back about
    // the centre of `placed`, then scaled.
    const double radians = copy.degrees * std::numbers::pi / 180;
    const double cos = std::cos(radians);
    const double sin = std::sin(radians);
    const double xScale = source.width / static_cast<double>(placed.width);
    const double yScale = source.height / static_cast<double>(placed.height);
    const double centreX = placed.x + placed.width / 2.0;
    const double centreY = placed.y + placed.height / 2.0;
    const double ux = xScale * cos;
    const double uy = xScale * sin;
    const double u0 = xScale * (placed.width / 2.0 - centreX * cos - centreY * sin);
    const double vx = -yScale * sin;
    const double vy = yScale * cos;
    const double v0 = yScale * (placed.height / 2.0 + centreX * sin - centreY * cos);

    const Rect bounds = clip.intersection(Rect(0, 0, target.width, target.height));
    if (bounds.isEmpty()) {
        return;
    }
    const long left = std::lround(std::ceil(bounds.x));
    const long right = std::lround(std::floor(bounds.right())) - 1;
    const long top = std::lround(std::ceil(bounds.y));
    const long bottom = std::lround(std::floor(bounds.top())) - 1;
    const std::int64_t lastX = static_cast<std::int64_t>(source.width - 1) << 16;
    const std::int64_t lastY = static_cast<std::int64_t>(source.height - 1) << 16;
    const auto uStep = std::llround(ux * one);
    const auto vStep = std::llround(vx * one);
    const Blender blender(copy);
    const bool blend = copy.blend;
    const Lanes lanes = widestLanes();

    if (copy.degrees == 0) {
        // Upright, each column samples the same source columns in every row, and each row the same source rows: a
        // row of the source mixed down once serves the whole row of the copy.
        const auto [first, last] = within(ux, ux * 0.5 + u0, 0, source.width);
        const long from = std::max(left, first);
        const long to = std::min(right, last);
        if (from > to) {
            return;
        }
        std::vector<Tap> columns;
        columns.reserve(static_cast<std::size_t>(to - from + 1));
        const std::int64_t start = std::llround((ux * 0.5 + u0) * one) - (1 << 15);
        for (long x = from; x <= to; ++x) {
            columns.push_back(tapAt(start + x * uStep, lastX));
        }
        const int lowest = columns.front().first;
        const int highest = std::min(columns.back().first + 1, source.width - 1);
        const int sourceCount = highest - lowest + 1;
        std::vector<std::uint32_t> mixedRow(static_cast<std::size_t>(sourceCount + 1));
        std::vector<std::uint32_t> samples(columns.size());
        const auto [rowFirst, rowLast] = within(vy, vy * 0.5 + v0, 0, source.height);
        const std::int64_t rowStart = std::llround((vy * 0.5 + v0) * one) - (1 << 15);
        const std::int64_t rowStep = std::llround(vy * one);
        for (long y = std::max(top, rowFirst); y <= std::min(bottom, rowLast); ++y) {
            const Tap down = tapAt(rowStart + y * rowStep, lastY);
            const std::uint32_t* upper = source.row(down.first) + lowest;
            const std::uint32_t* lower = source.row(std::min(down.first + 1, source.height - 1)) + lowest;
            std::uint32_t* row = mixedRow.data();
            if (down.weight == 0) {
                std::copy_n(upper, sourceCount, row);
            } else {
                mixDown(upper, lower, sourceCount, down.weight, row);
            }
            row[sourceCount] = row[sourceCount - 1];
            for (std::size_t column = 0; column < columns.size(); ++column) {
                const Tap& across = columns[column];
                const std::uint32_t left = row[across.first - lowest];
                samples[column] =
                    across.weight == 0 ? left : mixed(left, row[across.first - lowest + 1], across.weight);
            }
            std::uint32_t* pixel = target.row(static_cast<int>(y)) + from;
            if (blend) {
                blendTintedRow(samples.data(), pixel, static_cast<int>(samples.size()), copy.tint, lanes);
            } else {
                for (const std::uint32_t sample : samples) {
                    blender.put(sample, *pixel++);
                }
            }
        }
        return;
    }

    for (long y = top; y <= bottom; ++y) {
        const double centre = static_cast<double>(y) + 0.5;
        // The pixels of this row whose centres fall within the source.
        const auto [uFirst, uLast] = within(ux, ux * 0.5 + uy * centre + u0, 0, source.width);
        const auto [vFirst, vLast] = within(vx, vx * 0.5 + vy * centre + v0, 0, source.height);
        const long first = std::max({left, uFirst, vFirst});
        const long last = std::min({right, uLast, vLast});
        if (first > last) {
            continue;
        }
        // Sampled at the pixels' centres: half a pixel back from where the centre falls. Counted from the row's
        // first pixel whatever the clip, so that a clipped copy has the same pixels as a whole one.
        std::int64_t u = std::llround((ux * 0.5 + uy * centre + u0) * one) - (1 << 15) + first * uStep;
        std::int64_t v = std::llround((vx * 0.5 + vy * centre + v0) * one) - (1 << 15) + first * vStep;
        std::uint32_t* pixel = target.row(static_cast<int>(y)) + first;
        for (long count = last - first + 1; count > 0; --count, ++pixel, u += uStep, v += vStep) {
            const std::int64_t cu = std::clamp<std::int64_t>(u, 0, lastX);
            const std::int64_t cv = std::clamp<std::int64_t>(v, 0, lastY);
            const auto column = static_cast<int>(cu >> 16);
            const auto line = static_cast<int>(cv >> 16);
            const int nextColumn = std::min(column + 1, source.width - 1);
            const std::uint32_t* upper = source.row(line);
            const std::uint32_t* lower = source.row(std::min(line + 1, source.height - 1));
            const std::uint32_t p00 = upper[column];
            const std::uint32_t p01 = upper[nextColumn];
            const std::uint32_t p10 = lower[column];
            const std::uint32_t p11 = lower[nextColumn];
            if (blend && ((p00 | p01 | p10 | p11) >> 24) == 0) {
                continue;
            }
            const auto across = static_cast<std::uint32_t>((cu >> 8) & 0xff);
            const auto down = static_cast<std::uint32_t>((cv >> 8) & 0xff);
            blender.put(mixed(mixed(p00, p01, across), mixed(p10, p11, across), down), *pixel);
        }
    }
}

void blendTinted(const PixelRows<const std::uint32_t>& source, const PixelRows<std::uint32_t>& target, int x, int y,
                 Color tint, const Rect& clip) {
    const bool plain = tint == Color();
    const Lanes lanes = widestLanes();
    const auto [left, top, right, bottom] = coveredBy(clip, target, x, y, source.width, source.height);
    for (int row = top; row < bottom; ++row) {
        if (plain) {
            blendPlainRow(source.row(row - y) + (left - x), target.row(row) + left, right - left, lanes);
        } else {
            blendTintedRow(source.row(row - y) + (left - x), target.row(row) + left, right - left, tint, lanes);
        }
    }
}

void blendFill(const PixelRows<std::uint32_t>& target, int x, int y, int width, int height, Color color,
               std::uint8_t alpha) {
    const Lanes lanes = widestLanes();
    for (int row = y; row < y + height; ++row) {
        blendFillRow(target.row(row) + x, width, color, alpha, lanes);
    }
}

void fillOpaque(const PixelRows<std::uint32_t>& target, int x, int y, int width, int height, Color color) {
    const Lanes lanes = widestLanes();
    for (int row = y; row < y + height; ++row) {
        fillOpaqueRow(target.row(row) + x, width, color, lanes);
    }
}

void copyOpaque(const PixelRows<const std::uint32_t>& source, const PixelRows<std::uint32_t>& target, int x, int y,
                const Rect& clip, Source format) {
    const Covered covered = coveredBy(clip, target, x, y, source.width, source.height);
    if (covered.isEmpty()) {
        return;
    }
    const auto [left, top, right, bottom] = covered;
    for (int row = top; row < bottom; ++row) {
        const std::uint32_t* from = source.row(row - y) + (left - x);
        std::uint32_t* to = target.row(row) + left;
        int count = right - left;
        if (format == Source::Xrgb) {
            std::memcpy(to, from, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
            continue;
        }
        constexpr std::uint32_t colour = 0x00ffffffU;
#if defined(__SSE2__)
        const __m128i colours = _mm_set1_epi32(static_cast<int>(colour));
        for (; count >= 4; count -= 4, from += 4, to += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to),
                             _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), colours));
        }
#endif
        for (; count > 0; --count, ++from, ++to) {
            *to = *from & colour;
        }
    }
}

bool copyStretched(const PixelRows<const std::uint32_t>& source, const PixelRows<std::uint32_t>& target, int x, int y,
                   int width, int height, const Rect& clip, bool blend, std::vector<std::uint32_t>& scratch) {
    const Rect placed(x, y, width, height);
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0 ||
        clip.intersection(Rect(0, 0, target.width, target.height)).intersection(placed) != placed) {
        return false;
    }
    scratch.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // SDL reads and writes these surfaces' pixels where they are.
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    const Surface from(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(source.pixels), source.width,
                                                          source.height, 32, source.pitch, SDL_PIXELFORMAT_ARGB8888),
                       SDL_FreeSurface);
    const Surface to(
        SDL_CreateRGBSurfaceWithFormatFrom(scratch.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888),
        SDL_FreeSurface);
    if (!from || !to || SDL_SoftStretchLinear(from.get(), nullptr, to.get(), nullptr) != 0) {
        return false;
    }
    const PixelRows<const std::uint32_t> stretched{scratch.data(), width, height, width * 4};
    if (blend) {
        blendTinted(stretched, target, x, y, Color(), placed);
    } else {
        copyOpaque(stretched, target, x, y, placed, Source::Argb);
    }
    return true;
}

namespace {

/// How many pixels at the start of two rows of `width` that differ somewhere are the same.
int sameAtStart(const std::uint32_t* one, const std::uint32_t* other, int width) {
    int same = 0;
#if defined(__SSE2__)
    for (; same + 4 <= width; same += 4) {
        const auto lanes = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(one + same)),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(other + same)))));
        if (lanes != 0xffffU) {
            return same + std::countr_one(lanes) / 4;
        }
    }
#endif
    while (one[same] == other[same]) {
        ++same;
    }
    return same;
}

/// How many pixels at the end of two rows of `width` that differ somewhere are the same.
int sameAtEnd(const std::uint32_t* one, const std::uint32_t* other, int width) {
    int end = width;
#if defined(__SSE2__)
    for (; end >= 4; end -= 4) {
        const auto lanes = static_cast<std::uint16_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(one + end - 4)),
                                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(other + end - 4)))));
        if (lanes != 0xffffU) {
            return width - end + std::countl_one(lanes) / 4;
        }
    }
#endif
    while (one[end - 1] == other[end - 1]) {
        --end;
    }
    return width - end;
}

} // namespace

std::vector<Rect> differences(const PixelRows<const std::uint32_t>& one, const PixelRows<const std::uint32_t>& other,
                              std::size_t most) {
    std::vector<Rect> runs;
    const int width = std::min(one.width, other.width);
    const int height = std::min(one.height, other.height);
    const auto rowBytes = static_cast<std::size_t>(width) * sizeof(std::uint32_t);
    int runTop = -1;
    int runLeft = width;
    int runRight = 0;
    const auto endRun = [&](int bottom) {
        if (runTop >= 0) {
            runs.emplace_back(runLeft, runTop, runRight - runLeft, bottom - runTop);
        }
        runTop = -1;
        runLeft = width;
        runRight = 0;
    };
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* first = one.row(y);
        const std::uint32_t* second = other.row(y);
        if (std::memcmp(first, second, rowBytes) == 0) {
            endRun(y);
            continue;
        }
        const int left = sameAtStart(first, second, width);
        const int right = width - sameAtEnd(first, second, width);
        if (runTop < 0) {
            runTop = y;
        }
        runLeft = std::min(runLeft, left);
        runRight = std::max(runRight, right);
    }
    endRun(height);
    // Past that many, the two nearest runs become one, until they are that many.
    while (runs.size() > std::max<std::size_t>(most, 1)) {
        std::size_t nearest = 0;
        for (std::size_t run = 1; run + 1 < runs.size(); ++run) {
            if (runs[run + 1].y - runs[run].top() < runs[nearest + 1].y - runs[nearest].top()) {
                nearest = run;
            }
        }
        runs[nearest] = runs[nearest].united(runs[nearest + 1]);
        runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(nearest) + 1);
    }
    return runs;
}

} // namespace zandrel
