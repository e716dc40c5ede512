/*
 * Queues announced wins and withdrawals and plays them as banners, one after another. `push` only
 * appends and calls `showNext`, which does nothing while a banner is still a child of the node.
 * The last step of each banner's action removes it and calls `showNext` again, so the queue drains
 * by itself.
 */
#include "lobby/plaza/Ticker.h"

#include "engine/scene/Label.h"
#include "engine/scene/Skeleton.h"
#include "engine/widgets/Widget.h"
#include "foundation/AppContext.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "lobby/plaza/Touches.h"
#include "lobby/rooms/GameKinds.h"
#include "presentation/Layouts.h"
#include "ui/avatar/HeadSprite.h"

namespace zandrel {
namespace {

constexpr int winMessage = 1;
constexpr float hiddenX = -500;
constexpr float belowTop = 240;
constexpr float travel = 700;
constexpr double slideSeconds = 1;
constexpr double staySeconds = 4;

/// The message does not say where the win happened.
std::string someGameName() {
    // An empty game list gives an empty text, as there is nothing to pick from.
    return app()._gameList.empty() ? std::string() : gameTitle(rng().pick(app()._gameList));
}

std::shared_ptr<Widget> bannerFor(const Ticker::Message& message) {
    const bool win = message.cbSendMessageType == winMessage;
    auto banner = ExternalFun::loadCSB("plaza/TickerBanner.csb");
    banner->setName("banner");
    auto* shine = banner->require("animation")->add<Skeleton>("resource/ani/sp_paomadeng.json");
    shine->setFrameRate(decorationSteps);
    shine->play(win ? "dajiang" : "tuikuan", Skeleton::forever);
    HeadInfo winner;
    winner.wFaceID = message.wFaceID;
    winner.dwCustomID = message.dwCustomID;
    HeadSprite::createIn(*banner->require("avatar"), winner);
    banner->require<Label>("txt_nickname")->setText(message.szNickName);
    banner->require<Label>("txt_amount")->setText(rupeeText(message.lGetScore));
    banner->require<Label>("txt_game")->setText(win ? someGameName() : tr("ticker_withdraw"));
    return banner;
}

} // namespace

void Ticker::push(const Message& message) {
    queue_.push_back(message);
    showNext();
}

void Ticker::showNext() {
    // The child doubles as the busy mark. A banner that has slid out stays on as a hidden child
    // through the pause, so a message pushed then waits too.
    if (childCount() > 0 || queue_.empty()) {
        return;
    }
    auto* banner = addChild(bannerFor(queue_.front()));
    queue_.pop_front();
    // The height is the parent's, so the ticker must be attached before anything is pushed.
    banner->setPosition(hiddenX, parent()->height() - belowTop);
    // The banner goes from -500 to 200 and back. One turn takes 1 + 4 + 1 + 20 = 26 seconds.
    banner->runAction(
        act::sequence({act::moveBy(slideSeconds, {travel, 0}), act::delay(staySeconds),
                       act::moveBy(slideSeconds, {-travel, 0}), act::hide(), act::after(PAO_MAO_DENG_INTERVAL, [this] {
                           removeAllChildren();
                           showNext();
                       })}));
}

} // namespace zandrel
