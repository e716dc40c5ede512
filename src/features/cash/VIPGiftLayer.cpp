/*
 * Shows one page for each configured VIP level and lets the player claim the daily, weekly and
 * monthly gifts on the page of their own level. A claim is only a notice to the server; its
 * outcome returns as an event, which stores the new claim times and rebuilds the pages from them.
 * Two levels are tracked apart: `playerLevel_` decides what the pages offer, while `shownLevel_`
 * follows the arrows. A login-state flag is up from construction until the closing transition
 * ends.
 */
#include "features/cash/VIPGiftLayer.h"

#include "account/PlayerStanding.h"
#include "account/QueryQueueFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "engine/widgets/Bars.h"
#include "engine/widgets/ScrollView.h"
#include "features/cash/Figures.h"
#include "features/cash/VipGiftRules.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/PlainText.h"
#include "foundation/PopupIds.h"
#include "foundation/ResourceNames.h"
#include "foundation/Text.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"
#include "ui/PopupChain.h"

namespace zandrel {
namespace {

using cash::VipGift;

// Ties a gift to its widgets and, through member pointers, to the fields that hold its amount and
// last claim. One loop can then serve all the gifts, and the table holds no player data itself.
struct GiftSlot {
    VipGift gift;
    const char* label;
    const char* button;
    Money VipLevel::*amount;
    std::optional<std::int64_t> ServerAccountInfo::*lastClaim;
};

constexpr std::array giftSlots{
    GiftSlot{VipGift::DAY_REWORD, "Text_day", "btn_day", &VipLevel::DailyBonus, &ServerAccountInfo::DailyBonusTime},
    GiftSlot{VipGift::WEEK_REWORD, "Text_week", "btn_week", &VipLevel::WeekBonus, &ServerAccountInfo::WeekBonusTime},
    GiftSlot{VipGift::MONTHLY_REWORD, "Text_monthly", "btn_monthly", &VipLevel::MoonthBonus,
             &ServerAccountInfo::MoonthBonusTime},
};

constexpr double toastSeconds = 2;
constexpr double fullBar = 100;

// Changes nothing locally: the button and claim time stay as they are until `updateVipInfo` hears
// the result.
void getVipReward(VipGift gift) {
    EventClientTrack::record(ClientPoint::VIPGIFT_LQ_BTN, static_cast<int>(gift));
    sendClientNotify(notice::GetSvipBonus{.SVIP = static_cast<int>(gift)});
}

void offerGifts(const Node& page) {
    for (const GiftSlot& slot : giftSlots) {
        auto* button = page.require<Widget>(slot.button);
        const VipGift gift = slot.gift;
        // Worked out once for each rebuild, with a missing claim time read as 0. The timer below
        // renews only the text, so the button's state changes when `updateVipList` fills the page
        // again.
        const bool due = cash::isReward(gift, (processState().tabServerAccountInfo.*slot.lastClaim).value_or(0));
        bindButton(*button, [gift] { getVipReward(gift); });
        button->setTouchEnabled(due);
        button->setSelected(due);
        const auto updateTime = [button, gift] { cash::write(*button, "Text_Time", cash::nextGiftText(gift)); };
        updateTime();
        // The timer runs on the button itself, which is also the object its raw pointer refers to.
        button->every(1, updateTime);
    }
}

void noteClaimTimes(const CMD_GP_GetSVIPBonusResult& reply) {
    // A notice that only says the user type has changed carries no time.
    if (reply.dwDailyBonusTime != 0 || reply.dwWeekBonusTime != 0 || reply.dwMoonthBonusTime != 0) {
        ServerAccountInfo& userType = processState().tabServerAccountInfo;
        userType.DailyBonusTime = reply.dwDailyBonusTime;
        userType.WeekBonusTime = reply.dwWeekBonusTime;
        userType.MoonthBonusTime = reply.dwMoonthBonusTime;
    }
}

} // namespace

void VIPGiftLayer::ctor() {
    loginState().bIsOpenVipGift = true;
    levels_ = loginState().tabAccountInfo.configs.VIP2Config;
    // Everything below relies on at least one level: `rowOf` clamps between 1 and the number of
    // levels, which is undefined for an empty list.
    if (levels_.empty()) {
        // Not yet: the pop-up is not on its layer.
        return after(0, [this] { leave(); });
    }
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::VIPGiftLayer, *this);
    pages_ = root->require<PageView>("PageView_Vip");
    // Without swiping, the arrows are the player's way to turn pages, which keeps `shownLevel_` in
    // step with the visible page.
    pages_->setTouchEnabled(false);
    const auto turn = [this](int step) {
        // The level is clamped here first and the page follows the corrected value, so turning
        // left from level 1 stays on level 1.
        setVipLevel(shownLevel_ + step);
        pages_->scrollToPage(rowOf(shownLevel_));
    };
    bindButtons(*root,
                {{"btn_close", [this] { leave([] { EventClientTrack::record(ClientPoint::VIPGIFT_CLOSE_BTN); }); }},
                 {"btn_left", [turn] { turn(-1); }},
                 {"btn_right", [turn] { turn(1); }}});
    updateVipList();
    own(events().listen(vipGiftEvent, std::bind_front(&VIPGiftLayer::updateVipInfo, this)));
    open(root->require("panel_major"));
}

void VIPGiftLayer::onTransitionOutFinish() {
    // Lowered before the chain continues, so that whatever comes next finds the flag already down.
    loginState().bIsOpenVipGift = false;
    CashPopup::onTransitionOutFinish();
    continueChainAfter(yl::POP_LAYER::SHOW_VIP_GIFT);
}

// With five levels, 0 and 1 both give row 0, and 5 and 6 both give row 4. Callers can therefore
// pass a level one step past either end.
std::size_t VIPGiftLayer::rowOf(int level) const {
    return static_cast<std::size_t>(std::clamp(level, 1, static_cast<int>(levels_.size())) - 1);
}

void VIPGiftLayer::updateVipList() {
    // Has to come before the pages are filled, because `fillPage` compares each level with it.
    // Rebuilding also brings the view back to the player's own level, even if another was being
    // browsed.
    playerLevel_ = std::clamp(standing().getVipLv(), 0, static_cast<int>(levels_.size()));
    pages_->removeAllItems();
    for (std::size_t row = 0; row < levels_.size(); ++row) {
        fillPage(*pages_->addItem(), row);
    }
    pages_->scrollToPage(rowOf(playerLevel_), 0);
    setVipLevel(playerLevel_);
    setVipInfo();
}

void VIPGiftLayer::fillPage(Node& page, std::size_t row) {
    const int level = static_cast<int>(row) + 1;
    for (const GiftSlot& slot : giftSlots) {
        cash::write(page, slot.label, plainAmount(levels_[row].*slot.amount));
    }
    // For a player at level 2, page 1 shows neither panel, page 2 the gifts and page 3 onwards the
    // shop. At level 0 no page offers gifts.
    cash::show(page, "Panel_Btn", level == playerLevel_);
    cash::show(page, "Panel_Shop", level > playerLevel_);
    cash::write(page, "Text_16", ExternalFun::replaceAll(tr("Add Cash to become vip %d"), "%d", std::to_string(level)));
    bindButton(*page.require<Widget>("btn_shop"), [this] { addCash(); });
    if (level == playerLevel_) {
        offerGifts(page);
    }
}

void VIPGiftLayer::setVipLevel(int level) {
    const VipLevel& shown = levels_[rowOf(level)];
    // Taken back from the row, so it stays within 1 and the number of levels: a player at level 0
    // sees level 1 here.
    shownLevel_ = static_cast<int>(rowOf(level)) + 1;
    cash::write(*this, "BMf_VipLevel", std::to_string(shownLevel_));
    cash::write(*this, "withdrawMaxTimes", std::to_string(shown.WDTimes));
    cash::write(*this, "withdrawMaxCount", plainAmount(shown.WDAmounts));
}

void VIPGiftLayer::setVipInfo() {
    // At level 2 of 5 this is row 2, which holds level 3. At level 5 it stays on row 4, so both
    // ends of the bar read 5.
    const std::size_t next = rowOf(playerLevel_ + 1);
    const double paid = cash::inRupees(processState().tabServerAccountInfo.PayTotalMoney);
    const auto goal = static_cast<double>(levels_[next].MinAddCash);
    cash::write(*this, "Bmf_VipFrom", std::to_string(playerLevel_));
    cash::write(*this, "Bmf_VipTo", std::to_string(next + 1));
    cash::write(*this, "Text_Vip", cash::plainNumber(paid) + "/" + cash::plainNumber(goal));
    // 1500 paid towards 2000 fills 75 percent. Paying beyond the goal stops at 100, and a goal of
    // 0 shows a full bar instead of dividing by it.
    const double percent = goal > 0 ? std::clamp(paid / goal, 0.0, 1.0) * fullBar : fullBar;
    require<LoadingBar>("LoadingBar_Vip")->setPercent(static_cast<float>(percent));
}

void VIPGiftLayer::updateVipInfo(const VipGiftNotice& notice) {
    if (notice.code == SESSION_CB_FAILED) {
        EventClientTrack::record(ClientPoint::VIPGIFT_LQ_FAILD);
        return showToast(notice.msg, toastSeconds);
    }
    EventClientTrack::record(ClientPoint::VIPGIFT_LQ_SUCCESS);
    // Stored before the rebuild, which reads these times to decide which gifts are due. A failed
    // claim returns earlier and leaves the pages untouched.
    noteClaimTimes(notice.reply);
    updateVipList();
}

void VIPGiftLayer::addCash() {
    EventClientTrack::record(ClientPoint::VIPGIFT_ADDCASH_BTN);
    askLobby([](LobbyHost& lobby) { lobby.popShopLayer(); });
}

} // namespace zandrel
