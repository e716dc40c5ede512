#include "features/referral/MillionsAgentLayer.h"

#include "account/MillionsAgentFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/RichText.h"
#include "features/referral/InviteTicker.h"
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

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr int rewardsPerPage = 6;
constexpr int membersPerPage = 5;
constexpr double noteSeconds = 1.5;
constexpr int copyNoteTag = 1;

void showMoney(const Node& root, std::string_view label, Money amount) {
    root.require<Label>(label)->setText(rupeeSign + plainAmount(amount));
}

void showCount(const Node& root, std::string_view label, std::int64_t count) {
    root.require<Label>(label)->setText(std::to_string(count));
}

/// What the rows of both lists have.
template <typename Record>
Node& addRowFor(HistoryPage& page, const Record& record) {
    Node& row = page.addRow();
    row.require<Label>("TxtName")->setText(record.szNickName);
    showMoney(row, "TxtInviteRewards", record.lInviteRewards);
    showMoney(row, "TxtDepositRewards", record.lDepositRewards);
    return row;
}

void showShareAnswer(const std::string& answer) {
    if (answer != "true") {
        showToast(answer, noteSeconds);
    }
}

} // namespace

void MillionsAgentLayer::ctor() {
    session_ = SessionManager::getInstance().createLoginSession<MillionsAgentFrame>({}, this);
    // The callback may outlive the screen: a claim's answer is read even after the screen has gone.
    session_->setCallBack([screen = Weak<MillionsAgentLayer>(this), lobby = Weak<Node>(sceneAs<Node>()),
                           session = std::weak_ptr(session_)](const AgentOutcome& outcome) {
        onClaimAnswer(outcome, screen.get(), lobby.get(), session.lock());
        if (screen) {
            screen->onMillionsAgentCallBack(outcome);
        }
    });
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::MillionsAgentLayer_h, *this);
    bindControls(*root);
    rewards_.emplace(*root->require("PanelMyRewards"), "Button_30", "Button_31", rewardsPerPage,
                     std::bind_front(&MillionsAgentFrame::onQueryAwardRecord, session_));
    team_.emplace(*root->require("PaneReferrals"), "Button_1", "Button_2", membersPerPage,
                  std::bind_front(&MillionsAgentFrame::GetMyTeamData, session_));
    findLink();
    session_->onGetAgentInfo();
    updateLanguage();
}

void MillionsAgentLayer::bindControls(Node& root) {
    using yl::ThirdParty;
    Node* history = root.require("PanelBarBtns");
    const auto claim = [this] {
        EventClientTrack::record(ClientPoint::SHARE_WITHDRAW_BTN);
        // The answer credits the commission, so until it comes the session lives with the lobby: the back key may
        // remove this screen first.
        session_->moveTo(sceneAs<Node>());
        session_->getReward();
    };
    bindButtons(root, {{"btn_close", [this] { scaleTransitionOut(require("panel_major")); }},
                       {"btnRewards", [this] { showTab(true); }},
                       {"btnReferrals", [this] { showTab(false); }},
                       {"btnWithDraws", claim},
                       {"btnCopyLink", [this] { shareOfThird(ClientPoint::SHARE_COPY_BTN); }},
                       {"btnMessage", [this] { shareOfThird(ClientPoint::SHARE_COPYLINK_BTN); }},
                       {"btnFacebook", [this] { shareOfThird(ClientPoint::SHARE_FACEBOOK_BTN, ThirdParty::FACEBOOK); }},
                       {"btnWhatsqpp", [this] { shareOfThird(ClientPoint::SHARE_WHATS_BTN, ThirdParty::WHATSAPP); }},
                       {"btn_his", [history] { history->setVisible(true); }},
                       {"btnClose", [history] { history->setVisible(false); }}});
}

void MillionsAgentLayer::onTransitionOutBegin() {
    if (session_->isSocketServer()) {
        session_->onCloseSocket();
    }
}

void MillionsAgentLayer::onTransitionOutFinish() {
    ExternalFun::stopSoundEffect("sound/guanzhi.mp3");
    ExternalFun::resumePlazzBackgroudAudio();
    finishRemoval();
}

void MillionsAgentLayer::showTab(bool rewards) {
    require("PanelMyRewards")->setVisible(rewards);
    require("PaneReferrals")->setVisible(!rewards);
    require<Widget>("btnRewards")->setEnabled(!rewards);
    require<Widget>("btnReferrals")->setEnabled(rewards);
}

// The link

void MillionsAgentLayer::findLink() {
    const std::string gameId = std::to_string(login_.tabAccountInfo.dwGameID);
    if (login_.on_shelf == 1) {
        MultiPlatform::getInstance().getAFShareLink(
            gameId, whileAlive(this, [this](const std::string& link) { setLink(link); }));
    } else {
        const int channel = login_.share_client != 0 ? login_.share_client : clientConfig().ClientType;
        setLink(fmt::format("{}?tgameid={}&channel={}", login_.luodi_url, gameId, channel));
    }
}

void MillionsAgentLayer::setLink(const std::string& link) {
    if (!link.empty()) {
        link_ = link;
        require<Label>("txtLink")->setText(link);
    }
}

void MillionsAgentLayer::shareOfThird(ClientPoint button, std::optional<yl::ThirdParty> target) {
    EventClientTrack::record(button);
    const MultiPlatform& platform = MultiPlatform::getInstance();
    if (target) {
        const bool taken = platform.shareToTarget(*target, showShareAnswer, "share app", link_, "");
        EventClientTrack::record(taken ? ClientPoint::SHARE_FROM_SUCCESS : ClientPoint::SHARE_FROM_FAILD);
        return;
    }
    platform.copyToClipboard(link_);
    Node* tip = require("PanelSucCopyTip");
    tip->setVisible(true);
    // The notice goes as long after the first of several presses, not the last.
    if (!tip->hasAction(copyNoteTag)) {
        tip->runAction(act::sequence({act::delay(noteSeconds), act::hide()}), copyNoteTag);
    }
}

// Replies

void MillionsAgentLayer::onClaimAnswer(const AgentOutcome& outcome, MillionsAgentLayer* screen, Node* lobby,
                                       const std::shared_ptr<MillionsAgentFrame>& session) {
    const bool answered =
        std::visit(Overloaded{[](const AgentReward&) { return true; }, [](const AgentRewardRefused&) { return true; },
                              [](const SessionClosed&) { return true; }, [](const SessionFailed&) { return true; },
                              [](const auto&) { return false; }},
                   outcome);
    if (!answered || !session) {
        return;
    }
    if (const auto* reward = std::get_if<AgentReward>(&outcome)) {
        // The session has credited it; the lobby shows it whether or not the screen is still open.
        if (auto* host = dynamic_cast<LobbyHost*>(lobby)) {
            host->playJinbiAnima(reward->record);
        }
    }
    if (screen) {
        session->moveTo(screen);
    } else {
        session->onClean();
        session->unsubscribe();
    }
}

void MillionsAgentLayer::onMillionsAgentCallBack(const AgentOutcome& outcome) {
    std::visit(Overloaded{[this](const AgentInfo& info) { initViewData(info.record); },
                          [this](const AgentTeam& team) { showTeam(team.record); },
                          [this](const AgentRecords& records) { showRewards(records.record); },
                          [this](const AgentReward&) { session_->onGetAgentInfo(); },
                          // What was refused may have been paid before a broken link could tell of it.
                          [this](const AgentRewardRefused&) { session_->onGetAgentInfo(); }, [](const auto&) {}},
               outcome);
}

void MillionsAgentLayer::initViewData(const CMD_GP_GetAgentPackageResult& summary) {
    showMoney(*this, "txtWithdraw", summary.lCurentBonus);
    showCount(*this, "txtTotalRef", summary.dwTotalRefers);
    showMoney(*this, "txtTotalComission", summary.lTotalBonus);
    showMoney(*this, "txtTodayComission", summary.lTodayBonus);
    require<Widget>("btnWithDraws")->setEnabled(summary.lCurentBonus > 0);
    runInviteTicker(*require<RichText>("image_notice_bg/notice"), summary.szNickName);
}

void MillionsAgentLayer::showRewards(const CMD_GP_DetailedRecordsResult& page) {
    rewards_->beginPage(page.nResultNum, page.dwTotalNum, page.dwTotalNum < rewardsPerPage);
    for (const tagAgentReward& reward : page.turnover) {
        addRowFor(*rewards_, reward).require<Label>("TxtDate")->setText(minuteText(reward.InsertTime));
    }
}

void MillionsAgentLayer::showTeam(const CMD_GP_QueryAgentTeamRecord& page) {
    team_->beginPage(page.nResultNum, page.dwTotalNum, page.nResultNum < membersPerPage);
    for (const tagAgentTeamMember& member : page.turnover) {
        showCount(addRowFor(*team_, member), "TxtId", member.dwGameID);
    }
    const Node& totals = *require("PaneReferrals/Image_20");
    showCount(totals, "Text_2", page.dwTotalNum);
    showCount(totals, "Text_4", page.dwPayCount);
    showCount(totals, "Text_6", std::int64_t{page.dwTotalNum} - page.dwPayCount);
}

} // namespace zandrel
