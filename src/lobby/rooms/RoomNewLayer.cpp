/*
 * Builds the table of rooms for the current game and keeps its player counts up to date. The
 * constructor step only selects and orders the rooms for the current balance; the rows are made
 * once the entry transition has finished, and then a login session may be asked for online counts.
 * Its answer is written into the stored rooms first and from there into the rows, which are found
 * again by name: "cell" and a number that starts at 1. Closing gives up the session before the
 * exit transition starts, and the end of that transition removes the layer.
 */
#include "lobby/rooms/RoomNewLayer.h"

#include "account/RoomLookup.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Clock.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Texts.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/Notify.h"
#include "net/SessionManager.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "table/privateroom/PriRoom.h"
#include "ui/RoomHost.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* layoutName = "plaza/RoomNewLayer.csb";
constexpr std::int64_t countInterval = 60;
constexpr double refusalSeconds = 2;
constexpr Color refusalColor{255, 0, 0};

Money balance(const LoginState& login) {
    return login.tabAccountInfo.lUserScore;
}

// The cast comes before the addition, so the sum is formed in 64 bits and not in the counts' own
// type.
std::int64_t playersOf(const GameRoom& room) {
    return static_cast<std::int64_t>(room.dwOnLineCount) + room.dwAndroidCount;
}

std::string stakeText(const GameRoom& room, Money amount) {
    return room.wServerType == yl::GAME_GENRE_GOLD ? rupeeText(amount) : ExternalFun::formatIndiaScoreText(amount);
}

} // namespace

bool fitsRoom(const GameRoom& room, Money balance) {
    // The room record of this build carries no greatest entry amount, which counts as none.
    constexpr Money greatestEntry = 0;
    // While greatestEntry is 0 the second test holds for any balance, so the lower bound alone
    // decides. It is inclusive: with lEnterScore 500, a balance of 500 fits and 499 does not.
    return balance >= room.lEnterScore && (greatestEntry == 0 || balance <= greatestEntry);
}

// Splits the rooms in one pass and then joins the two parts, so the given order survives within
// each. With a balance of 200, rooms with entry amounts 100, 1000 and 50 come out as 100, 50,
// 1000.
RoomSelection selectRooms(std::span<const GameRoom> rooms, int serverType, Money balance) {
    RoomSelection selection;
    std::vector<GameRoom> others;
    for (const GameRoom& room : rooms) {
        // Personal and match rooms are left out even when `serverType` names their own type, so
        // for those two types the selection is empty.
        if (room.wServerType == yl::GAME_GENRE_PERSONAL || room.wServerType == yl::GAME_GENRE_MATCH ||
            room.wServerType != serverType) {
            continue;
        }
        // Counted before the fit is looked at, so the total includes players in rooms that this
        // balance cannot enter.
        selection.online += playersOf(room);
        (fitsRoom(room, balance) ? selection.rooms : others).push_back(room);
    }
    std::ranges::move(others, std::back_inserter(selection.rooms));
    return selection;
}

RoomNewLayer::RoomNewLayer(Node* scene, PrivateRoomParam param, int level, LoginState& login)
    : TransitionLayer(scene, level), m_param(param), login_(login) {}

void RoomNewLayer::ctor() {
    // The callback captures `this`. close() unsubscribes the session before the exit transition,
    // so the layer is still there whenever an outcome is delivered.
    _logonFrame = SessionManager::getInstance().createLoginSession<LogonFrame>(
        [this](const LogonOutcome& outcome) { onLogonCallBack(outcome); }, this);
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("panel_major");
    list_ = panel_->require<ListView>("listview_game");
    textOnline = panel_->require("text_online");
    bindButtons(*panel_, {{"Button_back", &RoomNewLayer::exit}});

    // Must come before updateListView(), which filters by this type. `login_` is a reference to
    // the shared record, so the choice remains in force after the layer has closed.
    login_.nCurGameServerType = yl::GAME_GENRE_GOLD;
    updateListView();

    auto* titles = panel_->require("panel_title");
    const std::array<const char*, 5> heads{"Name", "Max Player", "Boot", "Min Entry", "Active Players"};
    // The layout numbers its titles from 1, so index 0 fills text_show_01 and index 4 fills
    // text_show_05.
    for (std::size_t index = 0; index < heads.size(); ++index) {
        setTextKey(*titles->require(fmt::format("text_show_0{}", index + 1)), heads[index]);
    }
    setTextKey(*panel_->require("online_row/text_show_01"), "Online:");
    // A wealth notice rebuilds the table only if the balance differs from the one used for the
    // last selection. A change can move rooms between the two parts of the order, so the selection
    // and the rows are both made again.
    own(listenUserInfo(yl::VT_MSG_USERWEALTH, [this] {
        if (balance(login_) != lGetUserScore) {
            updateListView();
            fillRows();
        }
    }));
    registerEventListenr();
    scaleTransitionIn(panel_);
}

void RoomNewLayer::updateListView() {
    // Saved first, because the selection below, the enter buttons in createRoomCell() and the
    // wealth listener must all judge by the same balance.
    lGetUserScore = balance(login_);
    const auto selection =
        selectRooms(roomLookup().roomsOf(login_.nCurGameKind), login_.nCurGameServerType, lGetUserScore);
    // These are copies of the rooms. Counts that onOnlineCounts() writes into them stay within
    // this layer and last until the next selection.
    m_tabList = selection.rooms;
    m_nListCount = m_tabList.size();
    setText(*textOnline, std::to_string(selection.online));
}

void RoomNewLayer::onTransitionInFinish() {
    // The rows come before the request, because its answer is written into them by name.
    fillRows();
    const auto now = wallClock().now();
    // m_refreshTime starts at 0, so the first finished entry asks. After a request at time 1000,
    // an entry at 1060 does not ask again and one at 1061 does.
    if (now - m_refreshTime > countInterval) {
        m_refreshTime = now;
        // The answer arrives in onLogonCallBack() as OnlineCounted.
        _logonFrame->onGetOnline(static_cast<std::uint16_t>(login_.nCurGameKind));
    }
}

void RoomNewLayer::fillRows() {
    list_->removeAllItems();
    for (std::size_t index = 0; index < m_tabList.size(); ++index) {
        createRoomCell(m_tabList[index], index + 1);
    }
}

void RoomNewLayer::createRoomCell(const GameRoom& room, std::size_t index) {
    Widget* row = list_->addItem();
    // onOnlineCounts() looks the row up by this name, so the format and the count from 1 must stay
    // the same in both places.
    row->setName(fmt::format("cell{}", index));
    // Gives the even rows the selected look, so that the rows alternate; it does not mark a
    // choice.
    row->setSelected(index % 2 == 0);
    const bool gold = room.wServerType == yl::GAME_GENRE_GOLD;
    setTextKey(*row->require("txt_type"), gold ? "cash" : "practice");
    // The source carries the count by value, because `room` refers into m_tabList, which the next
    // selection replaces.
    setTextSource(*row->require("txt_players"),
                  [count = room.dwSetPlayerCount] { return fmt::format("{} {}", count, tr("Player")); });
    setText(*row->require("txt_boot"), stakeText(room, room.lCellScore));
    setText(*row->require("txt_entry"), stakeText(room, room.lEnterScore));
    setText(*row->require("onlineCount"), std::to_string(playersOf(room)));
    auto* enter = row->require<Button>("btn_enter");
    enter->setTag(room.wServerLevel);
    // Only gold rooms are held to their range; a practice room can be entered with any balance.
    enter->setEnabled(!gold || fitsRoom(room, lGetUserScore));
    bindButton(*enter, [this, level = room.wServerLevel] { onItemButtonClickedEvent(level); });
}

// Does nothing without a level, or when the scene is not a RoomHost.
void RoomNewLayer::onItemButtonClickedEvent(std::optional<int> level) {
    if (!level) {
        return;
    }
    if (auto* host = sceneAs<RoomHost>()) {
        host->logonRoomByServerLevel(*level);
    }
}

// A failure without text passes silently, as does any outcome other than these two.
void RoomNewLayer::onLogonCallBack(const LogonOutcome& outcome) {
    if (std::holds_alternative<OnlineCounted>(outcome)) {
        onOnlineCounts();
    } else if (const auto* failed = std::get_if<SessionFailed>(&outcome); failed && !failed->text.empty()) {
        showToast(failed->text, refusalSeconds, refusalColor);
    }
}

void RoomNewLayer::onOnlineCounts() {
    const auto& counts = _logonFrame->onlineInfo();
    // An empty answer leaves the earlier counts standing instead of setting them all to zero.
    if (counts.empty()) {
        return;
    }
    for (std::size_t index = 0; index < m_nListCount && index < m_tabList.size(); ++index) {
        GameRoom& room = m_tabList[index];
        // Zeroed before the search, so a room that the answer does not mention shows 0. An entry
        // must match in both level and type, and if several do, the last one wins.
        room.dwOnLineCount = 0;
        room.dwAndroidCount = 0;
        for (const OnlineInfo& count : counts) {
            if (count.wServerLevel == room.wServerLevel && count.wServerType == room.wServerType) {
                room.dwOnLineCount = count.dwOnlineCount;
                room.dwAndroidCount = count.dwAndroidCount;
            }
        }
    }
    std::int64_t total = 0;
    for (std::size_t index = 0; index < m_tabList.size(); ++index) {
        // Only rooms that have a row add to the total, so the figure above the table is the sum of
        // the figures shown in it.
        if (auto* row = list_->find(fmt::format("cell{}", index + 1))) {
            setText(*row->require("onlineCount"), std::to_string(playersOf(m_tabList[index])));
            total += playersOf(m_tabList[index]);
        }
    }
    setText(*textOnline, std::to_string(total));
}

void RoomNewLayer::exit() {
    // Noted before close(), so no member is read after it. The club notice belongs to the back
    // button: animationRemove() calls close() directly and sends none.
    const bool club = m_param.clubID.has_value();
    close();
    if (club) {
        sendUserInfo(yl::VT_CULB_PRIROOM_HIDE);
    }
}

void RoomNewLayer::close() {
    // Emptying the member first means that a second close() finds no session to shut down. The
    // local pointer keeps the session alive through the steps below.
    if (const auto session = std::exchange(_logonFrame, {})) {
        if (session->isSocketServer()) {
            session->onCloseSocket();
        }
        session->onClean();
        session->unsubscribe();
    }
    scaleTransitionOut(panel_);
}

// Runs when the exit transition is over. Removal comes last, and no member is touched after it.
void RoomNewLayer::onTransitionOutFinish() {
    PriRoom::getInstance().setViewFrame(nullptr);
    sendHideEvent();
    finishRemoval();
}

} // namespace zandrel
