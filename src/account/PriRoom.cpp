#include "account/PriRoom.h"

#include "account/GlobalUserItem.h"
#include "engine/scene/Node.h"
#include "protocol/CMD_Private.h"
#include "protocol/Codec.h"

namespace zandrel {
namespace {

// A private room's `dwSurportType`.
constexpr std::uint32_t playedForScore = 0;
constexpr std::uint32_t playedForGold = 1;

} // namespace

OutPutStream PriRoom::getSendQueryRoomParamBuffer() {
    const CMD_MB_GetPersonalParameter request{static_cast<std::uint32_t>(user().nCurGameKind)};
    return makePacket(MDM_MB_PERSONAL_SERVICE, SUB_MB_GET_PERSONAL_PARAMETER, request);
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

void PriRoom::reSet() {
    forgetPrivateGames();
    m_tabPriRoomList.clear();
    m_tabPriData = {};
    m_nLoginAction = L_ACTION::ACT_NULL;
    m_CurrentClubID = 0;
    view_.reset();
    gameSession_.reset();
}

void PriRoom::initFrame(Node& scene) {
    lobbyScene_ = &scene;
}

void PriRoom::onExitPlaza() {
    view_.reset();
    lobbyScene_.reset();
    gameSession_.reset();
}

void PriRoom::onEnterPlaza(Node& scene, std::weak_ptr<Session> gameSession) {
    setViewFrame(&scene);
    onResetGameFrame(std::move(gameSession));
}

void PriRoom::setViewFrame(Node* view) {
    view_ = view;
}

void PriRoom::exitGame() {
    m_tabPriData = {};
    m_szPasswd.clear();
    m_bCreateForOther = false;
    m_bLimitTimeFree = false;
    user().bPrivateRoom = false;
}

} // namespace zandrel
