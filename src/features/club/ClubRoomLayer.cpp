/*
 * Shows one club and keeps its header, switcher and table list in step with the server. Requests
 * go out through clubFrame(), each after claimView(), and answers return to onClubOutcome(), while
 * changes pushed by the server or made in the game picker arrive in onClubNotice(). shownClub_
 * ties the parts together: the header, the highlighted row, the red dot and the requests for
 * tables use it, and it moves to another club only after a successful entry. Creating a table or
 * editing a play configuration first passes enterGameFor(), which sets the current game that the
 * opened panels rely on.
 */
#include "features/club/ClubRoomLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Template.h"
#include "features/club/ClubApplyMsgLayer.h"
#include "features/club/ClubDetailLayer.h"
#include "features/club/ClubDiamond.h"
#include "features/club/ClubGameSelectLayer.h"
#include "features/club/ClubInfoLayer.h"
#include "features/club/ClubMemberLayer.h"
#include "features/club/ClubRecordLayer.h"
#include "features/club/ClubRoomCreateLayer.h"
#include "features/club/ClubTableInfoLayer.h"
#include "foundation/AppContext.h"
#include "foundation/ClientConfig.h"
#include "foundation/Notify.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "table/privateroom/PriFrame.h"
#include "table/privateroom/PriRoom.h"
#include "ui/QueryDialog.h"

#include "foundation/ResourceNames.h"
#include "ui/popups/ClubRoomCreateLayer.h"
#include "update/Version.h"

#include <charconv>

#include <fmt/format.h>

namespace zandrel {
namespace club {
namespace {

/// A rule text wider than this puts the row's rules in one column.
constexpr float ruleColumnWidth = 130;
// A single wide text lowers the number of rules shown from four to three, because it forces the
// row into one column.
constexpr std::size_t rulesInOneColumn = 3;
constexpr std::size_t rulesInTwoColumns = 4;
} // namespace

// Absent rules and an empty list are different cases: the first yields the plain text, the second
// an area with no texts at all.
RuleArea layRules(const std::optional<std::vector<std::string>>& rules,
                  const std::function<float(const std::string&)>& widthOf) {
    if (!rules) {
        return {.shown = {plainRule}};
    }
    // A lone rule is never measured, so oneColumn stays false even for a wide one; drawTable()
    // picks one column from the count instead.
    if (rules->size() <= 1) {
        return {.shown = *rules};
    }
    RuleArea area;
    // The comparison is strict: a text exactly 130 wide still allows two columns.
    area.oneColumn =
        std::ranges::any_of(*rules, [&](const std::string& rule) { return widthOf(rule) > ruleColumnWidth; });
    // Five narrow rules give two columns, four texts shown and showsDetails set. Four rules of
    // which one measures 131 give one column, three texts shown and showsDetails set as well.
    const std::size_t room = area.oneColumn ? rulesInOneColumn : rulesInTwoColumns;
    // The smaller of room and size keeps the end iterator inside the list when there are fewer
    // rules than places.
    area.shown.assign(rules->begin(), rules->begin() + static_cast<std::ptrdiff_t>(std::min(room, rules->size())));
    area.showsDetails = rules->size() > room;
    return area;
}

// Inserting at the front reverses the joined clubs, while appending keeps the owned ones in order.
// For joined A, own B, joined C, own D the list grows as A; A B; C A B; C A B D.
std::vector<tagIMGroupProperty> switcherOrder(const std::vector<tagIMGroupProperty>& clubs) {
    std::vector<tagIMGroupProperty> order;
    for (const tagIMGroupProperty& club : clubs) {
        if (isOwner(club)) {
            order.push_back(club);
        } else {
            order.insert(order.begin(), club);
        }
    }
    return order;
}

} // namespace club

namespace {

/// The name of a table's game, from the lobby's game list.
std::string gameName(std::uint32_t kindId) {
    // A game that is not in the list, or is listed without a name, is shown by its kind number, so
    // the row never has an empty title.
    const GameEntry* game = app().findGame(static_cast<int>(kindId));
    return game && !game->_GameName.empty() ? game->_GameName : fmt::format("{}", kindId);
}

} // namespace

ClubRoomLayer::ClubRoomLayer(Node* scene, int level, LoginState& login) : ClubPopup(scene, level), login_(login) {}

void ClubRoomLayer::ctor() {
    setName("ClubRoomLayer");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::ClubGameListLayer, *this);
    clubs_ = root->require<ListView>("list_club");
    rooms_ = root->require<ListView>("list_room");
    // Wraps a control id as a touch handler. btn_create and btn_quickcreate share BTN_CREATE and
    // therefore take the same path.
    const auto control = [this](Control id) { return [this, id] { onButtonClickedEvent(id); }; };
    bindButtons(*root, {{"btn_close", control(BTN_CLOSE)},
                        {"sp_bg", control(IMAGE_BG)},
                        {"panel_mask", control(TAG_MASK)},
                        {"btn_statistics", control(BTN_STATISTICS)},
                        {"btn_member", control(BTN_MEMBER)},
                        {"btn_applymsg", control(BTN_APPLYMSG)},
                        {"btn_info_club", control(BTN_INFO)},
                        {"btn_create", control(BTN_CREATE)},
                        {"btn_quickcreate", control(BTN_CREATE)},
                        {"btn_check", control(BTN_CHECK)},
                        {"btn_diamond", control(BT_DIAMOND)},
                        {"btn_playconfig", control(BTN_PLAYCONFIG)}});
    // Must be set before the switcher is drawn, since drawSwitcher() highlights the row whose club
    // ID equals it.
    shownClub_ = clubFrame().m_nCurrentClub;
    refreshRedDot();
    buildSwitcher(false);
    drawSwitcher();
    own(listenUserInfoNotice([this](const UserInfoNotify& notice) { onClubNotice(notice); }));
    setPanel(root->require("sp_bg"));
    scaleTransitionIn(panel(), defaultOpenSeconds, true);
}

// The header and the table request wait until the opening transition is over; the switcher is
// already filled by ctor().
void ClubRoomLayer::onTransitionInFinish() {
    onRefreshInfo();
    queryTables();
}

// Callers must allow for null, and also for an entry whose groupItem is not there yet, before they
// read the club's properties.
const ClubGroupEntry* ClubRoomLayer::currentEntry() const {
    return clubFrame().findGroupItem(shownClub_);
}

// Outcomes without a branch here are ignored.
void ClubRoomLayer::onClubOutcome(const ClubOutcome& outcome) {
    if (std::holds_alternative<club::GetTableListFinish>(outcome)) {
        // A copy, so emptying the frame's list in onSubGroupEnterSuccess() does not touch the rows
        // on show; they change when the next list is finished.
        tables_ = clubFrame().m_tabRoomInfoList;
        drawTables();
    } else if (std::holds_alternative<club::GroupEnterSuccess>(outcome)) {
        onSubGroupEnterSuccess();
    } else if (std::holds_alternative<club::GroupList>(outcome)) {
        clubFrame().dismissPopWait();
        buildSwitcher(false);
        drawSwitcher();
    } else if (const auto* seated = std::get_if<club::GetTableUserList>(&outcome)) {
        // The answer brings user IDs, and the table they are shown with is the one askTableUsers()
        // stored, so nothing opens when no table was asked about.
        if (selectedTable_ && !rulesShown_) {
            openOver<ClubTableInfoLayer>(ClubTableParam{.Roominfo = *selectedTable_, .userinfo = seated->userIds},
                                         SECOND_LEVEL);
        }
    } else if (const auto* deleted = std::get_if<club::DeleteGroup>(&outcome)) {
        if (deleted->groupId == shownClub_) {
            closeRoom();
        }
    }
}

void ClubRoomLayer::onClubNotice(const UserInfoNotify& notice) {
    // A game was picked for a new table. This notice is recognised by its type and must return
    // here, before the others are told apart by objOf().
    if (const auto* kind = std::get_if<ClubRoomKindChanged>(&notice)) {
        createTable(kind->kindId);
        return;
    }
    switch (objOf(notice)) {
    case yl::VT_CULB_DIAMOND_NOTIFY: onRefreshInfo(); break;
    // Rebuilds in the frame's own list order, whereas ctor() and a GroupList outcome put the
    // joined clubs first.
    case yl::VT_CULB_MEMBER_NOTIFY:
        buildSwitcher(true);
        drawSwitcher();
        break;
    case yl::VT_CULB_DELETE_NOTIFY:
        // Another club of the player's may have gone; this room closes only for its own.
        if (std::ranges::find(clubFrame().m_tabGroupList, shownClub_, &tagIMGroupProperty::dwGroupID) ==
            clubFrame().m_tabGroupList.end()) {
            showToast("您已经不在该亲友圈！", club::toastSeconds);
            closeRoom();
        }
        break;
    default: break;
    }
}

void ClubRoomLayer::onSubGroupEnterSuccess() {
    // Takes over the new club and keeps the old one for the comparison below. Everything that
    // follows reads shownClub_, so this has to come first.
    const std::uint32_t previous = std::exchange(shownClub_, clubFrame().m_nCurrentClub);
    onRefreshInfo();
    clubFrame().dismissPopWait();
    // Redrawing only moves the highlight, so it is skipped when the same club is entered again;
    // the header and tables are refreshed either way.
    if (previous != shownClub_) {
        drawSwitcher();
    }
    // Emptied before the new request, so no table of the previous club is left in the shared list.
    clubFrame().m_tabRoomInfoList.clear();
    queryTables();
}

void ClubRoomLayer::queryTables() {
    claimView();
    clubFrame().sendGetTableList(0, shownClub_);
}

// Only applications to the club on show count; one waiting for another of the player's clubs does
// not light the dot.
void ClubRoomLayer::refreshRedDot() {
    const bool waiting =
        std::ranges::any_of(clubFrame().m_tabApplyRespondMsg,
                            [this](const tagIMApplyMessage& message) { return message.dwGroupID == shownClub_; });
    panel()->require("sp_dot")->setVisible(waiting);
}

// When the club's data is missing, the header keeps its previous contents and the player gets a
// message.
void ClubRoomLayer::onRefreshInfo() {
    const ClubGroupEntry* entry = currentEntry();
    if (!entry || !entry->groupItem) {
        showToast("抱歉,没有找到对应的俱乐部信息,请重试！", club::toastSeconds);
        return;
    }
    const tagIMGroupItem& item = *entry->groupItem;
    const bool owner = club::isOwner(item.GroupProperty);
    Node& root = *panel();
    root.require<Label>("txt_clubname")->setText(item.GroupProperty.szGroupName);
    root.require<Label>("txt_clubid")->setText(fmt::format("ID:{}", item.GroupProperty.dwGroupID));
    // An owner sees the club's own balance, any other member the diamonds of their personal
    // account.
    root.require<Label>("txt_diamond")
        ->setText(std::to_string(owner ? item.GroupWealth.lIngot : login_.tabAccountInfo.lDiamond));
    root.require("btn_applymsg")->setVisible(owner);
    root.require("btn_statistics")->setVisible(owner);
    // The club's play configurations are its owner's to keep; the friend features open them.
    root.require("btn_playconfig")->setVisible(owner && clientConfig().isOpenFriends);
    root.require<Widget>("btn_diamond")->setEnabled(owner);
    root.require("sp_diamond_caption")->setVisible(owner);
    root.require("sp_diamond_add")->setVisible(owner);
    refreshRedDot();
}

// switcher_ is a snapshot: a change to the frame's list shows only after this and then
// drawSwitcher() have run again.
void ClubRoomLayer::buildSwitcher(bool plainOrder) {
    switcher_ = plainOrder ? clubFrame().m_tabGroupList : club::switcherOrder(clubFrame().m_tabGroupList);
}

void ClubRoomLayer::drawSwitcher() {
    clubs_->removeAllItems();
    for (const tagIMGroupProperty& club : switcher_) {
        Widget* row = clubs_->addItem();
        row->setName(fmt::format("club_{}", club.dwGroupID));
        row->setSelected(club.dwGroupID == shownClub_);
        row->require("sp_own")->setVisible(club::isOwner(club));
        row->require<Label>("txt_id")->setText(fmt::format("ID:{}", club.dwGroupID));
        row->require<Label>("txt_name")->setText(club.szGroupName);
        row->require<Label>("txt_member")->setText(fmt::format("{}/{}", club.wMemberCount, club.wMaxMemberCount));
        // The handler keeps its own copy of the club, because buildSwitcher() replaces switcher_
        // and a reference into it would dangle.
        bindButton(*row, [this, club] { switchTo(club); });
    }
}

// Only asks to enter. The highlight and the header stay on the old club until GroupEnterSuccess
// arrives, so a refused entry leaves the screen consistent.
void ClubRoomLayer::switchTo(const tagIMGroupProperty& club) {
    if (club.dwGroupID == shownClub_) {
        return;
    }
    claimView();
    clubFrame().sendEnterGroup(club.dwGroupID);
    // The battle totals are requested only for a club the player owns.
    if (club::isOwner(club)) {
        clubFrame().sendQueryBattleTotal(club.dwGroupID);
    }
}

void ClubRoomLayer::drawTables() {
    rooms_->removeAllItems();
    for (const tagPersonalTableInfo& table : tables_) {
        Widget* row = rooms_->addItem();
        row->setName(fmt::format("room_{}", table.dwPersonalRoomID));
        drawTable(*row, table);
    }
    // The quick-create panel stands in for the list when the club has no tables.
    panel()->require("btn_quickcreate_panel")->setVisible(tables_.empty());
}

void ClubRoomLayer::drawTable(Widget& row, const tagPersonalTableInfo& table) {
    row.require<Label>("txt_kind")->setText(gameName(table.dwKindID));
    row.require<Label>("txt_roomid")->setText(std::to_string(table.dwPersonalRoomID));
    row.require<Label>("txt_seats")->setText(fmt::format("{}/{}", table.wCurSitPlayer, table.wJoinGamePeopleCount));
    const ClubGroupEntry* entry = currentEntry();
    // Deleting is offered to the player whose ID the table carries and to the club's owner. While
    // the club's data is missing, nobody counts as owner.
    const bool mayDelete = table.dwUserID == club::playerId() ||
                           (entry && entry->groupItem && club::isOwner(entry->groupItem->GroupProperty));
    row.require("btn_delete")->setVisible(mayDelete);

    // Rummy offers no rule reader: its tables read plainly.
    const club::RuleArea area = club::layRules(std::nullopt, [](const std::string& text) {
        return measureText(text, TextStyle{.size = club::ruleFontSize}).width;
    });
    auto* rules = row.require<Widget>("rule_area");
    Flow flow = rules->flow();
    // A single text gets one column even though layRules() leaves oneColumn false for it.
    flow.columns = area.oneColumn || area.shown.size() <= 1 ? 1 : 2;
    rules->setFlow(flow);
    // rule_item serves as a template: each text gets a clone that is made visible by itself,
    // whatever the state of the model.
    Node* model = rules->require("rule_item");
    for (const std::string& text : area.shown) {
        auto item = cloneNode(*model);
        item->setVisible(true);
        item->require<Label>("txt_rule")->setText(text);
        rules->addChild(std::move(item));
    }
    // The button is only ever switched on here, which is enough because drawTables() builds new
    // rows each time.
    if (area.showsDetails) {
        row.require("btn_info")->setVisible(true);
    }
    bindButton(*rules, [this, &row] { showRules(row, std::nullopt); });
    // The table is captured by value, since tables_ is replaced whenever a new list arrives.
    bindButton(*row.require<Widget>("btn_join"), [this, table] { joinTable(table); });
    bindButton(*row.require<Widget>("btn_delete"), [this, table] { dismissTable(table); });
    bindButton(*row.require<Widget>("btn_info"), [this, table] { askTableUsers(table); });
}

void ClubRoomLayer::showRules(const Widget& row, const std::optional<std::vector<std::string>>& rules) {
    Node* scene = stage().runningScene();
    if (!scene) {
        return;
    }
    // The bubble hangs on the scene under a fixed name, so removing that name first keeps at most
    // one on show, whichever row it belongs to.
    scene->removeChildByName("node_rule");
    auto holder = create<Node>();
    holder->setName("node_rule");
    Node* root = ExternalFun::loadRootCSBNew(yl::csbName::ClubRuleTip, *holder);
    root->require<Label>("txt_rule")->setText(rules ? fmt::format("{}", fmt::join(*rules, ",")) : std::string());
    const Rect box = row.require("rule_area")->worldBox();
    // The top centre of the rule area is taken in world coordinates and converted to the bubble
    // root's own, because the row and the bubble have different parents.
    root->require("sp_bubble")->setPosition(root->toLocal({box.center().x, box.top()}));
    bindButton(*root->require<Widget>("panel_mask"), whileAlive(*this, [this, node = holder.get()] {
        node->removeFromParent();
        rulesShown_ = false;
    }));
    rulesShown_ = true;
    scene->addChild(std::move(holder));
}

// Without a network frame nothing happens and the club connection is left as it is. Otherwise the
// room search starts and the club is recorded in PriRoom before the club frame is reset.
void ClubRoomLayer::joinTable(const tagPersonalTableInfo& table) {
    PriRoom& manager = PriRoom::getInstance();
    PriFrame* frame = manager.getNetFrame();
    if (!frame) {
        return;
    }
    frame->onSearchRoom(table.dwPersonalRoomID);
    manager.m_CurrentClubID = shownClub_;
    clubFrame().reSetAndDisconnect();
}

void ClubRoomLayer::dismissTable(const tagPersonalTableInfo& table) {
    dismissPopWait();
    // The answer comes later, so the handler carries a copy of the table and the login record
    // instead of this screen, and looks up the network frame only when the player has answered.
    add<QueryDialog>("是否确认删除房间?", [table, &login = login_](bool confirmed) {
        PriRoom& manager = PriRoom::getInstance();
        PriFrame* frame = manager.getNetFrame();
        if (!confirmed || !frame) {
            return;
        }
        // The table may belong to a game other than the current one, so its kind is made current
        // before the request goes out.
        login.nCurGameKind = static_cast<int>(table.dwKindID);
        manager.showPopWait();
        frame->onDissumeRoom(table.dwPersonalRoomID);
    })->setCanTouchOutside(false);
}

void ClubRoomLayer::askTableUsers(const tagPersonalTableInfo& table) {
    selectedTable_ = table;
    claimView();
    clubFrame().sendGetTableUserList(shownClub_, table.dwPersonalRoomID);
}

// The two paths differ on failure. Without a pick, nCurGameKind is set at once, even to 0 when no
// game is available; a picked kind is stored only after its resources prove current.
bool ClubRoomLayer::enterGameFor(std::optional<int> picked) {
    if (!picked) {
        const int kind = club::roomCreationKind(club::privateRoomGames());
        login_.nCurGameKind = kind;
        if (kind == 0) {
            showToast("您没有可用的游戏!", club::toastSeconds);
            return false;
        }
        if (!checkGameUpdate(kind)) {
            return false;
        }
    } else {
        if (!checkGameUpdate(*picked)) {
            return false;
        }
        login_.nCurGameKind = *picked;
    }
    const GameEntry* game = app().findGame(login_.nCurGameKind);
    // Replaces the entered game even when the lookup fails, so a previous game's entry cannot
    // linger beside the new kind.
    login_.m_tabEnterGame = game ? std::optional(EnterGame{*game}) : std::nullopt;
    if (!PriRoom::getInstance().isCurrentGameOpenPri(login_.nCurGameKind)) {
        showToast("约战房未开启!", 1);
        return false;
    }
    return true;
}

void ClubRoomLayer::createTable(std::optional<int> picked) {
    if (!enterGameFor(picked)) {
        return;
    }
    // A pick is made while a creation panel is open, as the picker is that panel's child. The old
    // panel is removed first, so that the new one can take its name.
    if (auto* lobby = sceneAs<LobbyHost>(); picked && lobby) {
        if (Node* panel = lobby->getPopLayer(PriRoom::NAME_CREATE_LAYER)) {
            panel->removeFromParent();
        }
    }
    openCreationPanel();
}

// Returns false even when an update was started, so the action that needed the game ends here and
// the player has to repeat it.
bool ClubRoomLayer::checkGameUpdate(int kind) {
    const GameEntry* game = app().findGame(kind);
    const auto stored = app().getVersionMgr().getResVersion(kind);
    // With server version 12, a stored 12 passes and a stored 11 does not. A missing server
    // version counts as 0, while a missing stored version always fails.
    if (game && stored && game->_ServerResVersion.value_or(0) <= *stored) {
        return true;
    }
    auto* lobby = sceneAs<LobbyHost>();
    // The message appears only if no update could be started, either for want of a lobby or
    // because the lobby declined.
    if (!lobby || !lobby->singleGameUpdate(kind, [] {})) {
        showToast(game ? fmt::format("请更新 {} 游戏资源!", game->_GameName) : std::string("请更新游戏资源!"),
                  club::toastSeconds);
    }
    return false;
}

void ClubRoomLayer::openCreationPanel() {
    auto* lobby = sceneAs<LobbyHost>();
    const ClubGroupEntry* entry = currentEntry();
    if (!lobby) {
        return;
    }
    const PrivateRoomParam param{.clubID = shownClub_,
                                 .cbPayTypeMask =
                                     entry && entry->groupItem ? entry->groupItem->GroupBattleRule.cbPayTypeMask : 0};
    // The panel is made through the module registry and may be absent; nothing has been changed by
    // then, so leaving is enough.
    const auto panel = modules().create(popups::ClubRoomCreateLayer, &lobby->sceneNode(), param, SECOND_LEVEL);
    if (!panel) {
        return;
    }
    // createTable() finds the panel by this name when a game is picked.
    panel->setName(PriRoom::NAME_CREATE_LAYER);
    lobby->addPopLayer(panel);
    PriRoom::getInstance().m_CurrentClubID = shownClub_;
    // The picker lies over the panel and goes with it.
    panel->addChild(create<ClubGameSelectLayer>(&lobby->sceneNode(), param, SECOND_LEVEL), 1);
}

// enterGameFor() has to run first, because the medal setting below is read for the game it makes
// current.
void ClubRoomLayer::openPlayConfig(std::optional<club::ClubConfigInfo> stored) {
    if (!enterGameFor(std::nullopt)) {
        return;
    }
    // Settlement in medals is offered only for a game whose private rooms can be played for gold.
    const ClubConfigParam param{.tabConfigInfo = std::move(stored),
                                .cbMedalMode =
                                    PriRoom::getInstance().isCurrentGameOpenPriGold(login_.nCurGameKind) ? 1 : 0};
    // The editor takes the fee lists the way a room-create dialog does, so it must be PriRoom's
    // view frame. That is set only if it really opened.
    if (auto* editor = openOver<ClubRoomCreateLayer>(param, SECOND_LEVEL)) {
        PriRoom::getInstance().setViewFrame(editor);
    }
}

void ClubRoomLayer::onButtonClickedEvent(Control control) {
    const ClubGroupEntry* entry = currentEntry();
    switch (control) {
    case BTN_CLOSE:
    // A touch on the mask closes like the button. Both clear the session's current club, which
    // closing after a deleted club does not do.
    case TAG_MASK: clubFrame().m_nCurrentClub = 0; return closeRoom();
    case BTN_MEMBER:
        if (entry) {
            openOver<ClubMemberLayer>(shownClub_, SECOND_LEVEL);
        }
        return;
    case BTN_APPLYMSG:
        // Opening the applications hides the dot straight away; the next refreshRedDot() shows it
        // again if messages for this club remain.
        panel()->require("sp_dot")->setVisible(false);
        openOver<ClubApplyMsgLayer>(SECOND_LEVEL);
        return;
    case BTN_INFO:
        if (entry) {
            openOver<ClubInfoLayer>(shownClub_, SECOND_LEVEL);
        }
        return;
    case BT_DIAMOND:
        if (entry) {
            openOver<ClubDiamond>(shownClub_, SECOND_LEVEL);
        }
        return;
    case BTN_CREATE:
        // Both buttons start the same action, so they are locked together; locking one would leave
        // the other open to a second touch.
        club::lockButton(*panel()->require<Widget>("btn_create"));
        club::lockButton(*panel()->require<Widget>("btn_quickcreate"));
        return createTable();
    case BTN_STATISTICS: openOver<ClubRecordLayer>(SECOND_LEVEL); return;
    case BTN_CHECK: openOver<ClubDetailLayer>(SECOND_LEVEL); return;
    case BTN_PLAYCONFIG: openPlayConfig(); return;
    case IMAGE_BG:
    case BTN_MENU: return;
    }
}

// Closing can be asked for by a button, a deletion outcome, a notice or animationRemove(). Only
// the first request counts, so the transition runs once. The view is released before it starts,
// and the removal itself follows in onTransitionOutFinish().
void ClubRoomLayer::closeRoom() {
    if (std::exchange(closed_, true)) {
        return;
    }
    clubFrame().releaseView(this);
    scaleTransitionOut(panel());
}

} // namespace zandrel
