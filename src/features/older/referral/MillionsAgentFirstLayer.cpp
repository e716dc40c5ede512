/*
 * Sends requests through one login session and fills the refer-and-earn panels from the replies,
 * which come to a single callback and are sorted there by kind. Two pagers, one for reward records
 * and one for referred players, hold the page a request asks for and take in the totals its reply
 * brings. Opening asks for a page of both lists and for the summary, and the summary also supplies
 * the names for a marquee that reschedules itself after every pass. The invitation link is set up
 * once at opening and kept in link_ for the copy and share buttons.
 */
#include "features/older/referral/MillionsAgentFirstLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/ClientConfig.h"
#include "foundation/Money.h"
#include "foundation/PlainText.h"
#include "foundation/ResourceNames.h"
#include "foundation/Sharing.h"
#include "net/SessionManager.h"
#include "platform/EventClientTrack.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"
#include "ui/Markup.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr double copyNoteSeconds = 1.5;
// Marks the hide action on the copy tip, so that copyLink can tell whether one is still running.
constexpr int copyNoteTag = 1;
constexpr double shareToastSeconds = 1.5;
constexpr Color dateColor{145, 145, 145};
// The marquee's count is made up here; only the nickname is the server's.
constexpr int fewestInvited = 5;
constexpr int mostInvited = 2000;
// The amount in the marquee is the count times this: 5 invited reads as ₹50, 2000 as ₹20000.
constexpr int rupeesPerFriend = 10;
// Seconds the marquee text waits at its starting place before it moves.
constexpr double leadIn = 0.5;
// The time of a pass is fixed, not its speed, so a longer text moves faster.
constexpr double passSeconds = 10;
// Bounds, in seconds, of the rest between two passes; leadIn is added to it at the start of the
// next one.
constexpr int shortestRest = 3;
constexpr int longestRest = 8;

// The label is looked up from `root`, so one name can serve in every row of a list: the row passes
// itself, the summary passes the screen.
void showMoney(const Node& root, std::string_view label, Money amount) {
    root.require<Label>(label)->setText(rupeeSign + plainAmount(amount));
}

// The nickname is escaped because the result is parsed as markup, where a `<` in a name could
// otherwise be read as the start of a tag.
std::string inviteMarkup(const std::string& nickName, int invited) {
    return fmt::format("<#EEE>{} has invited<#1E1>{}<#EEE> frientds. <#EE1>₹{}<#EEE> got!", escapeMarkup(nickName),
                       invited, invited * rupeesPerFriend);
}

} // namespace

void MillionsAgentFirstLayer::ctor() {
    // The session comes first, because the buttons bound below and the requests at the end of this
    // method go through it.
    session_ = SessionManager::getInstance().createLoginSession<MillionsAgentFrame>(
        std::bind_front(&MillionsAgentFirstLayer::onMillionsAgentCallBack, this), this);
    // A stage narrower than the design counts as 0 extra, not as a negative width; one that is 200
    // wider gives 200.
    const float extraWidth = std::max(stage().visibleSize().width - Stage::designSize.width, 0.0F);
    const AgentPageSizes sizes = agentPageSizes(extraWidth);
    // Later code dereferences both pagers without a check, so they are set before a button is
    // bound or a request is sent.
    rewards_.emplace(sizes.rewards);
    referrals_.emplace(sizes.referrals);

    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::MillionsAgentLayer, *this);
    auto* major = root->require("panel_major");
    // Builds the handler of a share button. The returned lambda copies the point and the target,
    // since it runs long after this one's parameters are gone.
    const auto pressed = [this](ClientPoint point, yl::ThirdParty target) {
        return [this, point, target] { share(point, target); };
    };
    bindButtons(*major, {{"btn_close", [this] { scaleTransitionOut(require("panel_major")); }},
                         {"btnRules", [this] { showTab(Tab::Rules); }},
                         {"btnRewards", [this] { showTab(Tab::Rewards); }},
                         {"btnReferrals", [this] { showTab(Tab::Referrals); }},
                         {"btnWithDraws",
                          [this] {
                              // The press is recorded whatever the server answers. A payout and a
                              // refusal both lead to a new summary in onMillionsAgentCallBack.
                              EventClientTrack::record(ClientPoint::SHARE_WITHDRAW_BTN);
                              session_->getReward();
                          }},
                         {"btnCopyLink", &MillionsAgentFirstLayer::copyLink},
                         {"btnMessage", pressed(ClientPoint::SHARE_COPYLINK_BTN, yl::ThirdParty::SMS)},
                         {"btnFacebook", pressed(ClientPoint::SHARE_FACEBOOK_BTN, yl::ThirdParty::FACEBOOK)},
                         {"btnWhatsqpp", pressed(ClientPoint::SHARE_WHATS_BTN, yl::ThirdParty::WHATSAPP)}});
    // Each entry names an arrow, then says whether it belongs to the reward records and whether it
    // goes forward: Button_31 is the next page of the rewards, Button_1 the previous page of the
    // referrals.
    for (const auto& [name, rewards, forward] :
         {std::tuple{"Button_30", true, false}, std::tuple{"Button_31", true, true},
          std::tuple{"Button_1", false, false}, std::tuple{"Button_2", false, true}}) {
        bindButtons(*major, {{name, [this, rewards = rewards, forward = forward] { turn(rewards, forward); }}},
                    ClickSound::Off);
    }
    // onChangeNotify uses this pointer unchecked, so it is set before the summary, whose reply
    // starts the marquee, is asked for.
    notice_ = major->require<RichText>("notice");

    // The arrows stay off until a reply has told the pagers how many records there are; showPager
    // then sets them.
    for (const char* pager : {"Button_30", "Button_31", "Button_1", "Button_2"}) {
        major->require<Widget>(pager)->setEnabled(false);
    }
    // Both lists are asked for at opening, because showTab switches visibility and loads nothing.
    session_->onQueryAwardRecord(rewards_->page(), rewards_->pageSize());
    session_->GetMyTeamData(referrals_->page(), referrals_->pageSize());
    setUpLink();
    session_->onGetAgentInfo();
    updateLanguage();
}

void MillionsAgentFirstLayer::onTransitionOutBegin() {
    // The socket is closed as the transition starts, without waiting for onTransitionOutFinish.
    if (session_ && session_->isSocketServer()) {
        session_->onCloseSocket();
    }
}

void MillionsAgentFirstLayer::onTransitionOutFinish() {
    ExternalFun::stopSoundEffect("sound/guanzhi.mp3");
    ExternalFun::resumePlazzBackgroudAudio();
    // Removal is the last step, so nothing here touches the layer after it.
    finishRemoval();
}

// Replies

void MillionsAgentFirstLayer::onMillionsAgentCallBack(const AgentOutcome& outcome) {
    // One branch at most runs, as the variant holds one alternative. An outcome of a kind not
    // tested here is dropped without a message.
    if (const auto* info = std::get_if<AgentInfo>(&outcome)) {
        initViewData(info->record);
    } else if (const auto* reward = std::get_if<AgentReward>(&outcome)) {
        // The coins need the lobby scene; in another scene the payout goes without them, but the
        // summary is still asked for.
        if (auto* lobby = sceneAs<LobbyHost>()) {
            lobby->playJinbiAnima(reward->record);
        }
        // The payout changes the balance, so the amounts and the state of the withdraw button are
        // fetched anew.
        session_->onGetAgentInfo();
    } else if (std::holds_alternative<AgentRewardRefused>(outcome)) {
        // What was refused may have been paid before a broken link could tell of it.
        session_->onGetAgentInfo();
    } else if (const auto* team = std::get_if<AgentTeam>(&outcome)) {
        updataList3View(team->record);
    } else if (const auto* records = std::get_if<AgentRecords>(&outcome)) {
        updataList2View(records->record);
    }
}

void MillionsAgentFirstLayer::initViewData(const CMD_GP_GetAgentPackageResult& summary) {
    showMoney(*this, "txtWithdraw", summary.lCurentBonus);
    require<Label>("txtTotalRef")->setText(std::to_string(summary.dwTotalRefers));
    showMoney(*this, "txtTotalComission", summary.lTotalBonus);
    showMoney(*this, "txtTodayComission", summary.lTodayBonus);
    // A bonus of 0 leaves nothing to claim and turns the button off, as the summary after a full
    // payout does.
    require<Widget>("btnWithDraws")->setEnabled(summary.lCurentBonus > 0);
    // The names are replaced before the marquee restarts, because onChangeNotify picks from
    // inviters_ at once. A summary that arrives in the middle of a pass cuts that pass short.
    inviters_ = summary.szNickName;
    onChangeNotify();
}

void MillionsAgentFirstLayer::updataList2View(const CMD_GP_DetailedRecordsResult& page) {
    Node& panel = *require("PanelMyRewards");
    auto* list = panel.require<ListView>("lv_list");
    // A reply replaces the whole list, so rows of the page shown before must go first.
    list->removeAllItems();
    panel.require("ImgNoData")->setVisible(page.nResultNum == 0);
    // The announced count is capped by the records present: 12 announced with 10 in turnover gives
    // 10 rows and no read past the end.
    const auto rows = std::min<std::size_t>(page.nResultNum, page.turnover.size());
    for (std::size_t i = 0; i < rows; ++i) {
        const tagAgentReward& record = page.turnover[i];
        Widget& row = *list->addItem();
        row.require<Label>("TxtName")->setText(record.szNickName);
        const SYSTEMTIME& time = record.InsertTime;
        auto* date = row.require<Label>("TxtDate");
        // Zero padding keeps the dates in one width: 9:05 on 2 March 2024 becomes 2024-03-02
        // 09:05.
        date->setText(
            fmt::format("{:04}-{:02}-{:02} {:02}:{:02}", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute));
        date->setTextColor(dateColor);
        showMoney(row, "TxtInviteRewards", record.lInviteRewards);
        showMoney(row, "TxtDepositRewards", record.lDepositRewards);
    }
    // The pager must take in the reply before showPager, which reads the page count and the state
    // of the arrows from it.
    rewards_->onReply(page.dwTotalNum, page.nResultNum, false);
    showPager(panel, *rewards_, "Button_30", "Button_31");
}

void MillionsAgentFirstLayer::updataList3View(const CMD_GP_QueryAgentTeamRecord& page) {
    Node& panel = *require("PaneReferrals");
    auto* list = panel.require<ListView>("lv_list");
    list->removeAllItems();
    panel.require("ImgNoData")->setVisible(page.nResultNum == 0);
    // Capped by the records present, as in updataList2View.
    const auto rows = std::min<std::size_t>(page.nResultNum, page.turnover.size());
    for (std::size_t i = 0; i < rows; ++i) {
        const tagAgentTeamMember& member = page.turnover[i];
        Widget& row = *list->addItem();
        row.require<Label>("TxtId")->setText(std::to_string(member.dwGameID));
        row.require<Label>("TxtName")->setText(member.szNickName);
        showMoney(row, "TxtInviteRewards", member.lInviteRewards);
        showMoney(row, "TxtDepositRewards", member.lDepositRewards);
    }
    referrals_->onReply(page.dwTotalNum, page.nResultNum, true);
    showPager(panel, *referrals_, "Button_1", "Button_2");
    const Node& totals = *panel.require("Image_20");
    totals.require<Label>("Text_2")->setText(std::to_string(page.dwTotalNum));
    totals.require<Label>("Text_4")->setText(std::to_string(page.dwPayCount));
    // The cast makes this a signed 64-bit subtraction: 12 players with 5 paying gives 7, and 3
    // with 5 would give -2 instead of wrapping round to a huge number.
    totals.require<Label>("Text_6")->setText(std::to_string(std::int64_t{page.dwTotalNum} - page.dwPayCount));
}

// The arrows are passed by name because they differ between the two panels, while txt_pageInfo is
// found within whichever panel is given.
void MillionsAgentFirstLayer::showPager(Node& panel, const AgentPager& pager, std::string_view previous,
                                        std::string_view next) {
    panel.require<Widget>(previous)->setEnabled(pager.previousEnabled());
    panel.require<Widget>(next)->setEnabled(pager.nextEnabled());
    panel.require<Label>("txt_pageInfo")->setText(fmt::format("{}/{}", pager.page(), pager.pageCount()));
}

void MillionsAgentFirstLayer::turn(bool rewards, bool forward) {
    AgentPager& pager = rewards ? *rewards_ : *referrals_;
    // The pager moves first, so the request below carries the new page. When it refuses to move,
    // nothing is redrawn or sent.
    if (!(forward ? pager.next() : pager.previous())) {
        return;
    }
    Node& panel = *require(rewards ? "PanelMyRewards" : "PaneReferrals");
    // The arrows follow the pager at once; the rows and the page label wait for the reply.
    panel.require<Widget>(rewards ? "Button_30" : "Button_1")->setEnabled(pager.previousEnabled());
    panel.require<Widget>(rewards ? "Button_31" : "Button_2")->setEnabled(pager.nextEnabled());
    if (rewards) {
        session_->onQueryAwardRecord(pager.page(), pager.pageSize());
    } else {
        session_->GetMyTeamData(pager.page(), pager.pageSize());
    }
}

void MillionsAgentFirstLayer::showTab(Tab tab) {
    const std::array<std::pair<const char*, const char*>, 3> tabs{
        {{"bg1", "PanelRules"}, {"bg2", "PanelMyRewards"}, {"bg3", "PaneReferrals"}}};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // The position in `tabs` is the value of the enum, so the two orders must match:
        // Tab::Rewards is 1 and shows bg2 with PanelMyRewards.
        const bool shown = i == static_cast<std::size_t>(tab);
        require(tabs[i].first)->setVisible(shown);
        require(tabs[i].second)->setVisible(shown);
    }
}

// The link

void MillionsAgentFirstLayer::setUpLink() {
    const AccountInfo& account = loginState().tabAccountInfo;
    const std::string gameId = std::to_string(account.dwGameID);
    if (loginState().on_shelf == 1) {
        // This link arrives by callback, so link_ stays empty until then. An empty answer is
        // stored too, but the label keeps the text it had.
        MultiPlatform::getInstance().getAFShareLink(gameId, whileAlive(this, [this](const std::string& link) {
                                                        link_ = link;
                                                        if (!link.empty()) {
                                                            require<Label>("txtLink")->setText(link);
                                                        }
                                                    }));
        return;
    }
    // The address is taken to have no query of its own, since the `?` is added here. Game id 1234
    // on channel 5 adds ?tgameid=1234&channel=5.
    link_ = fmt::format("{}?tgameid={}&channel={}", loginState().luodi_url, gameId, clientConfig().ClientType);
    require<Label>("txtLink")->setText(link_);
}

void MillionsAgentFirstLayer::copyLink() {
    EventClientTrack::record(ClientPoint::SHARE_COPY_BTN);
    MultiPlatform::getInstance().copyToClipboard(link_);
    Node* tip = require("PanelSucCopyTip");
    tip->setVisible(true);
    // The notice goes as long after the first of several presses, not the last.
    if (!tip->hasAction(copyNoteTag)) {
        // Presses at 0 and at 1 second both leave the tip to vanish at 1.5 seconds.
        tip->runAction(act::sequence({act::delay(copyNoteSeconds), act::hide()}), copyNoteTag);
    }
}

void MillionsAgentFirstLayer::share(ClientPoint button, yl::ThirdParty target) {
    EventClientTrack::record(button);
    // The handler captures nothing, so a message that comes after the screen has closed can still
    // be shown. The returned flag is separate from it and decides which of the two result events
    // is recorded.
    const bool taken = MultiPlatform::getInstance().shareToTarget(
        target,
        [](const std::string& message) {
            if (!message.empty()) {
                showToast(message, shareToastSeconds);
            }
        },
        "share app", link_, "");
    EventClientTrack::record(taken ? ClientPoint::SHARE_FROM_SUCCESS : ClientPoint::SHARE_FROM_FAILD);
}

// The marquee of recent inviters

void MillionsAgentFirstLayer::onChangeNotify() {
    RichText& label = *notice_;
    // Without this, a summary that comes during a pass would leave two sequences moving the same
    // label.
    label.stopAllActions();
    // With no names the marquee stops and schedules nothing; it takes a later summary with names
    // to start it again.
    if (inviters_.empty()) {
        label.clear();
        return;
    }
    const std::string& nickName = rng().pick(inviters_).szNickName;
    setMarkup(label, inviteMarkup(nickName, rng().between(fewestInvited, mostInvited)));
    // The layout is brought up to date now because the end point below depends on the width of the
    // new text.
    label.layoutNow();
    const Size strip = label.parent()->size();
    label.setPosition(strip.width, strip.height / 2);
    // The end point lies a whole strip beyond the text's own width. A strip of 600 and a text of
    // 400 give a run from 600 to -1000, which is 1600 units in 10 seconds. The last action calls
    // this method again, so each pass draws a new name, count and rest.
    label.runAction(
        act::sequence({act::delay(leadIn), act::moveTo(passSeconds, {-label.width() - strip.width, strip.height / 2}),
                       act::delay(rng().between(shortestRest, longestRest)), act::call([this] { onChangeNotify(); })}));
}

} // namespace zandrel
