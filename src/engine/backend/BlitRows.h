#pragma once

#include "engine/scene/Geometry.h"

#include <cstdint>

namespace zandrel {

/// How many pixels at a time the rows of blends and fills are taken: one, four in SSE2's registers, or eight in AVX2's,
/// with what is left over taken four and then one at a time. Each makes the same bytes as the others, but for the top
/// bytes of a tinted blend: taken four or eight at a time, each pixel of a group of four whose source pixels are not
/// all clear gets a top byte of 0, where taken one at a time only those whose tinted alpha is not 0 do.
enum class Lanes { One, Four, Eight };

/// The most that this processor takes, found once.
Lanes widestLanes();

/// The rows of `blendTinted`: without a tint, and with one.
void blendPlainRow(const std::uint32_t* from, std::uint32_t* to, int count, Lanes lanes);
void blendTintedRow(const std::uint32_t* from, std::uint32_t* to, int count, Color tint, Lanes lanes);

/// The rows of `blendFill` and `fillOpaque`.
void blendFillRow(std::uint32_t* pixels, int count, Color color, std::uint8_t alpha, Lanes lanes);
void fillOpaqueRow(std::uint32_t* pixels, int count, Color color, Lanes lanes);

} // namespace zandrel
