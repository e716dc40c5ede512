/*
 * Shows the game tabs and the rooms of the current game, and takes a chosen room on to add cash, a
 * download wait or entry. The constructor step gathers games and rooms, and the start of the
 * opening transition builds tabs and rows. Later a tab click, a new server type or a changed
 * balance runs updateListView, which copies the matching rooms into rooms_, and then buildRows,
 * which shows them and asks the session for online counts. That order matters, as buildRows reads
 * what updateListView stored.
 */
#include "lobby/rooms/RoomLayer.h"

#include "account/LogonFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/AppContext.h"
#include "foundation/ClientConfig.h"
#include "foundation/GameIcons.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "lobby/plaza/PlazaHost.h"
#include "lobby/plaza/Wallet.h"
#include "lobby/rooms/AssetsNode.h"
#include "lobby/rooms/DownloadBadge.h"
#include "lobby/rooms/GameKinds.h"
#include "lobby/rooms/GamePackages.h"
#include "lobby/rooms/RoomChoice.h"
#include "lobby/rooms/RoomDownloads.h"
#include "lobby/rooms/RoomRows.h"
#include "lobby/rooms/RoomRules.h"
#include "net/SessionManager.h"
#include "platform/EventClientTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "table/privateroom/PriRoom.h"
#include "ui/popups/PrivateIdInputLayer.h"
#include "ui/popups/VideoMarkListLayer.h"

namespace zandrel {
namespace {

/// Short of this teen-patti room's minimum, the player goes to add cash unasked.
constexpr Money smallestTeenPattiBoot = 10;

Money balance(const LoginState& login) {
    return login.tabAccountInfo.lUserScore;
}

std::vector<GameEntry> gamesWithTabs() {
    std::vector<GameEntry> games;
    std::ranges::copy_if(app()._gameList, std::back_inserter(games), [](const GameEntry& game) {
        return isGoldMode() ? game._GameName != "NotOpen" : game._KindID == kinds::rummy;
    });
    return games;
}

/// The user record's own rooms of that game and of the current server type.
std::vector<GameRoom*> listedRooms(LoginState& login, int kindId) {
    // Returns pointers into the lists themselves, so that showOnlineCounts can write the counts
    // into the record. They are for use at once and are not kept.
    const int type = login.nCurGameServerType;
    RoomList& lists = type == yl::GAME_GENRE_PERSONAL ? PriRoom::getInstance().m_tabPriRoomList : login.roomlist;
    std::vector<GameRoom*> listed;
    for (auto& [kind, rooms] : lists) {
        for (GameRoom& room : rooms) {
            // The match type leaves this false for every room, so such a list is empty. The
            // personal type skips this test and the kind test below, and takes the private rooms
            // of all kinds.
            const bool ofType = room.wServerType == type && type != yl::GAME_GENRE_MATCH;
            if (type == yl::GAME_GENRE_PERSONAL || (kind == kindId && ofType)) {
                listed.push_back(&room);
            }
        }
    }
    return listed;
}

// The list keeps copies, so its rows do not depend on rooms inside the record that may be replaced
// while it is open.
std::vector<GameRoom> copiesOf(const std::vector<GameRoom*>& rooms) {
    std::vector<GameRoom> copies;
    for (const GameRoom* room : rooms) {
        copies.push_back(*room);
    }
    return copies;
}

} // namespace

RoomLayer::RoomLayer(PlazaHost& host, PrivateRoomParam param, LoginState& login)
    : TransitionLayer(&host.sceneNode()), host_(host), param_(param), login_(login), kind_(login.nCurGameKind) {}

void RoomLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::RoomLayer, *this);
    panel_ = root->require("panel_stretch");
    tabs_ = root->require<ListView>("listview_game");
    rows_ = root->require<ListView>("listview_room");
    root->require("header")->add<AssetsNode>(host_);
    bindButtons(*root, {{"Button_back", &RoomLayer::exit}});
    if (clientConfig().isOpenFriends) {
        showFriendControls(*root);
    }

    // The games, the current kind and its rooms must be ready before the transition starts,
    // because onTransitionInBegin builds the tabs and rows from them.
    games_ = gamesWithTabs();
    downloads_ = std::make_shared<RoomDownloads>(host_, *this);
    updateListView();
    EventClientTrack::record(ClientPoint::HALL_STOP_TIME);
    session_ = SessionManager::getInstance().createLoginSession<LogonFrame>(
        [this](const LogonOutcome& outcome) { onLogonCallBack(outcome); }, this);

    own(listenUserInfo(yl::VT_MSG_USERWEALTH, [this] {
        // A wealth message that leaves the balance as it was when the rooms were last listed
        // causes no rebuild, which would also scroll the rows again.
        if (balance(login_) != listedForBalance_) {
            updateListView();
            buildRows();
        }
    }));
    registerEventListenr();
    scaleTransitionIn(panel_, defaultOpenSeconds, true);
}

void RoomLayer::onTransitionInBegin() {
    for (const GameEntry& game : games_) {
        addTab(game);
    }
    markCurrentTab();
    // The tag is the kind id that addTab set. A current game without a tab leaves the tabs
    // unscrolled.
    if (const Node* current = tabs_->content().childByTag(kind_)) {
        tabs_->scrollToNode(*current);
    }
    buildRows();
}

void RoomLayer::addTab(const GameEntry& game) {
    const int kind = game._KindID;
    Widget* tab = tabs_->addItem();
    tab->setName(std::to_string(kind) + "_tab");
    tab->setTag(kind);
    tab->require<Sprite>("icon")->setPicture(ExternalFun::getGameIconPathFun(kind).value_or(""));
    tab->require<Label>("txt_name")->setText(gameTitle(game));
    bindButton(*tab->require<Widget>("btnBg"), [this, tab, game] { onTabClicked(*tab, game); });
    // The tab is new even if the download began before this list opened, and progress is shown
    // only where a badge exists.
    if (packageKind(kind) == kinds::teenPatti && tabUpdater().contains(kind)) {
        DownloadBadge::addTo(*tab, kind);
    }
}

void RoomLayer::onTabClicked(Node& tab, const GameEntry& game) {
    // The lottery has its own screen, so the current game and the listed rooms stay as they are.
    if (game._KindID == kinds::lottery) {
        host_.enterLotteryTicket();
        return;
    }
    // Both copies of the kind are set before updateListView, which selects rooms by kind_. The
    // rooms are listed even while the package is still being fetched, since chooseRoom checks the
    // package again.
    kind_ = login_.nCurGameKind = game._KindID;
    processState().teenpattiMode = game.teenpattiMode.value_or(0);
    downloads_->checkDownLoad(tab, game);
    updateListView();
    buildRows();
    markCurrentTab();
}

void RoomLayer::markCurrentTab() {
    for (Node* tab : tabs_->items()) {
        tab->require<Sprite>("bg")->setPicture(tab->tag() == kind_ ? "resource/room/bg_01.png"
                                                                   : "resource/room/bg_02.png");
    }
}

void RoomLayer::updateListView() {
    listedForBalance_ = balance(login_);
    // No game is current after a table has been left.
    if (!isGoldMode() || kind_ == 0) {
        kind_ = login_.nCurGameKind = kinds::rummy;
    }
    rooms_ = copiesOf(listedRooms(login_, kind_));
    host_.setCurKindTableList(rooms_);
}

void RoomLayer::buildRows() {
    // The private tab shows its card of tables in place of rows, also when the list opens on it again.
    if (isPrivateTabShown()) {
        rows_->removeAllItems();
        require("no_rooms")->setVisible(false);
        showInvitePanel(true);
        return;
    }
    // showOnlineCounts repeats this filter to number its cells, so the two must stay alike or
    // counts would land on the wrong rows.
    const std::vector<GameRoom> rooms = removeRepeated(rooms_);
    showRoomRows(*rows_, rooms, balance(login_),
                 {.play = [this](const GameRoom& room) { chooseRoom(room); },
                  .addCash = [this](const GameRoom& room) { DealLackGold(host_, room.lEnterScore); }});
    require("no_rooms")->setVisible(rooms.empty());
    // Crowd games are left unscrolled. For the others the row that suits the balance goes to the
    // top, or row 0 when none matches.
    if (!rooms.empty() && !isCrowdGame(kind_)) {
        scrollRowToTop(*rows_, bestMatch(rooms, balance(login_)).value_or(0));
    }
    // Null once the closing transition has begun, when a rebuild must not ask for counts.
    if (session_) {
        session_->onGetOnline(static_cast<std::uint16_t>(kind_));
    }
}

void RoomLayer::onLogonCallBack(const LogonOutcome& outcome) {
    if (std::holds_alternative<OnlineCounted>(outcome) && !session_->onlineInfo().empty()) {
        showOnlineCounts();
    } else if (const auto* failed = std::get_if<SessionFailed>(&outcome)) {
        toastSessionFailure(failed->text);
    }
}

void RoomLayer::showOnlineCounts() {
    // Looked up at the time of the answer, with the kind and server type now shown. The counts go
    // into the record first and are then copied to rooms_, so a later rebuild starts from them.
    const std::vector<GameRoom*> listed = listedRooms(login_, kind_);
    for (GameRoom* room : listed) {
        applyOnlineCounts(*room, session_->onlineInfo());
    }
    rooms_ = copiesOf(listed);

    const int hour = wallClock().localTime().hour;
    int position = 0;
    for (const GameRoom& room : removeRepeated(rooms_)) {
        // Cells are numbered from 1, so the first room's label is "cell1/txt_player". The position
        // advances even when a label is not found, which keeps later rooms on their own rows.
        if (auto* players = rows_->find<Label>(fmt::format("cell{}/txt_player", ++position))) {
            players->setText(room.dwShowOnlineCount > 0 ? std::to_string(host_.shownPlayerCount(room, hour))
                                                        : tr("room_waiting"));
        }
    }
}

void RoomLayer::chooseRoom(const GameRoom& room) {
    const int kind = room.wKindID;
    const auto game = std::ranges::find(games_, kind, &GameEntry::_KindID);
    // A game that is not among the tabs counts as outdated, as there is no entry to check its
    // package with.
    const bool outdated = game == games_.end() || packageState(*game) != PackageState::Current;
    // Packages of the teen-patti kind go on, because the player can wait for them in a dialog. A
    // low balance is dealt with before that wait.
    if (outdated && packageKind(kind) != kinds::teenPatti) {
        showToast(tr("game_updating"), 2);
    } else if (login_.nCurGameServerType == yl::GAME_GENRE_GOLD && balance(login_) < room.lEnterScore) {
        // Copies the boot instead of keeping the room, since the dialog may be answered after this
        // call has returned and its rows were rebuilt.
        const auto addCash = [&host = host_, boot = room.lCellScore] { DealLackGold(host, boot); };
        if (kind == kinds::teenPatti && room.lCellScore == smallestTeenPattiBoot) {
            addCash();
        } else {
            askToAddCash(host_, room.lEnterScore, addCash);
        }
    } else if (outdated) {
        downloads_->waitForPackage(kind, room.wServerLevel);
    } else {
        enterChosenRoom(host_, kind, room.wServerLevel);
    }
}

// A club's list tells the club's screen by message that it is hidden, while the lobby's list has
// the host refresh the balance.
void RoomLayer::exit() {
    if (param_.clubID) {
        animationRemove();
        sendUserInfo(yl::VT_CULB_PRIROOM_HIDE);
    } else {
        host_.refreshBalance();
        animationRemove();
    }
}

void RoomLayer::onTransitionOutBegin() {
    // Emptying session_ first makes a second call do nothing and stops buildRows from using a
    // session that is being closed. The listener captures this layer, so it is unsubscribed before
    // the layer goes.
    if (const auto session = std::exchange(session_, {})) {
        if (session->isSocketServer()) {
            session->onCloseSocket();
        }
        session->onClean();
        session->unsubscribe();
    }
}

void RoomLayer::onTransitionOutFinish() {
    PriRoom::getInstance().setViewFrame(nullptr);
    // The create layer hangs on the scene and not on this list, so it has to be removed
    // separately.
    host_.sceneNode().removeChildByName(PriRoom::NAME_CREATE_LAYER);
    removeFromParent();
}

void RoomLayer::onButtonClickedEvent(Control control) {
    switch (control) {
    case BT_EXIT: return exit();
    case BT_MARK: return host_.popMark();
    case BT_REGULAR: return listServerType(yl::GAME_GENRE_GOLD);
    case BT_PRICITICE: return listServerType(yl::GAME_GENRE_SCORE);
    case BT_INVITE: return listPrivateRooms();
    case BT_ENTER: host_.open(popups::PrivateIdInputLayer, SECOND_LEVEL); return;
    case BT_CREATR: return showPriCreateLayer(true);
    }
}

void RoomLayer::showFriendControls(Node& root) {
    friendBar_ = root.require("friend_bar");
    friendBar_->setVisible(true);
    invitePanel_ = root.require("panel_invite");
    roomHeader_ = root.require("room_header");
    // The records need the record list, which a later screen brings.
    friendBar_->require("btn_mark")->setVisible(modules().has(popups::VideoMarkListLayer));
    const auto control = [this](Control id) { return [this, id] { onButtonClickedEvent(id); }; };
    bindButtons(root, {{"btn_mark", control(BT_MARK)},
                       {"btn_regular", control(BT_REGULAR)},
                       {"btn_prictice", control(BT_PRICITICE)},
                       {"btn_invite", control(BT_INVITE)},
                       {"btn_enter", control(BT_ENTER)},
                       {"btn_create", control(BT_CREATR)}});
    markServerType();
}

void RoomLayer::markServerType() {
    // There is no bar when the friend features are closed, and then no selection to show.
    if (!friendBar_) {
        return;
    }
    const int type = login_.nCurGameServerType;
    friendBar_->require<Widget>("btn_regular")->setSelected(type == yl::GAME_GENRE_GOLD);
    friendBar_->require<Widget>("btn_prictice")->setSelected(type == yl::GAME_GENRE_SCORE);
    friendBar_->require<Widget>("btn_invite")->setSelected(type == yl::GAME_GENRE_PERSONAL);
}

void RoomLayer::listServerType(int serverType) {
    // Stores the new type and compares the old one in a single step, so pressing the selected
    // button again rebuilds nothing.
    if (std::exchange(login_.nCurGameServerType, serverType) != serverType) {
        showInvitePanel(false);
        markServerType();
        updateListView();
        buildRows();
    }
}

bool RoomLayer::isPrivateTabShown() const {
    return friendBar_ && login_.nCurGameServerType == yl::GAME_GENRE_PERSONAL;
}

// The private tables' card stands where the rows were, so the rows' column header goes with them.
void RoomLayer::showInvitePanel(bool shown) {
    // showFriendControls sets the card and the column header together, so one check covers both
    // pointers.
    if (invitePanel_) {
        invitePanel_->setVisible(shown);
        roomHeader_->setVisible(!shown);
    }
}

void RoomLayer::listPrivateRooms() {
    constexpr int otherKindWithoutPrivateRooms = 90;
    constexpr int privateRoomLevel = 2;
    // Comes before the first change, so a refused game leaves the list, the server type and the
    // selection untouched.
    if (kind_ == kinds::andarBahar || kind_ == otherKindWithoutPrivateRooms) {
        showToast(tr("room_private_none"), 1);
        return;
    }
    PriRoom::getInstance().m_tabPriModeGame.insert(kind_);
    PriRoom::getInstance().m_tabScorePriModeGame.insert(kind_);
    rows_->removeAllItems();
    showInvitePanel(true);
    // Must precede markServerType and updateListView, which both read the type from the record.
    // The latter then takes the rooms from the private room list.
    login_.nCurGameServerType = yl::GAME_GENRE_PERSONAL;
    markServerType();
    login_.nCurRoomLevel = privateRoomLevel;
    host_.updateCurrentGame();
    // The rows stay cleared, because the card stands in their place; only the stored rooms and the
    // host's table list change.
    updateListView();
}

void RoomLayer::showPriCreateLayer(bool forScore) {
    // Shown before the check, so the card appears even when the game does not allow private rooms
    // and the player gets a toast.
    showInvitePanel(true);
    auto& privateRooms = PriRoom::getInstance();
    if (!privateRooms.isCurrentGameOpenPri(kind_)) {
        showToast(tr("room_private_closed"), 1);
        return;
    }
    param_.cbGameMode = forScore;
    if (param_.clubID) {
        privateRooms.m_CurrentClubID = *param_.clubID;
    }
    // The layer is built from param_, so the game mode and the club have to be set first. Without
    // a layer nothing opens; with one, the name is what onTransitionOutFinish removes it by.
    if (const auto layer = privateRooms.getTagLayer(PriRoom::LAYER_CREATEPRIROOME, &host_.sceneNode(), param_)) {
        layer->setName(PriRoom::NAME_CREATE_LAYER);
        host_.showPopup(layer);
    }
}

} // namespace zandrel
