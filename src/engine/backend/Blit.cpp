#include "engine/backend/Blit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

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
        return offset >= lowest && offset < highest ? std::pair{std::numeric_limits<long>::min() / 2,
                                                                std::numeric_limits<long>::max() / 2}
                                                    : std::pair{1L, 0L};
    }
    if (slope > 0) {
        return {static_cast<long>(std::ceil((lowest - offset) / slope)),
                static_cast<long>(std::ceil((highest - offset) / slope)) - 1};
    }
    return {static_cast<long>(std::floor((highest - offset) / slope)) + 1,
            static_cast<long>(std::floor((lowest - offset) / slope))};
}

} // namespace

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
    const std::uint32_t tintRed = copy.tint.r;
    const std::uint32_t tintGreen = copy.tint.g;
    const std::uint32_t tintBlue = copy.tint.b;
    const std::uint32_t tintAlpha = copy.tint.a;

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
            if (copy.blend && ((p00 | p01 | p10 | p11) >> 24) == 0) {
                continue;
            }
            const auto across = static_cast<std::uint32_t>((cu >> 8) & 0xff);
            const auto down = static_cast<std::uint32_t>((cv >> 8) & 0xff);
            const std::uint32_t sample = mixed(mixed(p00, p01, across), mixed(p10, p11, across), down);
            // As SDL blends: the colour and alpha are tinted, then the colour weighted by the alpha.
            std::uint32_t red = ((sample >> 16) & 0xffU) * tintRed / 255;
            std::uint32_t green = ((sample >> 8) & 0xffU) * tintGreen / 255;
            std::uint32_t blue = (sample & 0xffU) * tintBlue / 255;
            if (copy.blend) {
                const std::uint32_t alpha = (sample >> 24) * tintAlpha / 255;
                if (alpha == 0) {
                    continue;
                }
                const std::uint32_t kept = 255 - alpha;
                const std::uint32_t beneath = *pixel;
                red = red * alpha / 255 + kept * ((beneath >> 16) & 0xffU) / 255;
                green = green * alpha / 255 + kept * ((beneath >> 8) & 0xffU) / 255;
                blue = blue * alpha / 255 + kept * (beneath & 0xffU) / 255;
            }
            *pixel = (red << 16) | (green << 8) | blue;
        }
    }
}

} // namespace zandrel
