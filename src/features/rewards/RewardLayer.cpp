/*
 * Shows two reward popups, one for a single pushed reward and one for a ranking with the player's
 * own place, and claims their rewards from the web. Both send the claim through one helper and
 * change the local balances only when the reply grants it. Whatever the reply, they then show its
 * message, drop the wait indicator and close. The flag claiming_ is set before a request goes out
 * and is not cleared, as the reply closes the popup anyway. The functions in the rewards namespace
 * turn entries and amounts into icons and texts and hold no state of their own.
 */
#include "features/rewards/RewardLayer.h"

#include "account/GlobalUserItem.h"
#include "account/RequestSigner.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Lifetime.h"
#include "engine/io/Json.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/Notify.h"
#include "foundation/RewardKinds.h"
#include "foundation/Servers.h"
#include "foundation/Text.h"
#include "foundation/WebRequest.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/TenThousandMark.h"
#include "presentation/Toast.h"
#include "ui/avatar/PopupInfoHead.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr double toastSeconds = 3;
constexpr std::int64_t tenThousand = 10'000;
constexpr std::int64_t hundredMillion = 100'000'000;
/// Names are cut to this width, measured at a font size of 24.
constexpr float nameWidth = 130;
// Character widths at that font size: the 130 allowed for a name has room for ten narrow
// characters or five wide ones, 120 either way.
constexpr float narrowWidth = 12;
constexpr float wideWidth = 24;
constexpr const char* winTimesLabel = "本周胜场:";
constexpr const char* unranked = "未上榜";
/// Where the one reward shown of the two stands, in the own panel and in a row alike.
constexpr float loneX = 650;

// Builds the query from the action, the signed user parameters and then the claim's own keys,
// which may be empty. A spread claim ends in "&configid=7" for configuration 7; a register claim
// ends after the signed part.
void claim(std::string_view action, const std::string& ownKeys, appdf::JsonCallback done) {
    std::string query = fmt::format("action={}&{}", action, requestSigner().urlUserIdSignParam());
    if (!ownKeys.empty()) {
        query += "&" + ownKeys;
    }
    appdf::onHttpJsionTable(yl::webApiUrl(), "GET", query, std::move(done));
}

// Stays silent when the request brought no reply or the reply has no message text.
void toastMessage(const std::optional<Json>& reply) {
    if (!reply) {
        return;
    }
    if (const auto text = (*reply)["msg"].text(); text && !text->empty()) {
        showToast(*text, toastSeconds);
    }
}

std::string cutName(const std::string& name) {
    return stringEllipsis(name, narrowWidth, wideWidth, nameWidth);
}

// Below 10,000 the number is written out, and that includes every negative one. From there it is
// divided by 10,000, and from 100,000,000 by that: 16,800 gives "1.7万", or "2万" when whole, and
// 250,000,000 gives "2.5亿". The flag named millions marks the hundred-million band.
std::string banded(std::int64_t value, bool whole) {
    if (value < tenThousand) {
        return std::to_string(value);
    }
    const bool millions = value >= hundredMillion;
    const double scaled = static_cast<double>(value) / static_cast<double>(millions ? hundredMillion : tenThousand);
    const char* unit = millions ? "亿" : "万";
    return whole ? fmt::format("{:.0f}{}", scaled, unit) : fmt::format("{:.1f}{}", scaled, unit);
}

// The slot's width alone sets the size of the head; the height only serves to centre it.
std::shared_ptr<PopupInfoHead> headIn(Node& slot, const HeadInfo& info) {
    auto head = PopupInfoHead::createNormal(info, slot.width());
    head->setIsGamePop(false);
    head->setPosition(slot.width() / 2, slot.height() / 2);
    return head;
}

} // namespace

namespace rewards {

// A reply whose data is missing or is not an object counts as refused, so callers can read fields
// of data once this returns true.
bool granted(const Json& reply) {
    const Json& data = reply["data"];
    return data.isObject() && data["valid"] == Json(true);
}

// The order matters: RewardLayer::ctor places the icons from left to right as listed here. The
// names are those of nodes in the layout, so a new one needs its node there.
std::vector<std::string> iconsOf(const RewardEntry& entry) {
    std::vector<std::string> icons;
    if (entry.ldiamond != 0) {
        icons.emplace_back("sp_diamond");
    }
    if (entry.npropertyid != 0) {
        icons.emplace_back("sp_trumpet");
    }
    return icons;
}

// The amounts come from the pushed entry, not from the reply, and are added to the balances. It
// must therefore run once for each grant, whereas applyServerWealth sets final balances and can be
// repeated without harm. The notice goes out last so that listeners find the new values.
void applySpreadGrant(const RewardEntry& entry) {
    loginState().tabAccountInfo.lDiamond += entry.ldiamond;
    loginState().nLargeTrumpetCount += entry.npropertycount;
    sendUserInfo(yl::VT_MSG_USERWEALTH);
}

void applyServerWealth(const Json& data) {
    // What the reply leaves out stays as it is: a claim that paid only diamonds keeps the balance.
    if (const auto diamonds = data["diamond"].integer()) {
        loginState().tabAccountInfo.lDiamond = *diamonds;
    }
    if (const auto score = data["score"].integer()) {
        user().setUserScore(*score);
    }
}

std::string rankValueText(std::int64_t value) {
    return banded(value, false);
}

std::string unrankedBalanceText(std::int64_t value) {
    return banded(value, true);
}

// The text leaves out the unit and the flag asks the caller for a separate mark: 9,999 gives
// "/9999" without it, 30,000 gives "/3" with it. There is no higher band, so 200,000,000 gives
// "/20000" with the mark.
GoldText goldText(std::int64_t gold) {
    if (gold < tenThousand) {
        return {"/" + std::to_string(gold), false};
    }
    return {fmt::format("/{:.0f}", static_cast<double>(gold) / tenThousand), true};
}

} // namespace rewards

// The reward push

void RewardLayer::ctor() {
    auto* root = ExternalFun::loadRootCSB("clientcsb/RewardLayer.csb", *this);
    bg_ = root->require("sp_bg");
    // The empty handler means that a tap on the mask does not close the popup; the button is the
    // way out.
    bindButtons(*root, {{"panel_mask", [] {}}, {"btn_sure", [this] { onSure(); }}});
    root->require<Label>("txt_tips")->setText(entry_.sztips);
    Node* icons = bg_->require("icons");
    for (const char* name : {"sp_diamond", "sp_trumpet"}) {
        icons->require(name)->setVisible(false);
    }
    // The layout has to be settled before the width of the icon holder is read below.
    root->layoutNow();
    const auto shown = rewards::iconsOf(entry_);
    // Shares of the holder's width: a lone icon stands in the middle, and two in a holder 400 wide
    // stand at 148 and 252. There are places for two icons at most, so a third kind in iconsOf
    // needs a third place here.
    const std::vector<float> places = shown.size() == 1 ? std::vector{0.5F} : std::vector{0.37F, 0.63F};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        Node* icon = icons->require(shown[i]);
        icon->setVisible(true);
        icon->setPosition(icons->width() * places[i], icon->position().y);
    }
    scaleTransitionIn(bg_);
}

// Only the spread and register types have something to claim here. Any other type is just a
// notice, and the button closes it without a request.
void RewardLayer::onSure() {
    if (claiming_) {
        return;
    }
    if (entry_.ntype == static_cast<int>(yl::REWARD_LIST::SPREAD_REWARD)) {
        onGetSpreadReward();
    } else if (entry_.ntype == static_cast<int>(yl::REWARD_LIST::REGISTER_REWARD)) {
        onGetRegisterReward();
    } else {
        scaleTransitionOut(bg_);
    }
}

// The entry's configuration id tells the server which grant is meant. The callback is tied to this
// layer's lifetime, because the reply may come after the popup is gone.
void RewardLayer::onGetSpreadReward() {
    claiming_ = true;
    showPopWait();
    claim("receivespreadaward", fmt::format("configid={}", entry_.nconfigid),
          whileAlive(*this, [this](const std::optional<Json>& reply, const auto&) {
              if (reply && rewards::granted(*reply)) {
                  rewards::applySpreadGrant(entry_);
              }
              claimed(reply);
          }));
}

// Sends no keys of its own, and takes the new balances from the reply rather than from the entry.
void RewardLayer::onGetRegisterReward() {
    claiming_ = true;
    showPopWait();
    claim("receiveregistergrant", {}, whileAlive(*this, [this](const std::optional<Json>& reply, const auto&) {
              if (reply && rewards::granted(*reply)) {
                  rewards::applyServerWealth((*reply)["data"]);
              }
              claimed(reply);
          }));
}

// Runs after a grant, a refusal and a failed request alike, so the wait indicator cannot be left
// standing.
void RewardLayer::claimed(const std::optional<Json>& reply) {
    toastMessage(reply);
    dismissPopWait();
    scaleTransitionOut(bg_);
}

// The ranking reward

ranks::Reward RankRewardLayer::getRewaeds(std::optional<int> place) const {
    auto& state = processState();
    auto& tiers =
        param_.ntype == RankRewardParam::WinTimes ? state.tabWinTimesRewardConfigList : state.tabWeathRewardConfigList;
    return ranks::rewardOf(place, tiers);
}

void RankRewardLayer::ctor() {
    auto* root = ExternalFun::loadRootCSB("clientcsb/RankRewardLayer.csb", *this);
    bg_ = root->require("sp_bg");
    bindButtons(*root, {{"panel_mask", [] {}}, {"btn_close", [this] { scaleTransitionOut(bg_); }}, {"btn_sure", [this] {
                                                                                                        onSure();
                                                                                                    }}});
    // The layout comes with the title of the wealth ranking, so only the other kind swaps the
    // picture.
    if (param_.ntype == RankRewardParam::WinTimes) {
        bg_->require<Sprite>("plaza_sp_rankrewards_title_12")->setPicture("plaza/plaza_sp_rankrewards_title1.png");
    }
    root->layoutNow();
    scaleTransitionIn(bg_);
}

void RankRewardLayer::buildContent() {
    const auto userId = loginState().tabAccountInfo.dwUserID;
    const auto own = std::ranges::find(param_.tablist, userId, &RankRewardRow::dwUserID);
    // This points into param_.tablist, so that list must not be reordered or resized while own_ is
    // in use. For the same reason the sort below works on pointers to the rows and not on the
    // rows. If the user is listed twice, the first entry received counts.
    own_ = own == param_.tablist.end() ? nullptr : &*own;
    showOwn();
    std::vector<const RankRewardRow*> rows;
    for (const auto& row : param_.tablist) {
        rows.push_back(&row);
    }
    // Rows of equal rank keep the order in which they came.
    std::ranges::stable_sort(rows, std::less{}, [](const RankRewardRow* row) { return row->rank; });
    auto* list = bg_->require<ListView>("content");
    // Clearing first lets the content be built again without doubled rows; showOwn empties its
    // head slot for the same reason.
    list->removeAllItems();
    for (const RankRewardRow* row : rows) {
        addRow(*row);
    }
    list->scrollToStart();
}

// A ranked player is shown from the row, with the value the ranking recorded. An unranked one is
// shown from the account, with the present balance rounded to whole units: 16,800 reads "2万" here
// but "1.7万" in a row.
void RankRewardLayer::showOwn() {
    Node& panel = *bg_->require("plaza_sp_myRank");
    const bool wealth = param_.ntype != RankRewardParam::WinTimes;
    Node& slot = *panel.require("sp_headbg");
    slot.removeAllChildren();
    const AccountInfo& account = loginState().tabAccountInfo;
    slot.addChild(headIn(slot, own_ ? HeadInfo::of(*own_) : HeadInfo::of(account)));
    panel.require<Label>("txt_name")->setText(cutName(own_ ? own_->szNickName : account.szNickName));
    panel.require("txt_norank")->setVisible(!own_);
    panel.require("txt_rank")->setVisible(own_ != nullptr);
    panel.require("txt_NoRewards")->setVisible(!own_);
    panel.require("txt_score")->setVisible(wealth);
    panel.require("plaza_sp_rankgold")->setVisible(wealth);
    panel.require("txt_wintimes")->setVisible(!wealth);
    if (own_) {
        panel.require<Label>("txt_rank")->setText(std::to_string(own_->rank));
        panel.require<Label>("txt_score")->setText(rewards::rankValueText(own_->lRankValue));
        panel.require<Label>("txt_wintimes")->setText(winTimesLabel + std::to_string(own_->lRankValue));
        showReward(panel, own_->rank, loneX, true);
    } else {
        panel.require<Label>("txt_score")->setText(rewards::unrankedBalanceText(account.lUserScore));
        panel.require<Label>("txt_wintimes")->setText(unranked);
        showReward(panel, std::nullopt, loneX, true);
    }
}

void RankRewardLayer::addRow(const RankRewardRow& row) {
    auto* list = bg_->require<ListView>("content");
    Widget& cell = *list->addItem();
    cell.setName(fmt::format("rank_{}", row.rank));
    Node& slot = *cell.require("sp_headbg");
    slot.addChild(headIn(slot, HeadInfo::of(row)));
    // Ranks 1 to 3 get pictures; any other, zero included, gets its number as text, so no picture
    // is looked up for it.
    const bool medalled = row.rank >= 1 && row.rank <= 3;
    auto* badge = cell.require<Sprite>("sp_rank");
    badge->setVisible(medalled);
    cell.require("txt_rank")->setVisible(!medalled);
    if (medalled) {
        badge->setPicture(fmt::format("plaza/plaza_sp_rank_{}.png", row.rank));
        auto icon = zandrel::create<Sprite>();
        icon->setName("sp_rankIcon");
        icon->setPicture(fmt::format("plaza/plaza_sp_rank{}.png", row.rank));
        icon->setPosition(badge->width() / 2, badge->height() / 2);
        badge->addChild(std::move(icon));
    } else {
        cell.require<Label>("txt_rank")->setText(std::to_string(row.rank));
    }
    cell.require<Label>("txt_nick")->setText(cutName(row.szNickName));
    cell.require<Label>("atlas_score")->setText(rewards::rankValueText(row.lRankValue));
    cell.require<Label>("txt_score")->setText(winTimesLabel + std::to_string(row.lRankValue));
    // Both value labels are filled above, and the layout is set up for wealth. Only the win
    // ranking has to switch what is visible.
    if (param_.ntype == RankRewardParam::WinTimes) {
        cell.require("txt_score")->setVisible(true);
        cell.require("atlas_score")->setVisible(false);
        cell.require("plaza_sp_rankgold")->setVisible(false);
    }
    showReward(cell, row.rank, loneX, false);
}

// Without a reward, the own panel hides both pairs, while a row passes false and keeps them as the
// layout has them. The mark is taken off in either case, as the gold text beside it no longer
// calls for one.
void RankRewardLayer::showReward(Node& holder, std::optional<int> place, float loneX, bool hideWhenNone) {
    const auto reward = getRewaeds(place);
    auto* goldIcon = holder.require("plaza_sp_rewards_gold");
    auto* gold = holder.require<Label>("txt_Rewards_gold");
    auto* diamondIcon = holder.require("plaza_sp_rewards_diamond");
    auto* diamond = holder.require<Label>("txt_Rewards_diamond");
    if (reward.gold <= 0 && reward.diamond <= 0) {
        if (hideWhenNone) {
            for (Node* node : {goldIcon, static_cast<Node*>(gold), diamondIcon, static_cast<Node*>(diamond)}) {
                node->setVisible(false);
            }
        }
        placeTenThousandMark(*gold, false);
        return;
    }
    const auto coins = rewards::goldText(reward.gold);
    gold->setText(coins.text);
    diamond->setText("/" + std::to_string(reward.diamond));
    const bool showGold = reward.gold > 0;
    const bool showDiamond = reward.diamond > 0;
    goldIcon->setVisible(showGold);
    gold->setVisible(showGold);
    diamondIcon->setVisible(showDiamond);
    diamond->setVisible(showDiamond);
    if (showGold != showDiamond) {
        // The one pair shown takes the single place.
        Node* icon = showGold ? goldIcon : diamondIcon;
        Label* text = showGold ? gold : diamond;
        // The gap between icon and text is kept when the pair moves. With the icon at 600 and the
        // text at 640, they end up at 650 and 690, and a second pass gives the same places.
        const float textGap = text->position().x - icon->position().x;
        icon->setPosition(loneX, icon->position().y);
        text->setPosition(loneX + textGap, text->position().y);
    }
    // The mark comes last, when the label's text, visibility and position are settled. A hidden
    // gold label gets none, whatever its amount.
    placeTenThousandMark(*gold, showGold && coins.tenThousands);
}

// Without an own row there is nothing to claim, so the button just closes the popup. Otherwise the
// date and type ids of that row tell the server which ranking is being claimed, and a second tap
// during the request is ignored.
void RankRewardLayer::onSure() {
    if (!own_) {
        scaleTransitionOut(bg_);
        return;
    }
    if (claiming_) {
        return;
    }
    claiming_ = true;
    showPopWait();
    claim("receiverankingaward", fmt::format("dateid={}&typeid={}", own_->DateID, own_->TypeID),
          whileAlive(*this, [this](const std::optional<Json>& reply, const auto&) {
              if (reply && rewards::granted(*reply)) {
                  rewards::applyServerWealth((*reply)["data"]);
              }
              toastMessage(reply);
              dismissPopWait();
              scaleTransitionOut(bg_);
          }));
}

} // namespace zandrel
