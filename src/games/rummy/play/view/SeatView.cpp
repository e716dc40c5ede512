/*
 * Drives one seat of the table through the named nodes of its layout: player data, avatar, turn
 * ring, clock, start card and short effects. showUser() creates the avatar once, and later calls
 * only update it. Chat, emoji, start card and effects end by themselves, and starting one again
 * first clears what the earlier one left. The turn ring differs: a second start is refused until
 * the ring is gone.
 */
#include "games/rummy/play/view/SeatView.h"

#include "engine/layout/Timeline.h"
#include "engine/scene/Label.h"
#include "engine/scene/Progress.h"
#include "engine/scene/Sprite.h"
#include "foundation/Money.h"
#include "games/rummy/play/view/CardSprite.h"
#include "presentation/Animations.h"
#include "presentation/Layouts.h"
#include "protocol/CMD_Game.h"
#include "table/RoomUsers.h"
#include "ui/avatar/PopupInfoHead.h"

namespace zandrel::rummy {
namespace {

constexpr int ringTag = 111;
constexpr int effectZOrder = 123;
constexpr float popupBottom = 200;
constexpr int vacantOpacity = 90;
constexpr Color droppedTint{100, 100, 100};

constexpr double chatSeconds = 3;
constexpr double emojiSeconds = 2.5;

constexpr double tossSeconds = 2;
constexpr double tossFlipSeconds = 0.4;
constexpr float tossScale = 0.75F;

} // namespace

// `headBg_` is looked up inside `node_`, so `node_` has to be declared first in the class.
SeatView::SeatView(Node& root, int seat)
    : seat_(seat), node_(root.require("UserNode_" + std::to_string(seat))), headBg_(node_->require("Head_bg")) {}

bool SeatView::isOwn() const {
    return seat_ == MY_VIEWID;
}

Vec2 SeatView::centreIn(const Node& space) const {
    return space.toLocal(headBg_->worldPosition());
}

void SeatView::showUser(const UserItem* user, bool balanceKnown) {
    // A vacant seat only fades and forgets its user id; name, score and avatar stay as they were.
    node_->setOpacity(user ? 255 : vacantOpacity);
    if (!user) {
        userId_.reset();
        return;
    }
    userId_ = user->dwUserID;
    node_->setVisible(true);
    node_->require<Label>("NickName")->setText(user->szNickName);
    node_->require<Label>("User_score")->setText(ExternalFun::getScoreString(user->lScore));
    node_->require("balance")->setVisible(balanceKnown);
    showAvatar(*user);
}

void SeatView::showAvatar(const UserItem& user) {
    if (head_) {
        head_->updateHead(HeadInfo::of(user));
        return;
    }
    head_ = headBg_->addChild(PopupInfoHead::createClipHead(HeadInfo::of(user), headBg_->width()));
    head_->setPosition(headBg_->size().center());
    head_->setPropInfo({.isProp = true});
    // The pop-up opens below the seats, on the side of its own.
    auto& table = *node_->parent();
    const float x = node_->position().x;
    // The side is a share of the table's width: a seat at 300 of 1200 gives 0.25, so the pop-up
    // shifts with its seat.
    head_->enableInfoPop(!isOwn(), Vec2(x, popupBottom), {x / table.width(), 1}, &table);
}

void SeatView::showBanker(bool show) {
    node_->require("Banker_icon")->setVisible(show);
}

void SeatView::setDropped(bool dropped) {
    node_->require("Image_drop")->setVisible(dropped);
    for (auto* part : {headBg_, node_->require("plate")}) {
        // The tint reaches the pictures inside only if the nodes hand their colour on, so that is
        // switched on before the colour is set.
        part->forEachNode([](Node& node) { node.setCascadeColor(true); });
        part->setColor(dropped ? droppedTint : colors::white);
    }
}

bool SeatView::startRing(double seconds) {
    // The tag is what marks a running ring. That ring keeps its time, and the caller learns from
    // false that nothing was started.
    if (headBg_->childByTag(ringTag)) {
        return false;
    }
    auto* glow = node_->require("turn_glow");
    auto* ring = ExternalFun::CreateHeadClock(*headBg_, {.picture = "game_res/time_white.png",
                                                         .tag = ringTag,
                                                         .position = headBg_->size().center(),
                                                         .duration = seconds});
    ring->setName("clock_ring");
    // However the ring ends, its cleanup puts out the glow, so removeRing() need not. The wrapper
    // is there for a glow that is destroyed before the ring.
    ring->on(NodeEvent::Cleanup, whileAlive(*glow, [glow] { glow->setVisible(false); }));
    glow->setVisible(true);
    return true;
}

void SeatView::removeRing() {
    ExternalFun::RemoveHeadClock(ringTag, headBg_);
    node_->require("clock_back")->setVisible(false);
}

void SeatView::showClock(int seconds, std::optional<int> extraSeconds) {
    // Zero or fewer seconds hide the clock. Without extra seconds the second label keeps its last
    // text.
    node_->require("clock_back")->setVisible(seconds > 0);
    node_->require<Label>("colck")->setText(std::to_string(seconds));
    if (extraSeconds) {
        node_->require<Label>("colck_all")->setText(std::to_string(*extraSeconds));
    }
}

void SeatView::showStartCard(CardByte card) {
    auto* holder = node_->require("StartCard");
    holder->removeAllChildren();
    auto* sprite = holder->add<CardSprite>(card);
    sprite->showCardBack(true);
    sprite->setPose({holder->size().center(), tossScale});
    sprite->runAction(sprite->flipAction(tossScale, tossFlipSeconds));
    // Runs beside the flip, so the two seconds count from the start and include its 0.4.
    sprite->runAction(act::sequence({act::delay(tossSeconds), act::removeSelf()}));
}

void SeatView::blinkStartFrame() {
    auto* frame = node_->require("startCardFram");
    frame->stopAllActions();
    frame->setOpacity(0);
    frame->runAction(
        act::sequence({act::show(), act::fadeIn(tossSeconds / 2), act::fadeOut(tossSeconds / 2), act::hide()}));
}

void SeatView::playEffect(std::string_view layout) {
    // The earlier effect goes first, so a seat shows one at most; the new one plays once and its
    // end removes it.
    removeEffect();
    effect_ = node_->addChild(ExternalFun::loadCSB(layout), effectZOrder);
    effect_->setName("seat_effect");
    effect_->setPosition(headBg_->position());
    const auto timeline = ExternalFun::loadTimeLine(layout);
    timeline->runOn(*effect_);
    timeline->gotoFrameAndPlay(0, false, [this] { removeEffect(); });
}

void SeatView::removeEffect() {
    if (effect_) {
        effect_->removeFromParent();
    }
}

} // namespace zandrel::rummy

namespace zandrel::rummy {

void SeatView::showChat(const std::string& text) {
    auto* bubble = node_->require("chat_bubble");
    bubble->require<Label>("txt_chat")->setText(text);
    bubble->setVisible(true);
    // A second text during the fade would be cut short by the first one's actions, and would stay
    // half faded without the reset of the opacity.
    bubble->stopAllActions();
    bubble->setOpacity(255);
    bubble->runAction(act::sequence({act::delay(chatSeconds), act::fadeOut(0.3), act::hide()}));
}

void SeatView::showEmoji(int number) {
    auto* emoji = node_->require("img_emoji");
    emoji->require<Sprite>("emoji")->setPicture(fmt::format("public/emoj/emoj_{}.png", number));
    emoji->setVisible(true);
    emoji->stopAllActions();
    emoji->setScale(0.3F);
    emoji->runAction(
        act::sequence({act::scaleTo(0.2, 1.2F), act::scaleTo(0.1, 1), act::delay(emojiSeconds), act::hide()}));
}

void SeatView::showVoice(bool playing) {
    auto* mark = node_->require("img_voice");
    mark->setVisible(playing);
    mark->stopAllActions();
    // The voice can stop in mid-pulse, at a size of up to 1.15, so the scale is reset each time.
    mark->setScale(1);
    if (playing) {
        mark->runAction(act::forever(act::sequence({act::scaleTo(0.4, 1.15F), act::scaleTo(0.4, 1)})));
    }
}

} // namespace zandrel::rummy
