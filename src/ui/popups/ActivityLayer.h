#pragma once

#include "ui/popups/PopupModule.h"

#include <optional>

namespace zandrel {

struct ActivityParam {
    std::optional<int> index;
};

namespace popups {

/// Brought by features/cash.
inline constexpr PopupModule<ActivityParam> ActivityLayer{"ActivityLayer"};

} // namespace popups
} // namespace zandrel
