/*
 * Switches between a list of questions with answers and a chat, and opens a support page in the
 * browser. ctor builds the chat list, binds the tabs and questions, opens the session for messages
 * and asks the web API for the support address. Chat requests go out through modifyFrame_, and
 * their outcomes come back to onNoticeCallBack, which fills the list or shows an error. Sending a
 * line leads to a reload of the chat, so the list shows what the server holds. The chosen category
 * is kept in feedbackType_ until the next line is sent with it.
 */
#include "features/service/ServiceLayer.h"

#include "account/DailyGates.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/Texts.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/ResourceNames.h"
#include "foundation/Servers.h"
#include "foundation/Text.h"
#include "foundation/WebRequest.h"
#include "net/SessionManager.h"
#include "platform/EventClientTrack.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "protocol/CMD_LogonServer.h"
#include "ui/Choice.h"

namespace zandrel {

namespace yl::csbName {
constexpr const char* ServiceLayer = "service/ServiceLayer.csb";
} // namespace yl::csbName

namespace {

constexpr int questionCount = 5;
constexpr int pageCapacity = 30;
constexpr int longestLine = 250;
constexpr int secondsBetweenLines = 30;
constexpr double toastSeconds = 2;
// Indexed by a tab's place from 0. The layout may have more tabs than there are points, so a
// reader must check the bound.
constexpr std::array tabPoints{ClientPoint::SERVICE_FQA_BTN, ClientPoint::SERVICE_WHATS_BTN,
                               ClientPoint::SERVICE_AF_BTN};

/// The key of the reason why `line` cannot be sent now.
std::optional<std::string_view> objectionTo(const std::string& line) {
    // The checks run in order and the first that applies is the one the player sees.
    if (line.empty()) {
        return "Please enter your content";
    }
    // A line of exactly 250 passes and one of 251 is refused.
    if (ExternalFun::stringLen(line) > longestLine) {
        return "The input text must not exceed 250";
    }
    // With the last line sent at 100, a new one is refused at 129 and passes at 130.
    if (wallClock().now() - loginState().lastSendKeFuChatTime < secondsBetweenLines) {
        return "Send too often, 30 seconds between each input.";
    }
    return std::nullopt;
}

// Outcomes of other requests can arrive at the same callback. Failures that are neither of the two
// chat requests nor the general failure are left without a message.
bool isChatFailure(const OperateOutcome& outcome) {
    const int request = outcome.nMessageID;
    return !outcome.succeeded &&
           (request == SUB_GP_KEFU_CHAT || request == SUB_GP_NET_GETSHORTMESSAGE || request == SUB_GP_OPERATE_FAILURE);
}

// Null if the layout has no button of that number; the callers skip such numbers.
Widget* questionButton(const Node& layer, int number) {
    return layer.find<Widget>(fmt::format("btn_faq{}", number));
}

} // namespace

void ServiceLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::ServiceLayer, *this);
    bindButtons(*root, {{"btn_close", &ServiceLayer::close}, {"btn_send", &ServiceLayer::onDoCommit}});
    // Picking a category is what brings up the input row, so a line is normally written after its
    // category is known.
    chat_.emplace(*root->require("img_bg"), [this](int category) {
        feedbackType_ = category;
        require("panel_input")->setVisible(true);
    });
    // Selects the questions tab, which needs no session. A start on the chat tab would use
    // modifyFrame_, which is created further down.
    bindTabs();
    bindQuestions();
    modifyFrame_ = SessionManager::getInstance().createLoginSession<ModifyFrame>(
        [this](const ProfileOutcome& outcome) { onNoticeCallBack(outcome); }, this);
    modifyFrame_->claimReplies({SUB_GP_NET_GETSHORTMESSAGE_RESULT, SUB_GP_KEFU_CHAT_RESULT});
    scaleTransitionIn(root->require("panel_major"));
    askForSupportPage();
}

void ServiceLayer::bindTabs() {
    const auto tabs = require("lvtype")->children();
    for (std::size_t place = 0; place < tabs.size(); ++place) {
        bindButton(dynamic_cast<Widget&>(*tabs[place]), [this, place] {
            // A tab past the last point still switches, but records nothing.
            if (place < tabPoints.size()) {
                EventClientTrack::record(tabPoints[place]);
            }
            // Places count from 0 and tabs from 1, so the second button, at place 1, becomes
            // Tab::Chat.
            updateTabSelect(static_cast<Tab>(place + 1));
        });
    }
    updateTabSelect(Tab::Faq);
}

void ServiceLayer::bindQuestions() {
    for (int number = 1; number <= questionCount; ++number) {
        if (Widget* button = questionButton(*this, number)) {
            bindButton(*button, [this, number] {
                EventClientTrack::record(ClientPoint::SERVICE_FQA_INDEX_BTN, number);
                onClickFaq(number);
            });
        }
    }
    onClickFaq(1);
}

void ServiceLayer::close() {
    EventClientTrack::record(ClientPoint::SERVICE_CLOSE_BTN);
    scaleTransitionOut(require("panel_major"));
}

void ServiceLayer::updateTabSelect(Tab tab) {
    int number = 0;
    for (Node* button : require("lvtype")->children()) {
        // The number goes up for each child whether or not it matches, so it stays in step with
        // the order of the buttons.
        markChosen(dynamic_cast<Widget&>(*button), ++number == static_cast<int>(tab));
    }
    // The page opens outside the layer, so the panel that was showing stays, although the mark
    // moves to this tab.
    if (tab == Tab::SupportPage) {
        openSupportPage();
        return;
    }
    // ChatAsLoaded shows the same panel as Chat but skips the fetch, leaving the rows that are
    // there.
    if (tab == Tab::Chat) {
        onRefreshInfo();
    }
    showPanel(tab != Tab::Faq);
}

void ServiceLayer::showPanel(bool chat) {
    require("contentAf")->setVisible(false);
    require("contentFaq")->setVisible(!chat);
    // Looks up "content" among the children of the background, the node that also serves as the
    // chat list's panel.
    require("img_bg")->childByName("content")->setVisible(chat);
}

void ServiceLayer::onClickFaq(int number) {
    for (int each = 1; each <= questionCount; ++each) {
        if (Widget* button = questionButton(*this, each)) {
            markChosen(*button, each == number);
        }
    }
    // The number becomes part of the text key: question 3 shows "service_answer_3".
    setTextKey(*require("txt_faqcontent"), fmt::format("service_answer_{}", number));
}

// The answer may come after the layer is gone, so the handler is wrapped in whileAlive. If the
// reply is missing or its code is not 1, supportUrl_ stays empty and the support tab opens
// nothing.
void ServiceLayer::askForSupportPage() {
    const auto onReply = [this](const std::optional<Json>& reply, const std::optional<std::string>&) {
        if (reply && (*reply)["code"].integer() == 1) {
            supportUrl_ = (*reply)["data"]["url"].text();
            require("contentAf")->setVisible(true);
        }
    };
    appdf::onHttpJsionTable(yl::webApiUrl(), "GET",
                            fmt::format("action=getcustomerinfo&userid={}", loginState().tabAccountInfo.dwGameID),
                            whileAlive(*this, onReply));
}

void ServiceLayer::openSupportPage() {
    if (!supportUrl_) {
        return;
    }
    const bool opened = MultiPlatform::getInstance().openBrowser(fmt::format(
        "{}?ClientType={}&name={}", *supportUrl_, clientConfig().ClientType, loginState().tabAccountInfo.dwGameID));
    EventClientTrack::record(opened ? ClientPoint::SERVICE_AF_BTN_SUCCESS : ClientPoint::SERVICE_AF_BTN_FAILD);
}

// Asks for the first page alone, so the chat shows at most 30 messages. The rows change when the
// reply reaches onNoticeCallBack.
void ServiceLayer::onRefreshInfo() {
    modifyFrame_->onGetShortMessage(1, pageCapacity);
}

void ServiceLayer::onDoCommit() {
    auto* input = require<TextInput>("tf_input");
    if (const auto objection = objectionTo(input->text())) {
        showToast(tr(*objection), toastSeconds);
        return;
    }
    // Stays up until the outcome arrives: onChatResult takes it down, and so does a failure that
    // isChatFailure accepts.
    showPopWait();
    modifyFrame_->onSendKefuChat(input->text(), static_cast<std::uint8_t>(feedbackType_));
    input->setText("");
    // The wait of 30 seconds counts from the sending, not from the reply, so a line that the
    // server refuses starts it too.
    loginState().lastSendKeFuChatTime = wallClock().now();
}

void ServiceLayer::onNoticeCallBack(const ProfileOutcome& outcome) {
    if (const auto* page = std::get_if<ShortMessages>(&outcome)) {
        // A fresh list ends with a new prompt, so the input hides again until a category is picked
        // there.
        require("panel_input")->setVisible(false);
        chat_->show(page->record.turnover);
    } else if (const auto* sent = std::get_if<ChatSent>(&outcome)) {
        onChatResult(sent->record);
    } else if (const auto* result = std::get_if<OperateOutcome>(&outcome)) {
        if (isChatFailure(*result)) {
            dismissPopWait();
            showToast(result->text, toastSeconds);
        }
    } else if (std::holds_alternative<SessionFailed>(outcome)) {
        showToast("MessageLayer" + tr("network_error5"), 1);
    }
}

void ServiceLayer::onChatResult(const CMD_GP_SendKefuChatResult& result) {
    dismissPopWait();
    if (result.lErrorCode != 0) {
        toastServerText(result.szDescribeString);
        return;
    }
    // Reached only for a line the server accepted, so a refused one does not count for today.
    dailyGates().setTodaySendMsg();
    // The sent line is not added by hand: it appears with the reloaded page.
    onRefreshInfo();
}

} // namespace zandrel
