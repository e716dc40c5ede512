#pragma once

#include "account/Rooms.h"
#include "engine/core/Signal.h"
#include "engine/core/Singleton.h"
#include "protocol/Define_Private.h"
#include "protocol/OutPutStream.h"
#include "protocol/Struct_Private.h"

#include <set>

namespace zandrel {

class Node;
class Session;

/// The requests of the private-room session that the screens make. The session implements it; without one the
/// screens send nothing.
class PriNetFrame {
public:
    virtual ~PriNetFrame() = default;

    /// Asks the login server where the room is, then joins it.
    virtual void onSearchRoom(std::uint32_t roomId) = 0;
    /// Finds the room for its owner's forced dismissal.
    virtual void onDissumeRoom(std::uint32_t roomId) = 0;
    /// Asks for the rooms that the player created.
    virtual void onQueryRoomList() = 0;
    /// Asks for the options and fees of private rooms of the current game.
    virtual void onGetRoomParameter() = 0;
    /// Asks the login server for a game server on which to create a room, and logs on to it.
    virtual void onCreateRoom() = 0;
    /// Sits down at the found room's table with that password, 0 for none.
    virtual void sendEnterPrivateGame(std::uint32_t password) = 0;
    /// Sends a packet on the game connection, when that is up.
    virtual void sendGameServerMsg(const OutPutStream& packet) = 0;
    /// Answers a dismissal vote: 1 agree, 0 disagree.
    virtual void sendRequestReply(std::uint8_t answer) = 0;
};

/// What the login, the lobby and the tables know of private rooms. Nothing creates or joins one yet: this keeps what
/// they hand over, and is where the private-room session and screens will attach.
class PriRoom : public Singleton<PriRoom> {
public:
    static constexpr const char* NAME_CREATE_LAYER = "__private_create_roome_layername__";
    static constexpr int LAYER_CREATEPRIROOME = 1002;
    static constexpr int LAYER_CREATERESULT = 1006;
    static constexpr int LAYER_AAPAY = 1010;
    static constexpr int LAYER_PASSWDIDPUT = 1011;

    /// What the player means to do once logged on to the room's server.
    using L_ACTION = Define_Private::tabLoginAction;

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
    /// A six-digit password that the next password keypad enters by itself; emptied when it is read.
    std::string m_szPasswd;
    bool m_bCreateForOther = false; ///< The creator does not join: the room-created screen follows.
    std::uint8_t m_bPlayModel = 0;  ///< 0 score room, 1 gold room.
    bool m_bLimitTimeFree = false;  ///< Creating costs nothing at this hour.
    std::optional<tagPersonalRoomOption> m_tabGoldRoomOption;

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

    /// Keeps the lobby scene, whose wait overlay and pop-ups the private-room screens use.
    void initFrame(Node& scene);
    [[nodiscard]] Node* lobbyScene() const { return lobbyScene_.get(); }
    void onEnterPlaza(Node& scene, std::weak_ptr<Session> gameSession);
    /// The lobby is left: nothing of it is kept.
    void onExitPlaza();
    void onResetGameFrame(std::weak_ptr<Session> gameSession) { gameSession_ = std::move(gameSession); }
    [[nodiscard]] std::shared_ptr<Session> gameSession() const { return gameSession_.lock(); }
    [[nodiscard]] std::shared_ptr<PriNetFrame> getNetFrame() const { return netFrame_.lock(); }
    void setNetFrame(std::weak_ptr<PriNetFrame> frame) { netFrame_ = std::move(frame); }
    void setViewFrame(Node* view);
    [[nodiscard]] Node* getViewFrame() const { return view_.get(); }

    /// The game's screen becomes the view.
    void enterGame(Node& gameLayer) { setViewFrame(&gameLayer); }
    /// Forgets the joined room and clears `bPrivateRoom`.
    void exitGame();

private:
    Weak<Node> view_;
    Weak<Node> lobbyScene_;
    std::weak_ptr<PriNetFrame> netFrame_;
    std::weak_ptr<Session> gameSession_;
};

} // namespace zandrel
