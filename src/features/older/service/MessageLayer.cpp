/*
 * Runs a pop-up with two tabs, a paged list of messages and a feedback box, over one login
 * session. The page is asked for once the pop-up has opened, and its reply replaces rows_, from
 * which the cells are built in the same order, so one index serves for both. Opening an unread
 * message reports it as read, repaints its cell and sets the lobby's dot from the rows held.
 * Feedback goes out over the same session, and the current page is then asked for again.
 */
#include "features/older/service/MessageLayer.h"

#include "account/DailyGates.h"
#include "account/UserParts.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextInput.h"
#include "features/older/service/Messages.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "net/SessionManager.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "protocol/CMD_LogonServer.h"
#include "ui/LobbyHost.h"
#include "ui/QueryInfoDialog.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr double toastSeconds = 2;
constexpr double shortToastSeconds = 1;
constexpr float dialogTextSize = 42;
constexpr Color messageColor{139, 105, 20};
constexpr Color senderColor{88, 214, 141};
constexpr Color ownSenderColor{30, 30, 30};
constexpr Color readColor{225, 225, 225};
constexpr Color tabColor{219, 192, 139};
constexpr Color selectedTabColor{155, 94, 11};

// The first two fields are names of nodes to look up, the last two are picture paths.
struct TabLook {
    const char* button;
    const char* page;
    const char* icon;
    const char* selectedIcon;
};

// The entries stand in the order of MessageLayer::Tab, which lookOf relies on.
constexpr std::array<TabLook, 2> tabLooks{{
    {"btn_message", "node_message", "option/option_show01.png", "option/option_show01_s.png"},
    {"btn_feedback", "node_feedback", "option/option_show02.png", "option/option_show02_s.png"},
}};

// Tab counts from 1 and the array from 0, so Feedback, which is 2, takes entry 1. A value outside
// the enum makes `at` throw.
const TabLook& lookOf(MessageLayer::Tab tab) {
    return tabLooks.at(static_cast<std::size_t>(tab) - 1);
}

// This colours the sender label too, so a sender colour of its own has to be set afterwards.
void paint(Widget& cell, Color color) {
    for (const char* name : {"txt_content", "txt_sender", "txt_date"}) {
        cell.require<Label>(name)->setTextColor(color);
    }
}

} // namespace

void MessageLayer::ctor() {
    auto* root = ExternalFun::loadRootCSB(yl::csbName::MessageNoticeLayer, *this);
    session_ = SessionManager::getInstance().createLoginSession<ModifyFrame>(
        std::bind_front(&MessageLayer::onNoticeCallBack, this), this);
    session_->claimReplies({SUB_GP_NET_GETSHORTMESSAGE_RESULT, SUB_GP_KEFU_CHAT_RESULT});

    auto* panel = root->require("panel_major");
    bindButtons(*panel, {{"btn_close", &MessageLayer::close},
                         {"btn_upPage", [this] { turnPage(-1); }},
                         {"btn_downPage", [this] { turnPage(1); }},
                         {"btn_commit", &MessageLayer::onDoCommit}});
    for (const Tab tab : {Tab::Messages, Tab::Feedback}) {
        // A tab is chosen as soon as it is touched.
        panel->require<Widget>(lookOf(tab).button)->onTouch([this, tab](TouchPhase phase) {
            if (phase == TouchPhase::Began) {
                selectPage(tab);
            }
        });
    }
    list_ = panel->require<ListView>("content");
    list_->setScrollBarEnabled(false);
    list_->setBounceEnabled(false);
    // The field kept is the one replaceEditBox returns, not the node that was in the layout. Its
    // limit is the same constant that feedbackObjection checks when the text is sent.
    feedback_ = ExternalFun::replaceEditBox(*panel->require<TextInput>("edit_code"),
                                            {.maxLen = static_cast<std::size_t>(messages::longestFeedback)});
    // Both tabs are drawn unselected first, because selectPage resets the look of the previously
    // selected tab and at opening there is none.
    showTabLook(Tab::Messages, false);
    showTabLook(Tab::Feedback, false);
    // The feedback box shows first. onPage moves to the messages when a page with rows arrives, so
    // a player without messages stays here.
    selectPage(Tab::Feedback);
    updateLanguage();
    open(panel);
}

void MessageLayer::onTransitionInFinish() {
    // Asking here and not in ctor keeps the list from being built while the pop-up is still moving
    // in.
    requestPage();
}

// Tabs and pages

void MessageLayer::selectPage(Tab tab) {
    // A second touch on the current tab changes nothing. selected_ is empty at first, so the first
    // call always goes through.
    if (selected_ == tab) {
        return;
    }
    if (selected_) {
        showTabLook(*selected_, false);
    }
    selected_ = tab;
    showTabLook(tab, true);
    for (const TabLook& look : tabLooks) {
        require(look.page)->setVisible(false);
    }
    require(lookOf(tab).page)->setVisible(true);
}

void MessageLayer::showTabLook(Tab tab, bool selected) {
    const TabLook& look = lookOf(tab);
    auto* button = require<Widget>(look.button);
    button->setImage(selected ? "option/option_tile_01.png" : "option/option_tile_02.png");
    button->require<Sprite>("spr_show")->setPicture(selected ? look.selectedIcon : look.icon);
    button->require<Label>("text_show")->setTextColor(selected ? selectedTabColor : tabColor);
}

void MessageLayer::requestPage() {
    session_->onGetShortMessage(currentPage_, messages::pageSize);
}

void MessageLayer::turnPage(int step) {
    const int page = currentPage_ + step;
    // Pages run from 1 to pageCount_. On page 2 of 3 a step of 1 gives 3 and a further one is
    // refused. Before the first reply pageCount_ is 0, so neither arrow does anything.
    if (step < 0 ? currentPage_ <= 1 : currentPage_ >= pageCount_) {
        return;
    }
    currentPage_ = page;
    requestPage();
}

// Replies

void MessageLayer::onNoticeCallBack(const ProfileOutcome& outcome) {
    if (const auto* page = std::get_if<ShortMessages>(&outcome)) {
        onPage(page->record);
    } else if (const auto* sent = std::get_if<ChatSent>(&outcome)) {
        onChatResult(sent->record);
    } else if (const auto* result = std::get_if<OperateOutcome>(&outcome)) {
        // An operate outcome names the request it answers. A failure is shown when that request is
        // one of the three this screen sends and the server gave a text; a success of this kind
        // stays silent.
        const int request = result->nMessageID;
        const bool ours = request == SUB_GP_NET_GETSHORTMESSAGE || request == SUB_GP_NET_UPDATESHORTMESSAGE ||
                          request == SUB_GP_KEFU_CHAT;
        if (ours && !result->succeeded && !result->text.empty()) {
            showToast(result->text, toastSeconds);
        }
    } else if (std::holds_alternative<SessionFailed>(outcome)) {
        showToast("MessageLayer" + tr("network_error5"), shortToastSeconds);
    }
}

void MessageLayer::onPage(const CMD_GP_GetShortMessageResult& page) {
    // Counted from all the messages, not from those on this page: 23 messages make 3 pages.
    pageCount_ = messages::pageCount(page.dwTotalNum);
    rows_.clear();
    // The smaller of the announced count and the records present, so a reply that announces too
    // many is not read past its end.
    const auto count = std::min<std::size_t>(page.nResultNum, page.turnover.size());
    for (std::size_t index = 0; index < count; ++index) {
        rows_.push_back({page.turnover[index], static_cast<int>(index) + 1});
    }
    require<Label>("txt_pageInfo")->setText(fmt::format("{}/{}", currentPage_, pageCount_));
    // With no messages at all, the pager and the notice keep the state they had.
    if (pageCount_ > 0) {
        for (const char* name : {"txt_pageInfo", "btn_upPage", "btn_downPage"}) {
            require(name)->setVisible(true);
        }
        require("spr_notip")->setVisible(false);
    }
    // The cells are added in the order of rows_. openMessage depends on this when it finds a cell
    // by the index of its row.
    list_->removeAllItems();
    for (std::size_t index = 0; index < rows_.size(); ++index) {
        addRow(index);
    }
    // An empty page leaves the player on the tab that is open.
    if (!rows_.empty()) {
        selectPage(Tab::Messages);
    }
}

void MessageLayer::onChatResult(const CMD_GP_SendKefuChatResult& result) {
    // Ends the wait that onDoCommit began, whether the message was accepted or not.
    dismissPopWait();
    if (result.lErrorCode == 0) {
        showToast(tr("submit successful!"), shortToastSeconds);
        dailyGates().setTodaySendMsg();
    } else if (!result.szDescribeString.empty()) {
        showToast(ExternalFun::getGameLanguage(result.szDescribeString), toastSeconds);
    }
}

// Rows

void MessageLayer::addRow(std::size_t index) {
    const Row& row = rows_[index];
    Widget& cell = *list_->addItem();
    cell.setName(fmt::format("cell{}", row.position));
    // Rows 1, 3, 5 and so on get the other background, which stripes the list.
    if (row.position % 2 == 1) {
        cell.setImage("public/ucenter_sp_turnoveritemcell.png");
    }
    // A message the player sent counts as read here, since any value other than unread takes the
    // second icon.
    cell.require<Sprite>("img_icon")
        ->setPicture(row.message.cbRead == messages::unread ? "option/option_show04.png" : "option/option_show05.png");
    cell.require<Label>("txt_content")->setText(messages::rowText(row.message));
    auto* sender = cell.require<Label>("txt_sender");
    sender->setText(tr(messages::senderKey(row.message)));
    const SYSTEMTIME& date = row.message.lastPostDate;
    cell.require<Label>("txt_date")->setText(fmt::format("{:04}-{:02}-{:02}", date.wYear, date.wMonth, date.wDay));
    paint(cell, messageColor);
    // This must follow paint, which would overwrite the sender's colour.
    sender->setTextColor(row.message.cbRead == messages::playersOwn ? ownSenderColor : senderColor);
    // The handler keeps the index and not a reference to the row, because the next page rebuilds
    // rows_ and would leave such a reference dangling.
    bindButton(*cell.require<Widget>("check_mail"), [this, index] { openMessage(index); });
}

void MessageLayer::openMessage(std::size_t index) {
    Row& row = rows_.at(index);
    // Messages already read and the player's own send no report when opened.
    if (row.message.cbRead == messages::unread) {
        session_->onReadShortMessage(row.message.nReplyID);
        // The row is marked without waiting for an answer, so opening it again sends nothing more
        // and freshMainDot below already counts it as read.
        row.message.cbRead = messages::read;
        if (auto* cell = list_->item(index); cell) {
            markRowRead(dynamic_cast<Widget&>(*cell));
        }
        freshMainDot();
    }
    const auto dialog =
        zandrel::create<QueryInfoDialog>(std::string(), nullptr, QueryInfoDialog::QUERY_SURE, dialogTextSize);
    dialog->setName("message_dialog");
    dialog->initMessageStyle(row.message.szSrcContent, row.message.szContent);
    // Within the lobby the dialog becomes a layer of the lobby's own; elsewhere it hangs on this
    // pop-up.
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->addPopLayer(dialog);
    } else {
        addChild(dialog);
    }
}

void MessageLayer::markRowRead(Widget& cell) {
    cell.setImage("public/mark_sp_Listbg.png");
    cell.require<Sprite>("img_icon")->setPicture("option/option_show05.png");
    paint(cell, readColor);
}

void MessageLayer::freshMainDot() {
    // The dot depends on the rows of the page held: one unread among ten keeps it, none removes
    // it.
    const bool anyUnread =
        std::ranges::any_of(rows_, [](const Row& row) { return row.message.cbRead == messages::unread; });
    if (anyUnread) {
        sendUserInfo(yl::NOTICE_ADD_MESSAGE_DOT);
    } else {
        sendUserInfo(yl::NOTICE_REMOVE_MESSAGE_DOT);
    }
}

// Feedback

void MessageLayer::onDoCommit() {
    const std::string text = feedback_->text();
    // Text that is refused stays in the box, so the player can correct it.
    if (const auto objection = messages::feedbackObjection(text)) {
        showToast(tr(*objection), toastSeconds);
        return;
    }
    // onChatResult takes this wait away when the answer comes.
    showPopWait();
    session_->onSendKefuChat(text);
    selectPage(Tab::Messages);
    requestPage();
    // The box is emptied once the text has been handed to the session, before its answer is known.
    feedback_->setText("");
}

} // namespace zandrel
