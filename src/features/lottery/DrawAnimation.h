#pragma once

#include "engine/scene/Node.h"
#include "features/lottery/Ticket.h"

namespace zandrel::lottery {

/// The machine that draws three balls, around this node's position.
class DrawAnimation : public Node {
public:
    DrawAnimation(Draw digits, std::function<void()> onEnd) : digits_(digits), onEnd_(std::move(onEnd)) {}

private:
    void ctor() override;
    void releaseBall(std::size_t position);

    Draw digits_;
    std::function<void()> onEnd_;
};

} // namespace zandrel::lottery
