#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

/// Shows for a moment after a command package was installed, while the caches are emptied; then the start-up begins
/// again.
class HotFixAfterScene final : public Node {
private:
    void ctor() override;
    void onEnterTransitionFinish() override;
};

} // namespace zandrel
