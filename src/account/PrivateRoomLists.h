#pragma once

#include "account/Rooms.h"

namespace zandrel {

class OutPutStream;

/// What the login's lists tell the private-room manager, which lives above this library: it is this one service of the
/// runtime from the moment it is made, and the lists go to no one while there is none.
class PrivateRoomLists {
public:
    virtual ~PrivateRoomLists() = default;

    /// A login begins: no game has private rooms yet.
    virtual void forgetPrivateGames() = 0;
    /// A room of the list that is a private room, read while private rooms are enabled.
    virtual void notePrivateRoom(const tagGameServer& room) = 0;
    /// A game's rooms, sorted and numbered, once the lists are finished.
    virtual void storeRoomList(int kindId, const std::vector<GameRoom>& rooms) = 0;
};

/// The manager's lists, or null before it is made.
PrivateRoomLists* privateRoomLists();

/// Asks for the private-room parameters of a game (of none for a kind below 0).
OutPutStream queryRoomParamRequest(int kindId);

} // namespace zandrel
