#pragma once

#include <filesystem>

namespace zandrel::sounds {

/// Turns every recipe in the ".sounds" files under `assets` into a WAV file at the same place under `output`.
/// Throws std::runtime_error naming the file and line of a fault.
void synthesiseFolder(const std::filesystem::path& assets, const std::filesystem::path& output);

} // namespace zandrel::sounds
