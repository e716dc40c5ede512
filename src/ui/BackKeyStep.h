#pragma once

#include "engine/scene/Node.h"

#include <functional>

namespace zandrel {

/// What the back key does to a dialog or menu that lies over a table, where the lobby's pop-ups are not. It is
/// attached to the node that shows the dialog or menu: `take` answers whether the key was its, and as a rule closes
/// it; false lets the key go on to what lies below, as a menu that is closed does.
struct BackKeyStep {
    std::function<bool()> take;
};

/// The step of a dialog over a table: a question answers the key as its cancel button does, and a notice keeps the
/// key for its one button. A dialog that is already closing lets the key go on.
BackKeyStep dialogBackKey(std::function<bool()> closing, bool asks, std::function<void()> cancel);

/// Offers the back key to the steps at and below `root`, from the front to the back as they are drawn, passing over
/// whatever is hidden. True when one of them has taken it.
bool offerBackKey(Node& root);

} // namespace zandrel
