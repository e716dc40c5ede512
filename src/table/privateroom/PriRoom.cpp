/*
 * Holds the state of the private tables and leads the player into and out of them. Replies arrive
 * through the session made by initFrame; onOutcome sorts them and has the bound view refresh.
 * Entering runs over a login: the caller sets the login action and, where one is needed, the
 * table, onLoginRoom starts the game, and onLoginPriRoomFinish reads both to decide what to send.
 * Layers and share texts are created by a module name built from the entered game, so without such
 * a game they are not made.
 */
#include "table/privateroom/PriRoom.h"

#include "account/UserState.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"
#include "engine/scene/Node.h"
#include "foundation/Language.h"
#include "net/SessionManager.h"
#include "presentation/Toast.h"
#include "protocol/Codec.h"
#include "protocol/LobbyRecords.h"

#include <algorithm>
#include <charconv>

namespace zandrel {
namespace {

// A private room's `dwSurportType`.
constexpr std::uint32_t playedForScore = 0;
constexpr std::uint32_t playedForGold = 1;
constexpr double toastSeconds = 2;

} // namespace

// A kind name a.b becomes a/b. No slash is added at the end, so what callers append must bring its
// own.
std::string primodules::modulePath(const std::string& kindName) {
    std::string path = kindName;
    std::ranges::replace(path, '.', '/');
    return path;
}

PriTableData PriTableData::from(const CMD_GR_PersonalTableTip& tip) {
    return {.dwTableOwnerUserID = tip.dwTableOwnerUserID,
            .dwDrawCountLimit = tip.dwDrawCountLimit,
            .dwDrawTimeLimit = tip.dwDrawTimeLimit,
            .dwPlayCount = tip.dwPlayCount,
            .dwPlayTime = tip.dwPlayTime,
            .lCellScore = tip.lCellScore,
            .lIniScore = tip.lIniScore,
            .dwPersonalRoomID = tip.dwPersonalRoomID,
            .cbIsJoinGame = tip.cbIsJoinGame,
            .bRoomPwd = tip.bRoomPwd == 1,
            .cbPayMode = tip.cbPayMode};
}

PriRoom::PriRoom() : PriRoom(loginState()) {}

PriRoom::PriRoom(LoginState& login) : login_(login) {
    reSet();
}

PriRoom::~PriRoom() = default;

PriRoom& PriRoom::getInstance() {
    if (PriRoom* rooms = findInstance()) {
        return *rooms;
    }
    // Both entries share the one manager, which ends when the later of them goes.
    auto rooms = std::make_shared<PriRoom>();
    runtime().install<PrivateRoomLists>(rooms);
    return runtime().install<PriRoom>(rooms);
}

void PriRoom::destroyInstance() {
    // Both entries have to go, as either one alone would keep the shared manager alive.
    runtime().remove<PriRoom>();
    runtime().remove<PrivateRoomLists>();
}

OutPutStream PriRoom::getSendQueryRoomParamBuffer() {
    // A static operation that any screen calls, so it reads the current game kind from the record itself.
    return queryRoomParamRequest(loginState().nCurGameKind);
}

// Returns 0 for a date that is unset or has a field out of range, such as month 0 or hour 24. The
// list of joined rooms depends on this: a dismissal stamp of 0 means the room is still running.
std::int64_t PriRoom::localStamp(const SYSTEMTIME& time) {
    if (time.wYear == 0 || time.wMonth < 1 || time.wMonth > 12 || time.wDay < 1 || time.wDay > 31 || time.wHour > 23 ||
        time.wMinute > 59 || time.wSecond > 60) {
        return 0;
    }
    return wallClock().toEpoch({.year = time.wYear,
                                .month = time.wMonth,
                                .day = time.wDay,
                                .hour = time.wHour,
                                .minute = time.wMinute,
                                .second = time.wSecond});
}

// State and routing

void PriRoom::initFrame(Node& scene) {
    // The callback looks the manager up instead of holding this, so it does not depend on the
    // object that created the session.
    _priFrame = SessionManager::getInstance().createLoginSession<PriFrame>(
        [](const pri::Outcome& outcome) { PriRoom::getInstance().onOutcome(outcome); }, &scene);
    // The game session may have been set before the frame existed, so the new frame is given it
    // here.
    _priFrame->setGameFrame(gameSession_);
}

// Puts the manager's own state back to its start, for the constructor too. The search path, the
// frame and the game session are left alone, so onExitPlaza calls exitRoom first to take the path
// out.
void PriRoom::reSet() {
    forgetPrivateGames();
    m_tabPriRoomList.clear();
    m_tabCreateRecord.clear();
    // True means that the last list is complete, so the first page of the next one clears the old
    // records. m_bRoomListFinsh works in the same way for the gold rooms.
    bIsRoomListEnd = true;
    m_tabJoinRecord.clear();
    m_tabGoldRoomList.clear();
    m_bRoomListFinsh = true;
    m_tabPriData = {};
    m_tabRoomOption.reset();
    m_tabGoldRoomOption.reset();
    m_tabFeeConfigList.clear();
    m_tabGoldRoomConfigList.clear();
    m_tabCellScoreList.clear();
    m_tabRule.clear();
    m_tabTableRule.clear();
    m_bLimitTimeFree = false;
    m_bIsMyRoomOwner = false;
    cbIsJoinGame = 1;
    m_dwTableID = yl::INVALID_TABLE;
    m_nLoginAction = L_ACTION::ACT_NULL;
    m_bCancelTable = false;
    m_bRoomEnd = false;
    m_tabJoinGameRecord.clear();
    m_pGetPasswdCallBack = nullptr;
    m_szPasswd.clear();
    m_bCreateForOther = false;
    m_bPlayModel = 0;
    m_CurrentClubID = 0;
    scene_.reset();
    view_.reset();
    priView_.reset();
    queryDialog_.reset();
}

void PriRoom::setViewFrame(Node* view) {
    view_ = view;
}

// Gives null when no scene is bound or the bound node does not have this interface; view, overlay
// and table behave alike, and callers have to test the result.
PriRoomScene* PriRoom::scene() const {
    return dynamic_cast<PriRoomScene*>(scene_.get());
}

PriRoomView* PriRoom::view() const {
    return dynamic_cast<PriRoomView*>(view_.get());
}

PriOverlay* PriRoom::overlay() const {
    return dynamic_cast<PriOverlay*>(priView_.get());
}

// The pointer does not keep the session alive, so it is fetched again for each use and not stored.
PriGameTable* PriRoom::table() const {
    return dynamic_cast<PriGameTable*>(gameSession_.lock().get());
}

// A true result also proves that scene() is not null, which the handler for a room not found
// relies on.
bool PriRoom::inGame() const {
    const PriRoomScene* lobby = scene();
    return lobby && lobby->showsGame();
}

const tagMobileUserInfoHead* PriRoom::getMeUserItem() const {
    const PriGameTable* game = _priFrame ? _priFrame->gameFrame() : nullptr;
    return game ? game->ownUser() : nullptr;
}

std::optional<std::uint16_t> PriRoom::getChairCount() const {
    const PriGameTable* game = _priFrame ? _priFrame->gameFrame() : nullptr;
    return game ? std::optional(game->tableChairCount()) : std::nullopt;
}

void PriRoom::notePrivateRoom(const tagGameServer& room) {
    m_tabPriModeGame.insert(room.wKindID);
    if (room.dwSurportType == playedForGold) {
        m_tabGoldPriModeGame.insert(room.wKindID);
    } else if (room.dwSurportType == playedForScore) {
        m_tabScorePriModeGame.insert(room.wKindID);
    }
}

void PriRoom::forgetPrivateGames() {
    m_tabPriModeGame.clear();
    m_tabGoldPriModeGame.clear();
    m_tabScorePriModeGame.clear();
}

// Searches only the rooms of the current game kind. The result is a copy, so it outlives a change
// of the lists.
std::optional<GameRoom> PriRoom::getPriRoomByServerID(int serverId) const {
    const auto rooms = m_tabPriRoomList.find(login_.nCurGameKind);
    if (rooms == m_tabPriRoomList.end()) {
        return std::nullopt;
    }
    const auto room = std::ranges::find_if(rooms->second, [&](const GameRoom& candidate) {
        return candidate.wServerID == serverId && candidate.wServerType == yl::GAME_GENRE_PERSONAL;
    });
    return room == rooms->second.end() ? std::nullopt : std::optional(*room);
}

bool PriRoom::haveBottomTop(int tag) {
    return tag == LAYTAG::LAYER_CREATEPRIROOME || tag == LAYTAG::LAYER_MYROOMRECORD || tag == LAYTAG::LAYER_ROOMLIST;
}

bool PriRoom::isRoomListLayer(int tag) {
    return tag == LAYTAG::LAYER_ROOMLIST;
}

bool PriRoom::enableBackBtn(int tag) {
    return tag == LAYTAG::LAYER_CREATEPRIROOME || tag == LAYTAG::LAYER_MYROOMRECORD;
}

void PriRoom::showPopWait() {
    if (PriRoomScene* lobby = scene()) {
        lobby->showPopWait();
    }
}

void PriRoom::dismissPopWait() {
    if (PriRoomScene* lobby = scene()) {
        lobby->dismissPopWait();
    }
}

void PriRoom::popMessage(const std::string& message, bool silent) {
    if (message.empty()) {
        return;
    }
    if (silent || !scene()) {
        log::info("private rooms: {}", message);
        return;
    }
    showToast(message, toastSeconds);
}

// The order of the tests matters: link errors and closed sessions are taken out first, and what is
// left is split by the server that sent it.
void PriRoom::onOutcome(const pri::Outcome& outcome) {
    if (std::holds_alternative<pri::LinkError>(outcome)) {
        // The bare failure of the connection closes the wait and shows nothing.
        dismissPopWait();
    } else if (const auto* closed = std::get_if<SessionClosed>(&outcome)) {
        popMessage(closed->text);
    } else if (pri::fromGameServer(outcome)) {
        onPrivateGameServerMessage(outcome);
    } else {
        onLoginServerMessage(outcome);
    }
}

void PriRoom::onLoginServerMessage(const pri::Outcome& outcome) {
    PriRoomView* bound = view();
    std::visit(Overloaded{
                   [&](const pri::Failed& failed) { popMessage(failed.text); },
                   [&](const pri::ExchangeDone& done) { popMessage(done.notice); },
                   [&](const pri::CreatedRoomsLoaded&) {
                       if (bound) {
                           bound->onReloadRecordList(true);
                       }
                   },
                   [&](const pri::JoinedRoomsLoaded&) {
                       if (bound) {
                           bound->onReloadRecordList(true);
                       }
                   },
                   [&](const pri::FeeListLoaded&) {
                       if (bound) {
                           bound->onRefreshFeeList();
                       }
                   },
                   [&](const pri::SharePassword& password) {
                       // The callback is called through a copy, so it may set m_pGetPasswdCallBack
                       // anew without destroying the function that is running.
                       if (const auto callback = m_pGetPasswdCallBack) {
                           callback(password.record);
                       }
                       dismissPopWait();
                   },
                   [&](const pri::RuleLoaded&) {
                       if (bound) {
                           bound->onRefreshRule();
                       }
                   },
                   [&](const pri::RoomNotFound& missing) {
                       popMessage(missing.popMsg);
                       if (inGame()) {
                           scene()->leaveByBackKey();
                       }
                   },
                   [&](const pri::GoldRoomsLoaded&) {
                       if (bound) {
                           bound->onReloadGoldRoomList();
                       }
                   },
                   [](const auto&) {},
               },
               outcome);
}

// Entering and leaving a table

bool PriRoom::onLoginRoom(std::uint32_t serverId, bool lock) {
    // With lock set, the login action becomes a search. Otherwise the action chosen by the caller,
    // such as a dismissal or a join query, is kept for onLoginPriRoomFinish.
    if (lock) {
        m_nLoginAction = L_ACTION::ACT_SEARCHROOM;
    }
    showPopWait();
    login_.tabAccountInfo.dwLockServerID = serverId;
    if (PriRoomScene* lobby = scene()) {
        lobby->startPrivateGame();
    }
    m_bCancelTable = false;
    return true;
}

void PriRoom::onEnterPlaza(Node& scene, std::weak_ptr<Session> gameSession) {
    scene_ = &scene;
    setViewFrame(&scene);
    onResetGameFrame(std::move(gameSession));
}

void PriRoom::onResetGameFrame(std::weak_ptr<Session> gameSession) {
    // Copied here and moved below, so the order of the two must stay. Without a frame yet,
    // initFrame hands the session on later.
    gameSession_ = gameSession;
    if (_priFrame) {
        _priFrame->setGameFrame(std::move(gameSession));
    }
}

void PriRoom::onExitPlaza() {
    if (_priFrame) {
        _priFrame->setGameFrame({});
    }
    m_tabJoinGameRecord.clear();
    exitRoom();
    reSet();
}

PriRoom::EnterPlazaFinish PriRoom::onEnterPlazaFinish() {
    const AccountInfo& account = login_.tabAccountInfo;
    if (account.dwLockServerID == 0 || account.dwLockKindID == 0) {
        return {};
    }
    const std::uint32_t server = account.dwLockServerID;
    login_.nCurGameKind = static_cast<int>(account.dwLockKindID);
    PriRoomScene* lobby = scene();
    if (!lobby) {
        return {true, false, onLoginRoom(server, true)};
    }
    const auto enter = [server] { PriRoom::getInstance().onLoginRoom(server, true); };
    // A refusal still starts the login from here, while for current or updating files that is left
    // to the callback given to the lobby.
    switch (lobby->whenGameCurrent(login_.nCurGameKind, enter)) {
    case PriRoomScene::GameFiles::Updating: return {true, true, true};
    case PriRoomScene::GameFiles::Refused: return {true, false, onLoginRoom(server, true)};
    case PriRoomScene::GameFiles::Current: return {true, false, true};
    }
    return {true, false, false};
}

// Gives one of three answers: false when isCurrentGameOpenPri rejects the game, true when the
// login to a locked room of this same game has begun, and empty when there is no such lock.
std::optional<bool> PriRoom::onLoginEnterRoomList() {
    const int kind = login_.nCurGameKind;
    if (!isCurrentGameOpenPri(kind)) {
        return false;
    }
    const AccountInfo& account = login_.tabAccountInfo;
    if (account.dwLockServerID != 0 && static_cast<int>(account.dwLockKindID) == kind) {
        return onLoginRoom(account.dwLockServerID, true);
    }
    return std::nullopt;
}

void PriRoom::onLoginPriRoomFinish() {
    PriRoomView* bound = view();
    // The view has the first say, while the lock is still readable. The lock is then cleared
    // whatever the view answers, since otherwise the next onEnterPlazaFinish would log in to this
    // room again.
    const bool handled = bound && bound->onLoginPriRoomFinish();
    login_.tabAccountInfo.dwLockServerID = 0;
    login_.tabAccountInfo.dwLockKindID = 0;
    if (handled) {
        return;
    }
    PriGameTable* game = table();
    const tagMobileUserInfoHead* me = game ? game->ownUser() : nullptr;
    if (!me || !_priFrame) {
        return;
    }
    const std::uint8_t status = me->cbUserStatus;
    if (status == yl::US_FREE || status == yl::US_NULL) {
        switch (m_nLoginAction) {
        case L_ACTION::ACT_SEARCHROOM:
        case L_ACTION::ACT_ENTERTABLE:
            showPopWait();
            _priFrame->sendEnterPrivateGame();
            break;
        case L_ACTION::ACT_DISSUMEROOM:
            showPopWait();
            _priFrame->sendDissumeGame(m_dwTableID);
            break;
        case L_ACTION::ACT_QUERYJOININFO:
            showPopWait();
            _priFrame->sendQueryJoinInfo(m_dwTableID);
            break;
        default:
            game->closeTableLink();
            _priFrame->onCloseSocket();
            if (PriRoomScene* lobby = scene()) {
                lobby->leaveByBackKey();
            }
        }
        return;
    }
    if (status != yl::US_PLAYING && status != yl::US_READY && status != yl::US_SIT) {
        return;
    }
    const auto enterTable = [&] {
        if (PriRoomScene* lobby = scene()) {
            lobby->enterPrivateTable();
        }
        game->sendOption();
    };
    // The player already has a seat, so even a join query leads straight to the table without
    // asking for the join information.
    switch (m_nLoginAction) {
    case L_ACTION::ACT_SEARCHROOM:
    case L_ACTION::ACT_ENTERTABLE:
    case L_ACTION::ACT_QUERYJOININFO: enterTable(); break;
    case L_ACTION::ACT_DISSUMEROOM:
        showPopWait();
        _priFrame->sendDissumeGame(m_dwTableID);
        break;
    case L_ACTION::ACT_INPUTPASSWD:
        // With the action changed, a later refusal no longer meets the condition in
        // onSitDownRefused, and the password layer does not open again.
        m_nLoginAction = L_ACTION::ACT_ENTERTABLE;
        enterTable();
        break;
    default: break;
    }
}

std::optional<std::string> PriRoom::packageModule(const char* moduleName, Node* /*scene*/) const {
    const auto& game = login_.m_tabEnterGame;
    if (!game) {
        return std::nullopt;
    }
    return primodules::modulePath(game->_KindName) + moduleName;
}

// The layers differ in who attaches them. The creation result is added to the lobby here and null
// is returned, so the caller has nothing to add; the password layer is handed back, and
// passwdInput has to add it.
std::shared_ptr<Node> PriRoom::getTagLayer(int tag, Node* scene, PrivateRoomParam param) {
    PriRoomScene* lobby = this->scene();
    switch (tag) {
    case LAYTAG::LAYER_CREATEPRIROOME: {
        // enterRoom does nothing while a search path is set, so the old one is removed first;
        // enterGame and popAAPayLayer do the same.
        exitRoom();
        enterRoom(scene);
        const auto name = packageModule(primodules::createLayerName, scene);
        const int level = lobby ? lobby->nextPopLevel() : 2;
        auto layer = name ? modules().create(primodules::CreateLayer{*name}, scene, param, level) : nullptr;
        if (layer) {
            setViewFrame(layer.get());
            layer->setTag(LAYTAG::LAYER_CREATEPRIROOME);
        }
        return layer;
    }
    case LAYTAG::LAYER_CREATERESULT:
        if (lobby) {
            if (auto layer = modules().create(primodules::PrivateCreateResLayer, &lobby->priSceneNode(),
                                              lobby->nextPopLevel())) {
                layer->setTag(LAYTAG::LAYER_CREATERESULT);
                lobby->addPriPopLayer(layer);
            }
        }
        return nullptr;
    case LAYTAG::LAYER_PASSWDIDPUT: {
        if (!lobby) {
            return nullptr;
        }
        auto layer =
            modules().create(primodules::PrivatePasswdInputLayer, &lobby->priSceneNode(), lobby->nextPopLevel());
        if (layer) {
            layer->setTag(LAYTAG::LAYER_PASSWDIDPUT);
        }
        return layer;
    }
    default: return nullptr;
    }
}

void PriRoom::enterRoom(Node* /*scene*/) {
    const auto& game = login_.m_tabEnterGame;
    // A path that is already set is kept, so it is not added twice and exitRoom can remove it with
    // one call.
    if (!game || !isCurrentGameOpenPri(login_.nCurGameKind) || !_gameSearchPath.empty()) {
        return;
    }
    _gameSearchPath = files().writablePath() + "game/" + primodules::modulePath(game->_KindName) + "/res/privateroom/";
    files().addSearchPath(_gameSearchPath);
}

void PriRoom::exitRoom() {
    if (!_gameSearchPath.empty()) {
        files().removeSearchPath(_gameSearchPath);
    }
    _gameSearchPath.clear();
    setViewFrame(nullptr);
}

void PriRoom::enterGame(Node& gameLayer, Node* scene) {
    exitRoom();
    enterRoom(scene);
    const auto name = packageModule(primodules::gameLayerName, scene);
    // A game layer that cannot host, or a missing package name, leaves the table without a private
    // layer and without a view. If only the private layer fails to be made, the game layer is
    // still bound as the view.
    if (auto* host = dynamic_cast<PriGameLayerHost*>(&gameLayer); host && name) {
        if (const auto layer = modules().create(primodules::GameLayer{*name}, &gameLayer)) {
            priView_ = layer.get();
            host->addPrivateGameLayer(layer);
        }
        setViewFrame(&gameLayer);
    }
    m_bRoomEnd = false;
}

void PriRoom::exitGame() {
    priView_.reset();
    login_.bPrivateRoom = false;
    login_.bPrivateGoldRoom = false;
    m_tabPriData = {};
    // The next table says again who owns it; until then nobody is taken for the owner of a table left behind.
    m_bIsMyRoomOwner = false;
    // Falls back to the loaded room option, or to 1 as in reSet, because the tip of the table just
    // left may have overwritten it.
    cbIsJoinGame = m_tabRoomOption ? m_tabRoomOption->cbIsJoinGame : std::uint8_t{1};
    m_tabCellScoreList.clear();
    m_tabRule.clear();
    m_tabTableRule.clear();
    m_szPasswd.clear();
    m_bLimitTimeFree = false;
    m_bCreateForOther = false;
}

void PriRoom::popAAPayLayer(PriJoinInfo info) {
    dismissPopWait();
    PriRoomScene* lobby = scene();
    if (!lobby) {
        closeGameSocket();
        return;
    }
    exitRoom();
    enterRoom(&lobby->priSceneNode());
    const auto name = packageModule(primodules::aaPayLayerName, &lobby->priSceneNode());
    auto layer =
        name ? modules().create(primodules::AAPayLayer{*name}, std::move(info), lobby->nextPopLevel()) : nullptr;
    // Without the layer the player could not answer about the fee, so the game link is closed
    // instead of being left waiting.
    if (!layer) {
        closeGameSocket();
        return;
    }
    layer->setTag(LAYTAG::LAYER_AAPAY);
    lobby->addPriPopLayer(layer);
}

void PriRoom::passwdInput() {
    dismissPopWait();
    if (PriRoomScene* lobby = scene()) {
        lobby->enterPrivateTable();
    }
    auto layer = getTagLayer(LAYTAG::LAYER_PASSWDIDPUT, scene_.get());
    if (!layer) {
        closeGameSocket();
        return;
    }
    // No null test is needed: getTagLayer gives a password layer only when a lobby scene is bound.
    scene()->addPriPopLayer(layer);
}

void PriRoom::onSitDownRefused() {
    const PriGameTable* game = table();
    // Only a refusal that follows a password attempt asks again, and only while the table link is
    // up and the game is on show.
    if (m_nLoginAction != L_ACTION::ACT_INPUTPASSWD || !game || !game->tableLinkUp() || !inGame()) {
        return;
    }
    passwdInput();
}

void PriRoom::queryRoomPasswd(const std::string& roomId,
                              std::function<void(const CMD_MB_QueryRoomPwdResult&)> callback) {
    showPopWait();
    std::uint32_t room = 0;
    // The whole text must be one 32-bit number: 12a stops before its end, and 4294967296 is out of
    // range.
    const auto [end, error] = std::from_chars(roomId.data(), roomId.data() + roomId.size(), room);
    if (roomId.empty() || error != std::errc{} || end != roomId.data() + roomId.size() || !_priFrame) {
        return;
    }
    m_pGetPasswdCallBack = std::move(callback);
    _priFrame->onQuerySharePasswd(room);
}

void PriRoom::closeGameSocket() {
    // With no action left, onSitDownRefused cannot open the password layer for a link that was
    // closed on purpose.
    m_nLoginAction = L_ACTION::ACT_NULL;
    m_dwTableID = 0;
    if (PriGameTable* game = table()) {
        game->setAntiCheatEntry(false);
        game->closeTableLink();
    }
}

void PriRoom::tempLeaveGame(std::optional<int> kindId, std::optional<std::uint32_t> roomId) {
    // Notes the room under its game kind, so that each game keeps its own; a second leave from the
    // same game overwrites the first. Unlike in closeGameSocket, the login action and the table
    // stay as they are.
    m_tabJoinGameRecord[kindId.value_or(login_.nCurGameKind)] = roomId.value_or(m_tabPriData.dwPersonalRoomID);
    if (PriGameTable* game = table()) {
        game->setAntiCheatEntry(false);
        game->closeTableLink();
    }
}

PriShareMsg PriRoom::getInviteShareMsg(const PriShareDetail& detail) const {
    const auto name = packageModule(primodules::inviteShareName, nullptr);
    // No package or no such module gives an empty message rather than a failure.
    const auto message = name ? modules().create(primodules::ShareText{*name}, detail) : nullptr;
    return message ? *message : PriShareMsg{};
}

PriShareMsg PriRoom::getCopyShareMsg(const PriShareDetail& detail) const {
    const auto name = packageModule(primodules::copyShareName, nullptr);
    const auto message = name ? modules().create(primodules::ShareText{*name}, detail) : nullptr;
    // Only the content is passed on; the other fields stay at their defaults.
    return message ? PriShareMsg{.content = message->content} : PriShareMsg{};
}

} // namespace zandrel
