// What the base controller puts over any game's table.

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/ZOrders.h"
#include "presentation/ModuleRegistry.h"
#include "table/CouponDrop.h"
#include "table/GameFrameEngine.h"
#include "table/GameModel.h"
#include "table/Marquee.h"
#include "table/WithdrawTipLayer.h"
#include "ui/RoomHost.h"
#include "ui/popups/WatchingTaskLayer.h"

namespace zandrel {

namespace {

constexpr std::array kindsWithoutMarquee{58, 65, 67, 71, 72};
constexpr float marqueeDrop = 2.5F;
constexpr const char* withdrawTipName = "WithdrawTipLayer1";

} // namespace

// Falls back to the model itself while no game view is set, so an overlay has a parent in either
// case.
Node& GameModel::viewNode() {
    return gameView_ ? *gameView_ : *this;
}

std::shared_ptr<Marquee> GameModel::createMarquee() const {
    return create<Marquee>(marqueeDrop, 1.0F);
}

void GameModel::onAddGameTrumpet(const MarqueeItem& item) {
    // The kind is checked before the marquee is built, so in kind 65, for example, the item is
    // dropped and no marquee node is created.
    if (std::ranges::count(kindsWithoutMarquee, login_.nCurGameKind) > 0) {
        return;
    }
    if (!marquee_) {
        // Built for the first item and kept in marquee_, so later items go to the same node.
        marquee_ = addChild(createMarquee());
    }
    marquee_->push(item);
}

void GameModel::onEventGetCoupon(const CMD_GR_GET_COUPON& coupon) {
    viewNode().addChild(create<CouponDrop>(coupon), yl::ZORDER::Z_INVITE_DLG);
}

void GameModel::ShowWatchTask(int taskId) {
    if (const auto panel = modules().create(popups::WatchingTaskLayer, taskId)) {
        viewNode().addChild(panel);
    }
}

void GameModel::showWithDrawTip(bool showClose) {
    if (!host()) {
        return;
    }
    // The tip hangs from the scene, not from this model, so its actions may be called after the
    // model has gone. The first two are therefore bound to the model's lifetime, and the third to
    // the scene node's.
    WithdrawTipActions actions{
        .standUpAndDisconnect = whileAlive(this,
                                           [this] {
                                               gameFrame_->StandUp();
                                               gameFrame_->onCloseSocket();
                                           }),
        .onExitRoom = whileAlive(this, [this] { onExitRoom(); }),
        .logonRoom = whileAlive(sceneNode(), [lobby = host()](int level) { lobby->logonRoomByServerLevel(level); })};
    // removeWithDrawTip finds the layer by this name alone, so both must use withdrawTipName.
    scene_->addChild(create<WithdrawTipLayer>(std::move(actions), showClose), yl::ZORDER::Z_INVITE_DLG)
        ->setName(withdrawTipName);
}

void GameModel::removeWithDrawTip() {
    if (scene_) {
        scene_->removeChildByName(withdrawTipName);
    }
}

void GameModel::addToRootLayer(std::shared_ptr<Node> layer, int zOrder) {
    viewNode().addChild(std::move(layer), zOrder);
}

void GameModel::placePrivateLayer(std::shared_ptr<Node> layer) {
    addToRootLayer(std::move(layer), priGameLayerZorder());
}

void GameModel::addPrivateGameLayer(std::shared_ptr<Node> layer) {
    if (layer) {
        // Must come before the move on the next line, which leaves layer empty.
        privateLayer_ = layer;
        placePrivateLayer(std::move(layer));
    }
}

bool GameModel::onCancellApply(const tagMobileUserInfoHead& user, const CMD_GR_RequestReply& reply) {
    UserItem item;
    static_cast<tagMobileUserInfoHead&>(item) = user;
    // Any nonzero cbAgree counts as consent: 0 gives false, 1 and 2 both give true.
    return onCancellApply(item, reply.cbAgree != 0);
}

int GameModel::priGameLayerZorder() const {
    return yl::MAX_INT;
}

void GameModel::addVideoControlLayer(std::shared_ptr<Node> layer) {
    if (layer) {
        addToRootLayer(std::move(layer), yl::MAX_INT);
    }
}

} // namespace zandrel
