/*
 * Shows two rankings, by coins and by games won, in a panel that slides in and out and in a
 * compact list. A slide in or a change of tab ends in refreshList, which draws from the cache in
 * the process state or sends a request whose answer fills that cache with both rankings. showList
 * then copies the current ranking into rows_, finds the player's own row and redraws both lists
 * and the player's strip. current_ picks the ranking and its rewards, so it has to be set before
 * anything is drawn.
 */
#include "features/older/rank/RankListLayer.h"

#include "account/RequestSigner.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Placement.h"
#include "engine/widgets/ScrollView.h"
#include "features/older/rank/RankRules.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/TenThousandMark.h"
#include "presentation/Toast.h"
#include "ui/avatar/HeadSprite.h"
#include "ui/avatar/PopupInfoHead.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

using namespace act;

constexpr double slideSeconds = 0.3;
constexpr double settleSeconds = 0.2;
// An answer that comes within this second keeps the spinner from showing at all, since hideWait
// stops the sequence that would show it.
constexpr double waitDelay = 1;
constexpr double refreshSeconds = 0.3;
// The panel's x when it is out; slideIn moves it to its width plus 3, so a panel 800 wide travels
// between 13 and 803.
constexpr float outX = 13;
constexpr float markGap = 10;
constexpr float tabsGap = 6;
// Where a row's player card stands, in the row's coordinates.
constexpr float cardX = 760;
constexpr float cardY = -140;
constexpr int tierRows = 7;
constexpr const char* wealthTip = "每日24点更新";
constexpr const char* winTip = "周六晚24点结算奖励";

std::string medal(int rank) {
    return fmt::format("rank/rank{}.png", rank);
}

} // namespace

// Only finds and binds the widgets and sets their first texts: nothing is requested until slideIn,
// getNormalList or refreshList runs. adjustRank comes last because for the win ranking it replaces
// the header set just before.
void RankListLayer::ctor() {
    auto* layout = ExternalFun::loadRootCSB(yl::csbName::RankListLayer, *this);
    root_ = layout->require("root");
    panel_ = root_->require("plaza_sp_rankbg");
    // The mask found from the root closes the layer on a press; the one looked up under panel_
    // covers the wait.
    outerMask_ = &findByPath(*root_, "panel_mask");
    switch_ = panel_->require<Widget>("btn_swithrank");
    list_ = panel_->require<ListView>("lv_rank");
    compact_ = root_->require<ListView>("lv_normal");

    dynamic_cast<Widget&>(*outerMask_).onClick([this] { closeNow(); });
    bindButtons(*panel_, {{"btn_close", &RankListLayer::closeNow},
                          {"btn_swithrank", &RankListLayer::onSwitch},
                          {"btn_rank_1", [this] { selectTab(BT_SCORERANK); }},
                          {"btn_rank_2", [this] { selectTab(BT_WINTIMES); }},
                          {"Panel_2", &RankListLayer::hideRewardsInfo}});
    bindButtons(*root_->require("Img_list"), {{"btn", [this] {
                                                   root_->require("Img_list")->setVisible(false);
                                                   slideIn();
                                               }}});
    panel_->require<Label>("txt_tips")->setText(wealthTip);
    panel_->require<Label>("Text_1_1")->setText("金币");
    panel_->require("Text_1_0")->setVisible(false);
    adjustRank();
}

// Type 3 keeps the tab bar. Type 2 drops it and starts on the win ranking; any other value, a
// missing one included, drops it and stays on the coins.
void RankListLayer::adjustRank() {
    const int type = processState().tabSystemConfig.RankingListType.value_or(0);
    panel_->require("tabs_bg_6")->setVisible(type == 3);
    if (type == 3) {
        return;
    }
    // Without the tab bar the header, the tip and the list move up into its room.
    const float tabsRoom = panel_->require("tabs_bg_6")->height() + tabsGap;
    for (Node* node : {panel_->require("txt_tips"), panel_->require("Image_1"), panel_->require("lv_rank"),
                       panel_->require("panel_mask")}) {
        // Only a node whose placement has a y.high offset is moved: with a tab bar 60 high the
        // offset falls by 66.
        if (auto* placement = node->attachment<Placement>(); placement && placement->y.high) {
            *placement->y.high -= tabsRoom;
        }
    }
    dynamic_cast<Panel&>(*panel_).invalidateLayout();
    if (type == 2) {
        current_ = RANK_WINTIMES;
        panel_->require<Label>("Text_1_1")->setText("胜局");
        panel_->require("Text_1_0")->setVisible(true);
    }
}

// Requests and answers

void RankListLayer::getNormalList() {
    request(current_);
}

// An empty cached list counts as no cache, so a ranking without rows is asked for again at each
// call. kind picks only the list to check and to request, while showList draws by current_; the
// callers here pass current_, so the two agree.
void RankListLayer::refreshList(Tag kind) {
    const auto& cache = processState().m_tabCacheRankListData;
    const bool wealth = kind == RANK_SCORE;
    if (!cache || (wealth ? cache->WealthRank : cache->winRank).empty()) {
        request(kind);
        return;
    }
    showList();
}

// The answer is not matched to kind: it is drawn for whichever ranking is current when it arrives.
void RankListLayer::request(Tag kind) {
    showWait();
    doHttpRequest(yl::webApiUrl(), "GET",
                  fmt::format("action=getrankingdata&{}&typeid={}", RequestSigner::urlUnLoginSignParam(),
                              kind == RANK_WINTIMES ? 2 : 1));
}

void RankListLayer::onHttpRequestFinish(RequestState state, const Json& data, const std::string& /*message*/) {
    if (state == RequestState::Success && data.isObject()) {
        const Json& body = data["data"];
        // valid has to be present and anything but false; otherwise the cache and the drawn rows
        // stay as they were.
        if (body.isObject() && body.has("valid") && body["valid"] != Json(false)) {
            // One answer replaces both rankings. A list that is neither an array nor an object
            // becomes empty, and refreshList will ask for it again.
            processState().m_tabCacheRankListData =
                RankCache{ranks::rowsOf(body["WealthRank"]), ranks::rowsOf(body["GameRank"])};
            showList();
        }
    }
    // Runs for a failure too, or the mask would stay over the list.
    hideWait();
    if (state == RequestState::Success && data.isObject()) {
        if (const auto text = data["msg"].text(); text && !text->empty()) {
            showToast(*text, 1);
        }
    }
}

// Drawing

void RankListLayer::showList() {
    // value_or returns by value, and the const reference keeps that copy alive to the end of the
    // method. With no cache both lists are empty and the hint shows.
    const RankCache& cache = processState().m_tabCacheRankListData.value_or(RankCache{});
    const bool wealth = current_ == RANK_SCORE;
    rows_ = wealth ? cache.WealthRank : cache.winRank;
    const RankRow* own = ranks::ownRow(rows_, loginState().tabAccountInfo.dwUserID);
    // Copied out, because own points into rows_, which the next call replaces.
    myRankInfo_ = own ? std::optional(*own) : std::nullopt;
    root_->require<Sprite>("img_title")
        ->setPicture(wealth ? "plaza/plaza_sp_wealthtitle.png" : "plaza/plaza_sp_wintitle.png");
    // The rows are kept by descending rank and drawn with the first at the foot: rank 1 comes on top.
    list_->removeAllItems();
    compact_->removeAllItems();
    for (auto row = rows_.rbegin(); row != rows_.rend(); ++row) {
        addRow(*row);
        addCompactCell(*row);
    }
    list_->setVisible(!rows_.empty());
    root_->require("txt_hint")->setVisible(rows_.empty());
    list_->scrollToStart();
    compact_->scrollToStart();
    drawStrip();
}

void RankListLayer::addRow(const RankRow& row) {
    const bool wealth = current_ == RANK_SCORE;
    Widget& cell = *list_->addItem();
    cell.setName(fmt::format("rank_{}", row.rank));
    // A touch on a row's avatar opens the player's card beside the row.
    auto* slot = cell.require("sp_headbg");
    auto head = PopupInfoHead::createNormal(HeadInfo::of(row), slot->width());
    head->setName("head");
    head->setIsGamePop(false);
    head->setPosition(slot->width() / 2, slot->height() / 2);
    head->enableInfoPop(true, Vec2{cardX, cardY}, anchor::topLeft, &cell);
    slot->addChild(std::move(head));
    const bool medalled = row.rank >= 1 && row.rank <= 3;
    auto* icon = cell.require<Sprite>("sp_rankIcon");
    icon->setVisible(medalled);
    if (medalled) {
        icon->setPicture(medal(row.rank));
    }
    auto* rank = cell.require<Label>("txt_rank");
    rank->setVisible(!medalled);
    rank->setText(std::to_string(row.rank));
    cell.require<Label>("txt_nick")->setText(row.szNickName);
    auto* score = cell.require<Label>("txt_score");
    auto* rewards = cell.require<Widget>("btn_rewards");
    score->setText(wealth ? ranks::groupedNumber(row.lScore) : std::to_string(row.winTimes));
    rewards->setVisible(!wealth);
    if (!wealth) {
        // A row leaves out a zero amount, while the player's strip passes false and shows it.
        showReward(*rewards, &row, true);
        bindButton(*rewards, [this] { toggleRewardsInfo(); });
    }
}

void RankListLayer::addCompactCell(const RankRow& row) {
    Widget& cell = *compact_->addItem();
    HeadSprite::createIn(*cell.require("sp_headbg"), HeadInfo::of(row));
    const bool medalled = row.rank >= 1 && row.rank <= 3;
    cell.require("txt_rank")->setVisible(!medalled);
    cell.require<Label>("txt_rank")->setText(std::to_string(row.rank));
    auto* badge = cell.require<Sprite>("sp_rank");
    badge->setVisible(medalled);
    if (medalled) {
        // Two pictures make the badge: for rank 2, plaza_sp_rank_2.png is the badge itself and
        // plaza_sp_rank2.png, with one underscore less, is centred on it.
        badge->setPicture(fmt::format("plaza/plaza_sp_rank_{}.png", row.rank));
        auto icon = zandrel::create<Sprite>();
        icon->setName("sp_rankIcon");
        icon->setPicture(fmt::format("plaza/plaza_sp_rank{}.png", row.rank));
        icon->setPosition(badge->width() / 2, badge->height() / 2);
        badge->addChild(std::move(icon));
    }
}

// Looks the row's rank up in the current ranking's bands and writes both amounts: 25000 coins and
// 5 diamonds give "/2:50" with the mark and "/5". With hideZero a zero amount disappears together
// with its icon, so a reward of diamonds alone shows no coins.
void RankListLayer::showReward(Node& holder, const RankRow* row, bool hideZero) {
    const auto reward = ranks::rewardOf(row ? std::optional(row->rank) : std::nullopt, tiers());
    auto* gold = holder.require<Label>("txt_Rewards_gold");
    auto* diamond = holder.require<Label>("txt_Rewards_diamond");
    const bool none = reward.gold == 0 && reward.diamond == 0;
    const auto coins = ranks::amountText(reward.gold);
    gold->setText(coins.text);
    diamond->setText("/" + std::to_string(reward.diamond));
    const bool showGold = !(hideZero && (none || reward.gold == 0));
    const bool showDiamond = !(hideZero && (none || reward.diamond == 0));
    for (const char* name : {"plaza_sp_rewards_gold", "txt_Rewards_gold"}) {
        holder.require(name)->setVisible(showGold);
    }
    for (const char* name : {"plaza_sp_rewards_diamond", "txt_Rewards_diamond"}) {
        holder.require(name)->setVisible(showDiamond);
    }
    placeTenThousandMark(*gold, showGold && coins.tenThousands, markGap);
}

// A ranked player gets the rank and value from the list. An unranked one gets the account's own
// coins in the coin ranking, and in the win ranking the no-reward texts without a value. The strip
// is reused between drawings, so each branch also resets what the other may have changed.
void RankListLayer::drawStrip() {
    auto* strip = panel_->require("plaza_sp_myRank");
    const AccountInfo& account = loginState().tabAccountInfo;
    auto* slot = strip->require("sp_headbg");
    // Drawing again would otherwise stack a new head on the old one.
    slot->removeAllChildren();
    HeadSprite::createIn(*slot, HeadInfo::of(account));
    strip->require<Label>("txt_name")->setText(account.szNickName);
    const bool wealth = current_ == RANK_SCORE;
    auto* value = strip->require<Label>("txt_wintimes");
    const auto rewardWidgets = {"plaza_sp_rewards_gold", "txt_Rewards_gold", "plaza_sp_rewards_diamond",
                                "txt_Rewards_diamond"};
    if (myRankInfo_) {
        strip->require("txt_norank")->setVisible(false);
        strip->require("txt_NoRewards")->setVisible(false);
        strip->require("txt_NoRewards_0")->setVisible(false);
        const int rank = myRankInfo_->rank;
        const bool medalled = rank >= 1 && rank <= 3;
        auto* medalImage = strip->require<Sprite>("rankImg");
        medalImage->setVisible(medalled);
        if (medalled) {
            medalImage->setPicture(medal(rank));
        }
        strip->require("txt_rank")->setVisible(!medalled);
        strip->require<Label>("txt_rank")->setText(std::to_string(rank));
        value->setVisible(true);
        value->setText(wealth ? ranks::groupedNumber(myRankInfo_->lScore) : std::to_string(myRankInfo_->winTimes));
        if (wealth) {
            for (const char* name : rewardWidgets) {
                strip->require(name)->setVisible(false);
            }
            // The mark is switched off separately, since an earlier drawing of the win ranking may
            // have set it.
            placeTenThousandMark(*strip->require<Label>("txt_Rewards_gold"), false, markGap);
        } else {
            showReward(*strip, &*myRankInfo_, false);
        }
        return;
    }
    for (const char* name : rewardWidgets) {
        strip->require(name)->setVisible(false);
    }
    placeTenThousandMark(*strip->require<Label>("txt_Rewards_gold"), false, markGap);
    strip->require("rankImg")->setVisible(false);
    strip->require("txt_rank")->setVisible(false);
    strip->require("txt_norank")->setVisible(true);
    value->setVisible(wealth);
    if (wealth) {
        value->setText(ranks::groupedNumber(account.lUserScore));
    }
    strip->require("txt_NoRewards")->setVisible(!wealth);
    strip->require("txt_NoRewards_0")->setVisible(!wealth);
}

// Gives the shared configuration itself, not a copy: rewardOf sorts the bands in place, and the
// order stays for later callers.
std::vector<RankRewardTier>& RankListLayer::tiers() const {
    ProcessState& state = processState();
    return current_ == RANK_WINTIMES ? state.tabWinTimesRewardConfigList : state.tabWeathRewardConfigList;
}

// The wait

void RankListLayer::showWait() {
    auto* mask = panel_->require("panel_mask");
    auto* sprite = mask->require("sp_wait");
    mask->setVisible(true);
    sprite->setVisible(false);
    // Stopped first, so that a second wait does not add its turning to a running one. The spinner
    // then stays hidden for a second, appears and turns once a second.
    sprite->stopAllActions();
    sprite->runAction(sequence({delay(waitDelay), show(), forever(rotateBy(1, 360))}));
}

void RankListLayer::hideWait() {
    auto* mask = panel_->require("panel_mask");
    mask->require("sp_wait")->stopAllActions();
    mask->setVisible(false);
}

// Turns the spinner once, for 0.3 seconds, and refreshes only then. A press on the other tab
// within the turn stops this sequence with its callback, so one refresh runs, for the tab pressed
// last.
void RankListLayer::animationRefresh() {
    auto* mask = panel_->require("panel_mask");
    auto* sprite = mask->require("sp_wait");
    mask->setVisible(true);
    sprite->setVisible(true);
    sprite->stopAllActions();
    sprite->runAction(sequence({rotateBy(refreshSeconds, 360), call([this] {
                                    refreshList(current_);
                                    panel_->require("panel_mask")->setVisible(false);
                                })}));
}

// Tabs and the reward panel

void RankListLayer::selectTab(Tag tab) {
    hideRewardsInfo();
    const Tag kind = tab == BT_SCORERANK ? RANK_SCORE : RANK_WINTIMES;
    if (kind == current_) {
        return;
    }
    const bool wealth = kind == RANK_SCORE;
    auto* title = panel_->require<Label>("Text_1_1");
    title->setText(wealth ? "金币" : "胜局");
    panel_->require("Text_1_0")->setVisible(!wealth);
    panel_->require<Widget>("btn_rank_1")->setImage(wealth ? "rank/check_day1.png" : "rank/check_day2.png");
    panel_->require<Widget>("btn_rank_2")->setImage(wealth ? "rank/check_week2.png" : "rank/check_week1.png");
    panel_->require<Label>("txt_tips")->setText(wealth ? wealthTip : winTip);
    // Set before the refresh, whose callback reads current_ to pick the list.
    current_ = kind;
    animationRefresh();
}

void RankListLayer::toggleRewardsInfo() {
    auto* tips = panel_->require("rank_tips");
    if (tips->isVisible()) {
        tips->setVisible(false);
        return;
    }
    showRewardsInfo();
    tips->setVisible(true);
    // A press on Panel_2 closes the tips through hideRewardsInfo, so it is shown with them.
    panel_->require("Panel_2")->setVisible(true);
}

void RankListLayer::showRewardsInfo() {
    auto& list = tiers();
    ranks::rewardOf(std::nullopt, list); // sorts them
    auto* tips = panel_->require("rank_tips");
    // Band 0 goes to des1 and tet1, and bands past the seventh get no line. A band whose des label
    // is missing is skipped.
    for (std::size_t i = 0; i < list.size() && i < tierRows; ++i) {
        if (auto* text = tips->find<Label>(fmt::format("des{}", i + 1))) {
            text->setText(ranks::tierText(list[i]));
            tips->require(fmt::format("tet{}", i + 1))->setVisible(true);
        }
    }
}

void RankListLayer::hideRewardsInfo() {
    panel_->require("rank_tips")->setVisible(false);
    panel_->require("Panel_2")->setVisible(false);
}

// Sliding

void RankListLayer::onSwitch() {
    // The tag names what a press will do: BT_SHOWRANK while the panel is out, BT_HIDERANK while it
    // is in.
    if (switchTag_ == BT_SHOWRANK) {
        slideIn();
    } else {
        slideOut();
    }
}

void RankListLayer::slideIn() {
    switch_->setEnabled(false);
    switch_->setVisible(true);
    switchTag_ = BT_HIDERANK;
    switch_->setImage("plaza/plaza_btn_hiderank_0.png");
    switch_->setRotation(0);
    panel_->stopAllActions();
    if (!showListener_) {
        return;
    }
    panel_->setVisible(true);
    // The listener may keep done and call it late; whileAlive ties the callback to this layer's
    // life.
    showListener_(true, whileAlive(this, [this] {
                      const float target = panel_->width() + 3;
                      panel_->runAction(
                          sequence({moveTo(slideSeconds, {target, panel_->position().y}).eased(ease::backIn),
                                    delay(settleSeconds), call([this] {
                                        outerMask_->setVisible(true);
                                        switch_->setEnabled(true);
                                        refreshList(current_);
                                    })}));
                  }));
}

// With the reward tips open a press closes just them, and the next one slides the panel out.
void RankListLayer::slideOut() {
    auto* tips = panel_->require("rank_tips");
    if (tips->isVisible()) {
        tips->setVisible(false);
        return;
    }
    outerMask_->setVisible(false);
    switch_->setEnabled(false);
    switch_->setVisible(false);
    switchTag_ = BT_SHOWRANK;
    root_->require("Img_list")->setVisible(true);
    panel_->stopAllActions();
    panel_->runAction(sequence(
        {moveTo(slideSeconds, {outX, panel_->position().y}).eased(ease::backOut), delay(settleSeconds), call([this] {
             // All but its edge is off the screen.
             panel_->setVisible(false);
             // The listener hears false only after the slide, and its call of done enables the
             // switch, which stays unseen until slideIn shows it.
             if (showListener_) {
                 showListener_(false, whileAlive(this, [this] { switch_->setEnabled(true); }));
             }
         })}));
}

void RankListLayer::closeNow() {
    removeFromParent();
}

} // namespace zandrel
