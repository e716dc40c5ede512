/*
 * Fills three card slots from the account's VIP rows, then either sells a card or, while buying is
 * not allowed, offers the day's share of the held one beside a countdown to midnight. updateView
 * is the one redraw path: ctor, the refresh message and setBrokenFastPay all run it, and it reads
 * the account state afresh. The layer holds the packages itself, and a package's position is also
 * its card's. Closing the layer chooses the next pop-up or notice from the guide type.
 */
#include "features/cash/VIPLayer.h"

#include "account/Offers.h"
#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "features/cash/Figures.h"
#include "features/cash/OfferRules.h"
#include "foundation/Language.h"
#include "foundation/PlainText.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "foundation/RewardKinds.h"
#include "foundation/Servers.h"
#include "foundation/WebRequest.h"
#include "platform/EventClientTrack.h"
#include "platform/EventTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/LobbyHost.h"

namespace zandrel {
namespace {

constexpr std::size_t cardCount = 3;
constexpr const char* dayClock = "dayClock";
constexpr int paymentsWithPresent = 3;
constexpr double presentShare = 0.1;

// Score and DailyCollection go through inRupees, while PayPrice is written as it comes. With 100
// rupees at once and 20 a day for 7 days, the total reads 100 + 7 * 20 = 240.
void fillCard(const Node& card, const VipCard& row) {
    const double now = cash::inRupees(row.Score);
    const double daily = cash::inRupees(row.DailyCollection);
    cash::write(card, "Text_Get_Now", cash::price(now));
    cash::write(card, "Text_total", cash::price(now + row.DayCount * daily));
    cash::write(card, "Text_daily", cash::price(daily) + tr("cash_per_day"));
    cash::write(card, "btnPay/Text", "  " + cash::price(row.PayPrice));
}

} // namespace

// The packages and all three cards must be in place before updateView, which compares with
// packages_.size() and indexes cards_.
void VIPLayer::ctor() {
    packages_ = offers().getVIPpayData();
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::VIPLayer, *this);
    bindButtons(*root, {{"btn_close", [this] { leave([this] { sendFollowUp(); }); }}});
    for (std::size_t index = 0; index < cardCount; ++index) {
        Node* card = cards_.emplace_back(root->require(fmt::format("Image_vip_{}", index + 1)));
        auto* collectButton = card->require<Widget>("btnCollect");
        bindButton(*card->require<Widget>("btnPay"), [this, index] { goToPay(index); });
        bindButton(*collectButton, [this, collectButton] { collect(*collectButton); });
    }
    updateView();
    registerEventListenr();
    own(listenUserInfo(yl::VT_MSG_REFRESHBTN, [this] { updateView(); }));
    open(root->require("panel_major"));
    EventTrack::record(TrackExternal::VIP_SHOW);
}

void VIPLayer::updateView() {
    const ServerAccountInfo& userType = processState().tabServerAccountInfo;
    const auto& rows = userType.VIPBonusConfig;
    const bool mayBuy = cash::mayBuyVipCard(userType);
    cash::show(*this, "no_cards", rows.empty());
    for (std::size_t index = 0; index < cardCount; ++index) {
        Node& card = *cards_[index];
        card.setVisible(index < rows.size());
        if (index < rows.size()) {
            fillCard(card, rows[index]);
        }
        // goToPay reads packages_.at(index), which throws past the end, so a card without a
        // package shows no pay button.
        cash::show(card, "btnPay", mayBuy && index < packages_.size());
        cash::show(card, "btnCollect", !mayBuy);
        // Each redraw starts with collecting disabled; showHeldCard then enables it on one card at
        // most.
        card.require<Widget>("btnCollect")->setEnabled(false);
    }
    if (!mayBuy) {
        showHeldCard();
    }
}

void VIPLayer::showHeldCard() {
    const ServerAccountInfo& userType = processState().tabServerAccountInfo;
    const auto& rows = userType.VIPBonusConfig;
    for (const BonusEntry& bonus : userType.AccountBonus) {
        // A bonus with no matching row gets rows.size() here and fails the range test below, which
        // also keeps the index within the three cards.
        const auto index =
            static_cast<std::size_t>(std::ranges::find(rows, bonus.ConfigID, &VipCard::ConfigID) - rows.begin());
        if (bonus.GoldType == yl::BonusType::VIP && index < std::min(rows.size(), cardCount)) {
            cards_[index]->require<Widget>("btnCollect")->setEnabled(bonus.IsReceive == 0);
            return startDayClock(*cards_[index]);
        }
    }
}

// Midnight is fixed once, when the lambda is made, and each tick subtracts the current time from
// it. Started 90 seconds before midnight, the clock shows 90 seconds, then 89, and at 0 it stops
// itself and hides the time on every card.
void VIPLayer::startDayClock(Node& card) {
    const auto showTime = [this, &card, midnight = wallClock().now() + cash::secondsToMidnight()] {
        if (const std::int64_t left = midnight - wallClock().now(); left > 0) {
            return cash::write(card, "Text_time", clockText(left));
        }
        unschedule(dayClock);
        for (const Node* each : cards_) {
            cash::show(*each, "Image_time", false);
        }
    };
    cash::show(card, "Image_time", true);
    // The first text is written at once, as the timer's own first call comes later.
    showTime();
    // A redraw can come while the clock is running; the running timer is kept, with the card and
    // midnight it captured.
    if (!isScheduled(dayClock)) {
        every(1, showTime, dayClock);
    }
}

void VIPLayer::goToPay(std::size_t index) {
    const std::int64_t rupees = packages_.at(index).PayPrice;
    EventClientTrack::record(ClientPoint::WEEKCARD_CONFIRM, rupees);
    buy({{.Amount = static_cast<double>(rupees), .PayIdentity = PAY_VIP}});
    EventTrack::record(TrackExternal::VIP_CLICK, index + 1);
}

void VIPLayer::collect(Widget& button) {
    for (const BonusEntry& bonus : processState().tabServerAccountInfo.AccountBonus) {
        if (bonus.GoldType == yl::BonusType::VIP) {
            askLobby([&bonus](LobbyHost& lobby) { lobby.getBonus(bonus.BonusID, bonus.GoldType); });
            // Disabled straight after asking, so a second tap sends nothing; the next updateView
            // sets the button again from IsReceive.
            button.setEnabled(false);
            EventTrack::record(TrackExternal::VIP_GET);
        }
    }
}

// Without a guide type only the close is recorded. Bankruptcy and ExitToLobby also need their flag
// in standing(); when it is not set they end in the tomorrow-bonus notice, as does any other guide
// type.
void VIPLayer::sendFollowUp() const {
    EventClientTrack::record(ClientPoint::WEEKCARD_CLOSE_BTN);
    if (!guideType_) {
        return;
    }
    const auto request = [this](yl::POP_LAYER popup) { requestPopLayer({.popLayer = popup, .GuidType = guideType_}); };
    if (guideType_ == yl::Guid_Type::Logon) {
        request(yl::POP_LAYER::ACIVITY);
    } else if (guideType_ == yl::Guid_Type::Bankruptcy && standing().isGuidToWatch()) {
        request(yl::POP_LAYER::GUIDE_TO_WATCH);
    } else if (guideType_ == yl::Guid_Type::ExitToLobby && standing().isGuidToTask()) {
        request(yl::POP_LAYER::GUIDE_TO_TASK);
    } else {
        sendClientNotify(yl::CLIENT_MSG_TOMORROW_BONUS);
    }
}

void VIPLayer::setBrokenFastPay(std::int64_t rupees) {
    packages_.push_back({.PayIdentity = PAY_SPECIAL_OFFER, .PayPrice = rupees, .Score = rupees * hundredthsPerRupee});
    const auto onReply = [this](const std::optional<Json>& reply, const std::optional<std::string>&) {
        // A reply without PayCount counts as three payments and so earns no present. A count of 2
        // passes, a count of 3 does not.
        if (reply && (*reply)["code"].integer() == 1 &&
            (*reply)["data"]["PayCount"].number().value_or(paymentsWithPresent) < paymentsWithPresent) {
            packages_.front().PresentScore = static_cast<double>(packages_.front().Score) * presentShare;
            updateView();
        }
    };
    const auto query = fmt::format("action=bankrupfastpay&userid={}", loginState().tabAccountInfo.dwUserID);
    appdf::onHttpJsionTable(yl::webApiUrl(), "GET", query, whileAlive(this, onReply));
    // Redraws without waiting for the reply; if the request fails, the package simply stays
    // without a present.
    updateView();
}

} // namespace zandrel
