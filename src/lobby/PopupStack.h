#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

/// The layer whose children are the lobby's open pop-ups. The last one drawn is the topmost.
class PopupStack final : public Node {
public:
    void addPopLayer(std::shared_ptr<Node> popup, int zOrder = 0);
    /// The level above the topmost pop-up's; the second when that has none.
    [[nodiscard]] int getPopLevel() const;
    /// The back key: the topmost pop-up deals with it or is closed. False when none is open.
    bool removePop();
    /// Also closes those that the closing ones open.
    void removeAllPop();

private:
    [[nodiscard]] Node* topmost() const;
};

} // namespace zandrel
