#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

/// The testers' two buttons, which send and clear the captured log.
class LogLayer : public Node {
protected:
    void ctor() override;
};

} // namespace zandrel
