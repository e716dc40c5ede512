/*
 * Builds the panel once in ctor(); refresh then fills it for a player, places it and grows it, and
 * hide shrinks it again. Growing and shrinking are actions on the panel, and each stops whatever
 * runs there before it starts. The time of the last prop lies in loginState, so the cooldown
 * outlasts a single pop-up.
 */
#include "ui/avatar/PopupInfoLayer.h"

#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Label.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Progress.h"
#include "net/Session.h"
#include "presentation/Layouts.h"

namespace zandrel {
namespace {

constexpr const char* usualLayout = "public/GamePopInfo.csb";
constexpr double growSeconds = 0.2;
constexpr float hiddenScale = 0.0001F;
constexpr float screenMargin = 12;

std::string propName(int propId) {
    return fmt::format("prop{}", propId);
}

// Three seconds after a prop 7 are left, after 12 seconds none. A clock that was set back gives a
// negative difference, which counts as no cooldown rather than one longer than usual.
std::int64_t cooldownLeft() {
    const auto since = wallClock().now() - loginState().userPropTime;
    return since < 0 ? 0 : std::max<std::int64_t>(0, PopupInfoLayer::cooldownSeconds - since);
}

} // namespace

void PopupInfoLayer::ctor() {
    const bool hasOwnLayout = !csbFile_.empty() && hasLayout(csbFile_);
    auto* root = ExternalFun::loadRootCSBNew(hasOwnLayout ? csbFile_ : usualLayout, *this);
    panel_ = root->require<Widget>("bg_kuang");
    // The layout's own background stays when there is no picture of that name.
    if (pictures().find(propInfo_.imgPath)) {
        panel_->setImage(propInfo_.imgPath);
    }
    panel_->require("panel_tip")->setVisible(!standing().isPayUser());
    if (isGame_) {
        initPropList();
    }
    setTouchListener({.ended = [this](const Touch& touch) {
        if (!panel_->containsWorldPoint(touch.location)) {
            hide();
        }
    }});
}

// The layout must hold a button for every id from prop1 up to PROP_COUNT, each with an img_prop
// inside.
void PopupInfoLayer::initPropList() {
    for (int propId = 1; propId <= yl::PROP_COUNT; ++propId) {
        auto* button = panel_->require<Widget>(propName(propId));
        button->require<Sprite>("img_prop")->setPicture(yl::popupImageName(propId));
        button->onClick([this, propId] { useProp(propId); });
    }
}

void PopupInfoLayer::refresh(const HeadInfo& player, Vec2 position, Vec2 pivot) {
    targetUserId_ = player.dwUserID;
    panel_->require<Label>("nick_text")->setText(player.szNickName);
    // Props need the game form, isProp and a target other than the account itself.
    const bool offersProps = isGame_ && propInfo_.isProp && targetUserId_ != loginState().tabAccountInfo.dwUserID;
    if (auto* props = panel_->find("Node_2")) {
        props->setVisible(offersProps);
    }
    if (offersProps) {
        updatePropList();
    }
    setVisible(true);
    place(position, pivot);
    // Also cancels a shrink in progress, whose last step would hide the layer again.
    panel_->stopAllActions();
    panel_->setScale(hiddenScale);
    panel_->runAction(act::scaleTo(growSeconds, 1));
}

void PopupInfoLayer::place(Vec2 position, Vec2 pivot) {
    panel_->layoutNow();
    const Size panel = panel_->size();
    const Size room = panel_->parent()->size();
    const Vec2 point = panel_->parent()->toLocal(position);
    // Keeps the margin on both sides. With a parent 1280 wide and a panel 400 wide, a start of
    // 1000 becomes 868, which leaves 12 at the far side. If the panel is too large to fit, the
    // lower limit wins and it starts at 12.
    const auto within = [](float start, float spare) {
        return std::max(screenMargin, std::min(start, spare - screenMargin));
    };
    const Vec2 corner{within(point.x - panel.width * pivot.x, room.width - panel.width),
                      within(point.y, room.height - panel.height)};
    // The pivot's share is added back to the corner, so the anchor sets the point of growth and
    // the limited rectangle stays where it is.
    panel_->setAnchor(pivot);
    panel_->setPosition(corner + Vec2{panel.width * pivot.x, panel.height * pivot.y});
}

void PopupInfoLayer::updatePropList() {
    const auto seconds = static_cast<float>(cooldownLeft());
    for (int propId = 1; seconds > 0 && propId <= yl::PROP_COUNT; ++propId) {
        auto* overlay = panel_->require<Progress>(propName(propId) + "/cooldown");
        overlay->setVisible(true);
        // With 7 of 10 seconds left the overlay starts at 70 percent and runs down to 0 in 7
        // seconds.
        overlay->setPercent(seconds * 100 / cooldownSeconds);
        overlay->stopAllActions();
        overlay->runAction(act::sequence({act::progressTo(seconds, 0), act::hide()}));
    }
}

void PopupInfoLayer::useProp(int propId) {
    // The overlay only shows the cooldown; this check enforces it, and leaves the panel open.
    if (cooldownLeft() > 0) {
        return;
    }
    const auto sender = std::dynamic_pointer_cast<PropSender>(loginState().m_tabGameFrame.lock());
    // The cooldown starts only when the send reports success. Without a game frame that is a
    // PropSender nothing is sent, yet the panel closes.
    if (sender && sender->SendUseProp(targetUserId_, propId, 1)) {
        loginState().userPropTime = wallClock().now();
    }
    hide();
}

// The layer turns invisible only after the shrink has ended, and refresh can show it again.
void PopupInfoLayer::hide() {
    panel_->stopAllActions();
    panel_->runAction(
        act::sequence({act::scaleTo(growSeconds, hiddenScale), act::call([this] { setVisible(false); })}));
}

} // namespace zandrel
