#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

/// How a dialog opens: its panel grows from a speck.
inline void growFromSpeck(Node& panel, double seconds) {
    panel.setScale(0.05F);
    panel.runAction(act::scaleTo(seconds, 1));
}

/// How a dialog closes.
inline void shrinkAndRemove(Node& panel, Node& dialog) {
    panel.stopAllActions();
    panel.runAction(act::sequence({act::scaleTo(0.1, 0.5F), act::call([&dialog] { dialog.removeFromParent(); })}));
}

} // namespace zandrel
