/*
 * Draws the friends, the requests and the chat from what `friendMgr()` holds, and hands the
 * player's clicks and lines back to it. `ctor` finds the widgets, registers the layer as the
 * manager's view and fills it once; after that the manager calls the overridden refresh methods as
 * messages arrive. Each refresh empties its list and builds the rows again, so nothing may be kept
 * in a row. The layer itself remembers just the open tab and the chosen friend, and both must be
 * set before a refresh that depends on them.
 */
#include "features/friends/FriendLayer.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Language.h"
#include "foundation/Text.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"

namespace zandrel {

namespace {

constexpr double notSentToastSeconds = 3;

std::uint32_t playerId() {
    return loginState().tabAccountInfo.dwUserID;
}

/// What the screen says of the link, or none while it serves.
std::optional<std::string> linkText() {
    // The state of the link comes before that of the list: a link that timed out with an
    // unreadable list gives "friends_link_timed_out". Only `Online` leaves the switch and reaches
    // the check below.
    switch (friendMgr().linkState()) {
    case FriendLink::Off: return "friends_link_off";
    case FriendLink::Connecting: return "friends_connecting";
    case FriendLink::TimedOut: return "friends_link_timed_out";
    case FriendLink::Unreachable: return "friends_link_unreachable";
    case FriendLink::Refused: return "friends_link_refused";
    case FriendLink::Online: break;
    }
    if (friendMgr().isFriendListUnreadable()) {
        return "friends_list_unreadable";
    }
    return std::nullopt;
}

// Searches depth first, a child before what lies inside it, and gives null when there is no label
// at any depth.
Label* firstLabel(const Node& node) {
    for (Node* child : node.children()) {
        if (auto* label = dynamic_cast<Label*>(child)) {
            return label;
        }
        if (Label* inside = firstLabel(*child)) {
            return inside;
        }
    }
    return nullptr;
}

} // namespace

// The widgets are found before the layer registers as the view, because every refresh uses them
// without a null check. The panel opens last, already filled.
void FriendLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew("friend/FriendLayer.csb", *this);
    friends_ = root->require<ListView>("lv_friends");
    requests_ = root->require<ListView>("lv_requests");
    chat_ = root->require<ListView>("lv_chat");
    input_ = root->require<TextInput>("input_chat");
    bindButtons(*root, {{"btn_close", [this] { close(); }},
                        {"tab_friends", [this] { showTab(false); }},
                        {"tab_requests", [this] { showTab(true); }},
                        {"btn_send", [this] { send(); }}});
    // Return sends the line, so the keyboard stays up for the next one.
    input_->setKeepsKeyboardOnReturn(true);
    input_->onEvent([this](InputEvent event) {
        if (event == InputEvent::Return) {
            send();
        }
    });
    // The same object is passed twice: as the node whose life the manager watches, and as the
    // interface that it calls.
    friendMgr().setViewLayer(this, this);
    refreshFriendList();
    updateNotifyList();
    showChat();
    open(root->require("panel_major"));
}

void FriendLayer::onExit() {
    // Leaves the manager without a view before the base class takes the layer down, so no later
    // message refreshes a closed screen.
    friendMgr().setViewLayer(nullptr, nullptr);
    PopupLayer::onExit();
}

void FriendLayer::showTab(bool requests) {
    showingRequests_ = requests;
    find<Widget>("tab_friends")->setSelected(!requests);
    find<Widget>("tab_requests")->setSelected(requests);
    friends_->setVisible(!requests);
    requests_->setVisible(requests);
    // Both lists are refreshed, the hidden one too, because the "nothing here" nodes of each
    // depend on `showingRequests_`, set above.
    refreshFriendList();
    updateNotifyList();
}

void FriendLayer::refreshFriendList() {
    friends_->removeAllItems();
    const auto& list = friendMgr().getFriendList();
    for (const auto& one : list) {
        auto* row = friends_->addItem();
        const bool online = one.cbMainStatus == FRIEND_US_ONLINE;
        row->require<Label>("txt_name")->setText(one.szNickName);
        row->require<Label>("txt_state")->setText(tr(online ? "friends_online" : "friends_offline"));
        row->require("img_online")->setVisible(online);
        row->require("img_offline")->setVisible(!online);
        // An empty `peer_` equals no id, so no row is marked until a friend is chosen.
        row->require("img_chosen")->setVisible(peer_ == one.dwUserID);
        // The id is copied into the handler; `one` belongs to the manager's list, which may be
        // sorted or shortened before the click.
        row->onClick([this, id = one.dwUserID] { choose(id); });
    }
    refreshLink();
}

void FriendLayer::refreshLink() {
    // An empty list says why in its place; a list that is shown keeps a line above it.
    const auto problem = linkText();
    const bool empty = friendMgr().getFriendList().empty();
    auto* emptyProblem = require("link_problem");
    if (problem) {
        firstLabel(*emptyProblem)->setText(tr(*problem));
        require<Label>("txt_link")->setText(tr(*problem));
    }
    // At most one of the three nodes shows, and none on the requests tab. With no friends and a
    // refused link it is `link_problem`; with three friends and the same link, `txt_link`; with no
    // friends and a serving link, `no_friends`.
    require("no_friends")->setVisible(!showingRequests_ && empty && !problem);
    emptyProblem->setVisible(!showingRequests_ && empty && problem.has_value());
    require("txt_link")->setVisible(!showingRequests_ && !empty && problem.has_value());
}

// One friend's change redraws the whole list, so neither argument is needed.
void FriendLayer::refreshFriendState(const tagClientFriendInfo&, bool) {
    refreshFriendList();
}

void FriendLayer::updateNotifyList() {
    requests_->removeAllItems();
    const auto unread = friendMgr().getUnReadNotify();
    for (const Json& notice : unread) {
        auto* row = requests_->addItem();
        // The type decides the shape of `notify`: an application carries an object with the
        // nickname and the requester's id, any other notice a bare text. Reading one as the other
        // would give an empty line.
        const bool request = notice["notifyType"].integer() == static_cast<int>(FriendNotifyType::Apply);
        const std::string text = request ? ExternalFun::replaceAll(tr("friends_asks"), "%s",
                                                                   notice["notify"]["szNickName"].text().value_or(""))
                                         : notice["notify"].text().value_or("");
        row->require<Label>("txt_notice")->setText(text);
        auto* refuse = row->require<Widget>("btn_refuse");
        auto* accept = row->require<Widget>("btn_accept");
        refuse->setVisible(request);
        if (request) {
            // Each handler keeps its own copy of the notice, since `unread` ends with this method.
            refuse->onClick([this, notice] { answer(notice, false); });
            accept->onClick([this, notice] { answer(notice, true); });
        } else {
            // An answer needs only to be seen.
            accept->onClick([this, notice] {
                friendMgr().markFriendNotifyRead(notice["notifyId"].integer().value_or(0));
                updateNotifyList();
            });
        }
    }
    // The red dot shows on either tab while something is unread; the empty text belongs to the
    // requests tab alone.
    find("red_pot")->setVisible(!unread.empty());
    find("no_requests")->setVisible(showingRequests_ && unread.empty());
}

void FriendLayer::answer(const Json& notice, bool accepted) {
    const auto requester = static_cast<std::uint32_t>(notice["notify"]["dwRequestID"].integer().value_or(0));
    if (!friendMgr().sendRespondFriend({.dwUserID = playerId(), .dwRequestID = requester, .bAccepted = accepted},
                                       notice["notifyId"].integer().value_or(0))) {
        showToast(tr("friends_answer_not_sent"), notSentToastSeconds);
    }
    // Read again whether or not the answer went out: the rows follow what the manager still counts
    // as unread.
    updateNotifyList();
}

void FriendLayer::choose(std::uint32_t friendId) {
    // Set first, as the list marks the row by it and the chat is looked up by it.
    peer_ = friendId;
    refreshFriendList();
    showChat();
}

// The record is not looked at: the chosen friend's chat is drawn again whoever wrote, and a line
// from someone else does not switch the chat.
void FriendLayer::messageNotify(const std::optional<Json>&) {
    showChat();
}

void FriendLayer::showChat() {
    chat_->removeAllItems();
    // Looked up at every call, because the chosen friend may have been deleted since. The chat
    // then empties and its input hides, though `peer_` keeps the id.
    const tagClientFriendInfo* chosen = peer_ ? friendMgr().getFriendByID(*peer_) : nullptr;
    find<Label>("txt_peer")->setText(chosen ? chosen->szNickName : "");
    find("no_chat")->setVisible(!chosen);
    input_->setVisible(chosen != nullptr);
    find("btn_send")->setVisible(chosen != nullptr);
    if (!chosen) {
        return;
    }
    for (const Json& line : friendMgr().getUserRecordMsg(*peer_)) {
        // Image lines are left out; a line without the field counts as text.
        if (line["bImage"].boolean().value_or(false)) {
            continue;
        }
        auto* row = chat_->addItem();
        // A record without a sender equals no id and so appears as theirs.
        const bool mine = line["dwSenderID"].integer() == playerId();
        auto* bubble = row->require(mine ? "mine" : "theirs");
        row->require(mine ? "theirs" : "mine")->setVisible(false);
        bubble->require<Label>("txt_line")->setText(line["szMessageContent"].text().value_or(""));
    }
    chat_->scrollToEnd();
}

void FriendLayer::send() {
    const std::string text = input_->text();
    if (!peer_ || text.empty()) {
        return;
    }
    if (friendMgr().sendMessageFriend(
            {.dwSenderID = playerId(), .dwTargetUserID = *peer_, .dwFontColor = 0xFFFFFF, .szMessageContent = text})) {
        input_->setText("");
    } else {
        // The typed line stays, to be sent again.
        showToast(tr("friends_line_not_sent"), notSentToastSeconds);
    }
    showChat();
}

} // namespace zandrel
