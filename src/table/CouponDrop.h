#pragma once

#include "engine/scene/Node.h"
#include "protocol/CMD_GameServer.h"

namespace zandrel {

/// A coupon that drops into the middle of the screen and flies off into the top right corner. It then has the lobby
/// refresh the player's information, and removes itself.
class CouponDrop : public Node {
public:
    explicit CouponDrop(const CMD_GR_GET_COUPON& coupon) : coupon_(coupon) {}

private:
    void ctor() override;
    void fly();

    CMD_GR_GET_COUPON coupon_;
};

} // namespace zandrel
