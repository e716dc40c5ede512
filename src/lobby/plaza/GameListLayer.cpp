/*
 * Builds the lobby's game tiles and turns a tap into entering a game. A tap may first have to ask
 * the server whether the player still holds a seat; the answer either leads back to that room or
 * lets the tap go on. Download notices join the same path after that question. Jackpot panels and
 * tile downloads are set up along with the tiles and run beside it.
 */
#include "lobby/plaza/GameListLayer.h"

#include "account/LogonFrame.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/Widget.h"
#include "foundation/AppContext.h"
#include "foundation/LobbyValues.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "lobby/plaza/GameRouting.h"
#include "lobby/plaza/GameTiles.h"
#include "lobby/plaza/PlazaHost.h"
#include "lobby/plaza/Wallet.h"
#include "lobby/rooms/GameKinds.h"
#include "lobby/rooms/RoomChoice.h"
#include "net/SessionManager.h"
#include "platform/EventClientTrack.h"
#include "presentation/Layouts.h"
#include "ui/AnimationMgr.h"
#include "update/Version.h"

namespace zandrel {
namespace {

constexpr std::string_view jackpotSteps = "jackpot";

} // namespace

GameListLayer::GameListLayer(PlazaHost& host, std::vector<GameEntry> games, LoginState& login)
    : TransitionLayer(&host.sceneNode(), level), host_(host), login_(login), games_(std::move(games)),
      downloads_(host, *this) {}

void GameListLayer::ctor() {
    setName("GameListLayer");
    EventClientTrack::record(ClientPoint::GAME_LIST_SUCCESS);
    session_ = SessionManager::getInstance().createLoginSession<LogonFrame>(
        [this](const LogonOutcome& outcome) { onLogonCallBack(outcome); }, this);
    login_.bGameUpdate = false;
    for (const int kind : {kinds::teenPatti, kinds::rummy}) {
        app().getVersionMgr().dropPlaceholderResVersion(kind);
    }
    if (games_.empty()) {
        EventClientTrack::record(ClientPoint::GAME_LIST_FAILD);
    }
    addTiles(*ExternalFun::loadRootCSBNew(yl::csbName::GameListLayer, *this)->require("panel_mask"));
    // Kept before keepClearAtRight() can overwrite it, so that a later call with a smaller width
    // can restore it.
    gridMargin_ = require("grid")->attachment<Placement>()->x.high.value_or(0);
    // With no jackpot panel, as in the live lobby, a step changes nothing, and no panel can join later: the tiles
    // are all made above. The steps then need not wake the loop ten times a second.
    if (jackpots_.size() > 0) {
        every(
            JackpotTicker::stepSeconds,
            [this] {
                jackpots_.step();
                // Once no panel is left, the schedule ends itself.
                if (jackpots_.size() == 0) {
                    unschedule(jackpotSteps);
                }
            },
            std::string(jackpotSteps));
    }
    registerEventListenr();
    own(listenClientNotify<notice::DownloadGame>(
        [this](const notice::DownloadGame& download) { onDownloadNotice(download); }));
}

void GameListLayer::addTiles(Node& panel) {
    const TileTap tap = [this](const GameEntry& game) { onTap(game); };
    if (isGoldMode()) {
        addTileGrid(panel, games_, tap, &jackpots_);
        downloads_.adoptAll();
        downloads_.onAutoDownloadTP();
    } else if (const GameEntry* game = singleTileEntry(games_)) {
        addSingleTile(panel, *game, tap);
        downloads_.adopt(game->_KindID);
    }
}

void GameListLayer::keepClearAtRight(float width) {
    // The grid's own margin is the lower limit: with a margin of 20, a width of 300 gives 300 and
    // a width of 0 gives 20 again.
    require("grid")->attachment<Placement>()->x.high = std::max(gridMargin_, width);
    require<Panel>("panel_mask")->invalidateLayout();
}

void GameListLayer::onTap(const GameEntry& game) {
    // The exchange clears the flag, so one tap asks the server and later ones go straight on until
    // the flag is set again. The game is stored first, for onLogonCallBack() to pick up.
    if (std::exchange(login_.bIsNeedConnect, false)) {
        pendingTap_ = game;
        session_->onGetOffLineInfo();
    } else {
        onGameIconClickEvent(game);
    }
}

void GameListLayer::onGameIconClickEvent(const GameEntry& game) {
    EventClientTrack::record(ClientPoint::GAME_LIST_GAME_BTN, game._KindID);
    if (!checkGameIsOpen(game)) {
        return;
    }
    if (game._KindID == kinds::lottery) {
        host_.enterLotteryTicket();
    } else {
        login_.bGameUpdate = false;
        onEnterGame(game);
    }
}

void GameListLayer::onEnterGame(const GameEntry& game) {
    // An open room list swallows further taps, which would otherwise route a second time.
    if (host_.findPopup(yl::PLAZA_ROOMLIST_LAYER)) {
        return;
    }
    // The tapped entry still matters although the kind is fixed: practice mode picks its room by
    // the entry's name.
    routeToGame(host_, kinds::rummy, game);
    AnimationMgr::getInstance().removeSpineAnime(guideFinger);
}

void GameListLayer::onLogonCallBack(const LogonOutcome& outcome) {
    if (const auto* failed = std::get_if<SessionFailed>(&outcome)) {
        toastSessionFailure(failed->text);
    }
    if (!std::holds_alternative<OfflineInfo>(outcome)) {
        return;
    }
    // Taken out even when a locked room wins below, so that an old tap cannot fire on a later
    // answer.
    const auto tapped = std::exchange(pendingTap_, {});
    if (const auto lockedRoom = login_.tabAccountInfo.dwLockServerID; lockedRoom != 0) {
        // The room is looked up among the current game's.
        if (const auto& room = login_.m_enterServerInfo; room && room->wKindID != 0) {
            login_.nCurGameKind = room->wKindID;
        }
        host_.enterLockedRoom(lockedRoom);
    } else if (tapped) {
        onGameIconClickEvent(*tapped);
    }
}

void GameListLayer::onDownloadNotice(const notice::DownloadGame& download) {
    const int kind = download.kindId;
    if (kind == kinds::teenPatti && downloads_.waitForTeenPatti()) {
        return;
    }
    const auto game = std::ranges::find(games_, kind, &GameEntry::_KindID);
    // Being in the list is not enough: outside gold mode most games can be listed without having a
    // tile.
    if (game != games_.end() && find(tileName(kind))) {
        onGameIconClickEvent(*game);
    }
}

} // namespace zandrel
