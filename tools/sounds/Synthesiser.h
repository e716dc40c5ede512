#pragma once

#include "tools/sounds/Recipe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zandrel::sounds {

inline constexpr int sampleRate = 22050;

/// One channel of 16-bit samples. The same recipe always gives the same samples.
std::vector<std::int16_t> synthesise(const Recipe& recipe);

/// The bytes of a WAV file that holds `samples`.
std::string waveFile(const std::vector<std::int16_t>& samples);

} // namespace zandrel::sounds
