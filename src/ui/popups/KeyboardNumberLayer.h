#pragma once

#include "ui/popups/PopupModule.h"

#include <functional>
#include <optional>
#include <string>

namespace zandrel {

/// What the number pad calls back; every member may be left empty.
struct KeyboardNumberParam {
    enum KeyboardUIType { Normal = 1, Narrow = 2 };

    std::optional<int> keyboardUIType;                ///< `Narrow`, or the normal pad for any other value
    std::function<void(const std::string&)> callBack; ///< The text, after every key
    std::function<void(float height)> openBack;       ///< Once, while the pad is made: the height of its panel
    std::function<void()> closeBack;                  ///< When cancel, OK or a tap outside closes it
    std::string defaultValue;
};

namespace popups {

/// Brought by features/older.
/// A lobby screen of the older features, which nothing in this build opens.
inline constexpr PopupModule<KeyboardNumberParam> KeyboardNumberLayer{"KeyboardNumberLayer"};

} // namespace popups
} // namespace zandrel
