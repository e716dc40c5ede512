#pragma once

#include "ui/popups/PopupModule.h"

#include <cstdint>
#include <optional>

namespace zandrel {

struct AddMoneyParam {
    std::optional<std::int64_t> preferedPrice; ///< whole rupees
    /// Opened at a table with an amount, which is then selected as it stands.
    bool gameFastEntry = false;
    bool brokenTag = false;
};

namespace popups {

/// Brought by features/cash.
inline constexpr PopupModule<AddMoneyParam> AddMoneyLayer{"AddMoneyLayer"};

} // namespace popups
} // namespace zandrel
