/*
 * Presents the front package of the shared first-charge list, with a countdown to midnight and a
 * looping clock sound that lasts as long as the pop-up. One action serves the pay button and the
 * background: it claims waiting gifts, or else requests an order and hands the reply to the
 * payment chooser. A payment opened from there closes the offer. The package list belongs to
 * `offers()`, not to the pop-up, so it can change between a tap and a reply and is read again at
 * each step. The close button instead passes on to whatever the opening guide leads to.
 */
#include "features/cash/SurpriseLayer.h"

#include "account/Offers.h"
#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Audio.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Texts.h"
#include "features/cash/Figures.h"
#include "features/cash/PaymentTypeLayer.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/PlainText.h"
#include "foundation/PopupIds.h"
#include "foundation/Servers.h"
#include "foundation/WebRequest.h"
#include "platform/EventTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"
#include "ui/WaitHost.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* layoutName = "gameCsb/SurpriseLayer.csb";
constexpr const char* clockSound = "sound/clock.mp3";
constexpr const char* countdownKey = "countdown";
constexpr int firstChargeGift = 37;
constexpr double toastSeconds = 2;
/// Fewer earlier payments than this bring a present of a tenth.
constexpr double paymentsWithPresent = 3;
constexpr double presentShare = 0.1;

/// The one surprise-offer clock that may be ticking, in the whole process.
AudioId& clockSlot() {
    static AudioId id = noAudio;
    return id;
}

// The slot keeps its id after stopping, so this can run with `noAudio` or with an id that was
// stopped before: `startClock` calls it ahead of each new sound and `onExit` calls it at the end.
void stopClock() {
    audio().stop(clockSlot());
}

} // namespace

// Two kinds of empty must be kept apart. An empty result means that no guide opened the offer and
// nothing follows; a result whose `popLayer` is empty asks for the tomorrow's bonus. For example,
// `Bankruptcy` without `guideToWatch` gives the second kind.
std::optional<SurpriseFollowUp> surpriseFollowUp(std::optional<yl::Guid_Type> guide, bool guideToWatch,
                                                 bool guideToTask) {
    using enum yl::Guid_Type;
    if (!guide) {
        return std::nullopt;
    }
    switch (*guide) {
    case Bankruptcy:
        return SurpriseFollowUp{guideToWatch ? std::optional(yl::POP_LAYER::GUIDE_TO_WATCH) : std::nullopt};
    case ExitToLobby: return SurpriseFollowUp{guideToTask ? std::optional(yl::POP_LAYER::GUIDE_TO_TASK) : std::nullopt};
    case Logon: return SurpriseFollowUp{yl::POP_LAYER::ACIVITY};
    }
    // Reached only by a value outside the named cases, which is treated like having no guide.
    return std::nullopt;
}

void SurpriseLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    auto* panel = root->require("panel_major");
    bg_ = panel->require<Widget>("sp_bg");
    startClock();
    EventTrack::record(TrackExternal::FIRST_SHOW);
    bindButtons(*bg_, {{"btn_close", &SurpriseLayer::closeByGuide}});
    bg_->require("scroll_pay")->removeAllChildren();
    bg_->require("scroll_pay")->setVisible(kind_ != Kind::Advanced);
    bg_->require("scroll_pay_advance")->setVisible(kind_ == Kind::Advanced);
    // Filled before the pop-up opens. With no packages this leaves the texts and the pay action
    // unset, but the close button is already bound above.
    updateView();
    registerEventListenr();
    root->layoutNow();
    open(panel);
}

void SurpriseLayer::onExit() {
    // However it goes, the ticking goes with it.
    stopClock();
    PopupLayer::onExit();
}

void SurpriseLayer::startClock() {
    stopClock();
    clockSlot() = audio().playEffect(clockSound, true);
}

// Runs from `ctor` and again from `setBrokenFastPay` and its reply, so it has to bear repetition.
// The first run that finds a package is the one that binds the pay action.
void SurpriseLayer::updateView() {
    const PayPackages& packages = offers().getFristpayData();
    if (packages.empty()) {
        return;
    }
    const PayPackage& offer = packages.front();
    const auto& userType = processState().tabServerAccountInfo;
    setText(*bg_->require("text_now"), cash::price(cash::inRupees(offer.Score)));
    setText(*bg_->require("text_tomorrow"), cash::price(static_cast<double>(userType.SecondDayGet)));
    // The price is captured by value: a reference to the package would dangle once the list grows.
    setTextSource(*bg_->require("Text_pay"),
                  [rupees = offer.PayPrice] { return fmt::format("₹{}{}", rupees, tr("surprise_buy")); });
    bg_->require("Text_pay_0")->setVisible(false);
    bg_->require("Text_pay_0_0")->setVisible(false);
    showTimeLeft();
    every(
        1, [this] { showTimeLeft(); }, countdownKey);
    // Bound once only, however often the view is refreshed. The whole background pays as well as
    // the button.
    if (!std::exchange(wired_, true)) {
        bindButtons(*bg_, {{"Button_pay", &SurpriseLayer::pay}});
        bindButton(*bg_, [this] { pay(); });
    }
    setPayButtonState();
}

void SurpriseLayer::showTimeLeft() {
    setText(*bg_->require("Text_time"), clockText(cash::secondsToMidnight()));
}

void SurpriseLayer::setPayButtonState() {
    auto* button = bg_->require<Widget>("Button_pay");
    // The button's second label: the text becomes the second day's amount to collect instead of
    // the price that `updateView` has just set, which is why that method calls this one last.
    const auto getText = [this] {
        const auto rupees = processState().tabServerAccountInfo.SecondDayGet;
        bg_->require("Text_pay_0")->setVisible(false);
        bg_->require("Text_pay_0_0")->setVisible(false);
        setTextSource(*bg_->require("Text_pay"), [rupees] { return fmt::format("{}{}", tr("surprise_get"), rupees); });
    };
    for (const BonusEntry& bonus : processState().tabServerAccountInfo.AccountBonus) {
        if (bonus.GoldType != firstChargeGift) {
            continue;
        }
        button->setEnabled(bonus.IsReceive == 0);
        if (bonus.IsReceive == 0) {
            getText();
        }
    }
    // Checked after the gifts, so it has the last word on whether the button is enabled.
    if (!offers().needShowFirstCharge()) {
        button->setEnabled(false);
        getText();
    }
}

void SurpriseLayer::pay() {
    if (offers().getFristpayData().empty()) {
        return;
    }
    // Decided at the moment of the tap from the player's current bonuses, not from the label on
    // the button. The check for an empty list above also covers the `front()` call in `goToPay`.
    if (standing().isHaveBonus(firstChargeGift)) {
        claimGifts();
    } else {
        goToPay();
        EventTrack::record(TrackExternal::FIRST_BTN_PAY);
    }
}

void SurpriseLayer::claimGifts() {
    // Every gift is claimed before the pop-up closes, and it closes once.
    for (const BonusEntry& bonus : processState().tabServerAccountInfo.AccountBonus) {
        if (bonus.GoldType == firstChargeGift) {
            sendClientNotify(notice::GetBonus{.BonusID = bonus.BonusID, .GoldType = firstChargeGift});
            EventTrack::record(TrackExternal::FIRST_BTN_GET);
        }
    }
    close();
}

void SurpriseLayer::goToPay() {
    const PayPackage& offer = offers().getFristpayData().front();
    Node* scene = sceneAs();
    if (auto* wait = sceneAs<WaitHost>()) {
        wait->showPopWait();
    }
    // The reply can arrive after the pop-up, the scene or both have gone, so each has its own
    // watch. The raw scene pointer is touched only after its watch says it is alive, and the
    // chooser opens only if the pop-up is too.
    const PayOrderRequest order{.Amount = static_cast<double>(offer.PayPrice), .PayIdentity = PAY_FIRST_CHARGE};
    // The wait overlay goes even when the offer has gone meanwhile.
    auto onReply = [this, alive = lifetime().watch(),
                    sceneAlive = scene != nullptr ? scene->lifetime().watch() : Lifetime::Watch{},
                    scene](const PayOrderReply& reply) {
        if (auto* wait = sceneAlive ? dynamic_cast<WaitHost*>(scene) : nullptr) {
            wait->dismissPopWait();
        }
        if (alive) {
            showTypeSelectLayer(reply);
        }
    };
    ExternalFun::requestOrder(order, std::move(onReply));
}

void SurpriseLayer::showTypeSelectLayer(const PayOrderReply& reply) {
    if (!reply.created) {
        showToast(reply.msg && !reply.msg->empty() ? *reply.msg : tr("Order failed"), toastSeconds);
        return;
    }
    // Noted locally before the chooser opens, so the order stays on record even if the player
    // closes the chooser without paying.
    ExternalFun::insertLocalOrder({.orderNo = reply.orderId, .state = 0, .createTime = wallClock().now()});
    auto chooser = create<PaymentTypeLayer>(sceneAs(), reply, SECOND_LEVEL + 1);
    // Closing the chooser without a choice does not run this, so the offer stays open for another
    // try.
    chooser->setCallback(whileAlive(*this, [this](bool paid) {
        if (paid) {
            close();
        }
    }));
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->addPopLayer(chooser);
    } else {
        addChild(chooser);
    }
}

// Adds to the shared list, so the package outlives this pop-up. The view and the order both use
// the front of the list, which is the added package when the list was empty. The view is refreshed
// at once, without waiting for the reply about the present.
void SurpriseLayer::setBrokenFastPay(std::int64_t rupees) {
    PayPackages& packages = offers().getFristpayData();
    packages.push_back({.PayIdentity = PAY_SPECIAL_OFFER, .PayPrice = rupees, .Score = rupees * hundredthsPerRupee});
    const auto onReply = [this](const std::optional<Json>& reply, const std::optional<std::string>&) {
        // A missing `PayCount` counts as 3 and so brings no present; 2 brings one. The list is
        // checked again because it may have been emptied since the request.
        if (reply && (*reply)["data"].isObject() && (*reply)["code"].integer() == 1 &&
            (*reply)["data"]["PayCount"].number().value_or(paymentsWithPresent) < paymentsWithPresent &&
            !offers().getFristpayData().empty()) {
            // Fetched anew rather than kept from the request, since changes to the list can
            // invalidate references. A `Score` of 20000 gets a present of 2000.
            PayPackage& first = offers().getFristpayData().front();
            first.PresentScore = static_cast<double>(first.Score) * presentShare;
            updateView();
        }
    };
    const auto query = fmt::format("action=bankrupfastpay&userid={}", loginState().tabAccountInfo.dwUserID);
    appdf::onHttpJsionTable(yl::webApiUrl(), "GET", query, whileAlive(*this, onReply));
    updateView();
}

void SurpriseLayer::closeByGuide() {
    EventTrack::record(TrackExternal::FIRST_BTN_CLOSE);
    // The follow-up is requested before the pop-up closes. Without a guide, it just closes.
    if (const auto next = surpriseFollowUp(guide_, standing().isGuidToWatch(), standing().isGuidToTask())) {
        if (next->popLayer) {
            requestPopLayer({.popLayer = *next->popLayer, .GuidType = guide_});
        } else {
            sendClientNotify(yl::CLIENT_MSG_TOMORROW_BONUS);
        }
    }
    close();
}

} // namespace zandrel
