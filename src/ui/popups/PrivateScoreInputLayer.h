#pragma once

#include "engine/core/Lifetime.h"
#include "ui/popups/PopupModule.h"

#include <cstdint>

namespace zandrel {

class Node;

/// A screen that takes a number from the number keypad: the room-create dialog's gold-room inputs.
class ConfigStringTarget {
public:
    virtual void setConfigString(int tag, std::int64_t value) = 0;

protected:
    ~ConfigStringTarget() = default;
};

/// Who opened the number keypad, and for which of its controls.
struct ScoreInputParam {
    Weak<Node> owner; ///< A ConfigStringTarget.
    int tag = 0;
};

namespace popups {

/// Brought by features/privateroom.
inline constexpr PopupModule<ScoreInputParam> PrivateScoreInputLayer{"PrivateScoreInputLayer"};

} // namespace popups
} // namespace zandrel
