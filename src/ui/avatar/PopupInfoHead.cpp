/*
 * Wraps a HeadSprite and opens a PopupInfoLayer for its player on a tap. The pop-up's settings are
 * stored here and read at the tap, so a change shows at the next opening. The pop-up is a child of
 * the running scene, not of the avatar, and is found again by name, so it has to be closed
 * explicitly when the avatar exits or the pop-up is disabled.
 */
#include "ui/avatar/PopupInfoHead.h"

#include "account/RoomLookup.h"
#include "account/UserParts.h"
#include "engine/scene/Stage.h"
#include "foundation/Notify.h"
#include "ui/avatar/PopupInfoLayer.h"

namespace zandrel {

PopupInfoHead::PopupInfoHead(HeadInfo info, std::shared_ptr<HeadSprite> head)
    : info_(std::move(info)), head_(std::move(head)) {}

std::shared_ptr<PopupInfoHead> PopupInfoHead::createNormal(const HeadInfo& info, float headSize) {
    return create<PopupInfoHead>(info, HeadSprite::createNormal(info, headSize));
}

std::shared_ptr<PopupInfoHead> PopupInfoHead::createClipHead(const HeadInfo& info, float headSize,
                                                             std::string_view stencil) {
    return create<PopupInfoHead>(info, HeadSprite::createClipHead(info, headSize, stencil));
}

void PopupInfoHead::ctor() {
    setAnchor(anchor::center);
    setSize(head_->size());
    addChild(head_)->setPosition(size().center());
    // Keeps the latest location of this player; events about others are ignored.
    own(events().listen(playerLocationEvent, [this](const UserLocation& location) {
        if (location.dwUserID == info_.dwUserID) {
            location_ = location;
        }
    }));
}

void PopupInfoHead::onExit() {
    if (auto* popup = findPopup()) {
        popup->hide();
    }
}

void PopupInfoHead::updateHead(const HeadInfo& info) {
    info_ = info;
    head_->updateHead(info);
}

// At a visible size of 1280 by 720 this is (140.8, 187.2).
Vec2 PopupInfoHead::getInfoLayerPos() {
    constexpr Vec2 share{0.11, 0.26};
    return {stage().visibleSize().width * share.x, stage().visibleSize().height * share.y};
}

void PopupInfoHead::enableInfoPop(bool enable, std::optional<Vec2> position, Vec2 pivot, Node* popParent) {
    popPosition_ = position.value_or(getInfoLayerPos());
    popAnchor_ = pivot;
    popParent_ = popParent;
    head_->registerInfoPop(enable, [this] { onTouchHead(); });
    if (!enable) {
        removePopup();
    }
}

void PopupInfoHead::onTouchHead() {
    if (roomLookup().isAntiCheatValid(info_.dwUserID)) {
        return;
    }
    // Also clears a hidden pop-up left by an earlier tap, so the new one does not share its name
    // with it.
    removePopup();
    auto* popup = stage().runningScene()->add<PopupInfoLayer>(isGamePop_, csbFile_, propInfo_);
    popup->setName(std::string(popupName()));
    // The point is converted at the tap, so a parent that has moved counts where it is now. If the
    // parent is gone, the position is taken as a world point.
    popup->refresh(info_, popParent_ ? popParent_->toWorld(popPosition_) : popPosition_, popAnchor_);
}

std::string_view PopupInfoHead::popupName() const {
    return isGamePop_ ? "pop_headinfo_layer_game" : "pop_headinfo_layer";
}

// Returns null when there is no stage or no running scene, so onExit can call it without checking
// for them.
PopupInfoLayer* PopupInfoHead::findPopup() const {
    const auto* currentStage = runtime().find<Stage>();
    const auto* scene = currentStage ? currentStage->runningScene() : nullptr;
    return scene ? scene->childByName<PopupInfoLayer>(popupName()) : nullptr;
}

void PopupInfoHead::removePopup() {
    if (auto* popup = findPopup()) {
        popup->removeFromParent();
    }
}

} // namespace zandrel
