#pragma once

#include "account/Rooms.h"
#include "engine/core/Signal.h"
#include "engine/core/Singleton.h"
#include "protocol/Define_Private.h"
#include "protocol/OutPutStream.h"

#include <set>

namespace zandrel {

class Node;
class Session;

/// What the login, the lobby and the tables know of private rooms. Nothing creates or joins one yet: this keeps what
/// they hand over, and is where the private-room session and screens will attach.
class PriRoom : public Singleton<PriRoom> {
public:
    static constexpr const char* NAME_CREATE_LAYER = "__private_create_roome_layername__";
    static constexpr int LAYER_CREATEPRIROOME = Define_Private::LAYER_CREATEPRIROOME;

    /// What the player means to do once logged on to the room's server.
    enum class L_ACTION { ACT_NULL, ACT_ENTERTABLE };

    struct JoinedRoom {
        std::uint32_t dwPersonalRoomID = 0;
        std::uint32_t dwPlayCount = 0;
    };

    // The game kinds that have private rooms at all, for gold, and for score.
    std::set<int> m_tabPriModeGame;
    std::set<int> m_tabGoldPriModeGame;
    std::set<int> m_tabScorePriModeGame;
    RoomList m_tabPriRoomList;

    JoinedRoom m_tabPriData;
    L_ACTION m_nLoginAction = L_ACTION::ACT_NULL;
    std::uint32_t m_CurrentClubID = 0; ///< The club of the room being created, or 0.

    /// Raised in place of the seating step when the logon to a private room has finished.
    Signal<> onLoginPriRoomFinish;
    /// The player wants to leave a private room that is played for score. It carries the game's status, or -1.
    Signal<int> queryQuitGame;

    /// Asks for the private-room parameters of the current game.
    static OutPutStream getSendQueryRoomParamBuffer();

    void notePrivateRoom(const tagGameServer& room);
    void forgetPrivateGames();
    [[nodiscard]] bool isCurrentGameOpenPri(int kindId) const { return m_tabPriModeGame.contains(kindId); }
    /// Forgets everything that belongs to a login.
    void reSet();

    void onEnterPlaza(Node& scene, std::weak_ptr<Session> gameSession);
    void onResetGameFrame(std::weak_ptr<Session> gameSession) { gameSession_ = std::move(gameSession); }
    [[nodiscard]] std::shared_ptr<Session> gameSession() const { return gameSession_.lock(); }
    void setViewFrame(Node* view);
    [[nodiscard]] Node* getViewFrame() const { return view_.get(); }

    /// The game's screen becomes the view.
    void enterGame(Node& gameLayer) { setViewFrame(&gameLayer); }
    /// Forgets the joined room and clears `bPrivateRoom`.
    void exitGame();

private:
    Weak<Node> view_;
    std::weak_ptr<Session> gameSession_;
};

} // namespace zandrel
