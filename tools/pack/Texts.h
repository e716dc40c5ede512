#pragma once

#include <map>
#include <string>

namespace zandrel::pack {

/// The translation table made of `fragments`, which are JSON texts by their file names. Throws std::runtime_error,
/// listing each key that has two different texts or lacks one of its languages.
std::string mergeTexts(const std::map<std::string, std::string>& fragments);

} // namespace zandrel::pack
