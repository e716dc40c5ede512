#pragma once

#include "account/LogonFrame.h"
#include "account/Rooms.h"
#include "account/UserParts.h"
#include "engine/core/Subscription.h"
#include "foundation/MoneyType.h"
#include "table/GameFrameEngine.h"

#include <memory>

namespace zandrel {

class ClientScene;
class Node;
class Session;

/// The road from the choice of a room to a seat, and the room session that travels it. The chosen room and game are
/// kept in the user record, as `m_enterServerInfo` and `m_tabEnterGame`.
class RoomEntry {
public:
    /// Works on the login's part of the user record, which the lobby scene's entry takes from the record.
    explicit RoomEntry(ClientScene& scene) : RoomEntry(scene, loginState()) {}
    RoomEntry(ClientScene& scene, LoginState& login) : scene_(scene), login_(login) {}

    // Choosing

    /// Enters the game's best room for the balance, or asks for its package when that is missing or outdated.
    void enterGame(int kindId, std::optional<int> teenpattiMode);
    void logonRoomByServerLevel(std::optional<int> level);
    void logonRoomByLockServerID();
    /// Logs on to the private room whose server the lock id names, if the current game lists it.
    void logonPrivateRoom();
    /// Goes back to a seat that the player still has, a moment from now.
    void LogonLockServer();
    /// Makes the current kind the game being entered.
    static void updateCurrentGame();

    void setCurKindTableList(std::vector<GameRoom> rooms);
    [[nodiscard]] const std::vector<GameRoom>& getCurKindTableList() const { return curKindRooms_; }
    [[nodiscard]] std::optional<Money> getCurKindNextEntry() const;
    void SwitchNext(bool moveUp);

    // Logging on

    void onStartGame();
    /// The login server has named the room itself.
    void onRoomData();
    /// Asks for any seat. Rooms seat a player unasked, so nothing needs it at present.
    void onEnterRoom();
    void onEnterTable();
    void onReQueryFailure(const std::string& text);
    /// Takes the result of a login made from inside the lobby.
    void onLogonCallBack(const LogonOutcome& outcome);
    /// Resets the game and logs on to the same room again.
    void retryLogon();

    // The session

    /// Null before the first logon.
    [[nodiscard]] GameFrameEngine* session() const { return gameFrame_.get(); }
    [[nodiscard]] std::weak_ptr<Session> sharedSession() const;
    /// The session on which a replay seats its players; without one, a new one with no connection.
    GameFrameEngine& replaySession();
    void handSessionTo(Node* view);
    void closeConnection();
    /// Also parts the session from the scene.
    void leaveRoom();
    /// For good: the scene is ending.
    void release();

private:
    [[nodiscard]] const GameRoom* nextHigherRoom() const;
    void startRoomQuery();
    /// Tells the player when the room or the game is missing.
    bool checkChoice();
    void openSession();
    void onFrameEngineCallBack(const RoomOutcome& outcome);

    ClientScene& scene_;
    /// The game and room being entered, the account's lock, the private-room flags.
    LoginState& login_;
    std::shared_ptr<GameFrameEngine> gameFrame_;
    std::vector<GameRoom> curKindRooms_; ///< By `wSortID`.
    Subscription otherCommands_;
};

} // namespace zandrel
