#pragma once

#include "engine/io/Json.h"

#include <optional>
#include <string_view>

namespace zandrel {

/// A table among the resources: a JSON object with nothing, not even a line break, before or after its braces.
std::optional<Json> readBracedFile(std::string_view name);

} // namespace zandrel
