#pragma once

#include "protocol/CMD_Private.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// A friend table that a player created.
struct PrivateRoom {
    std::uint32_t number = 0;   ///< Six digits, from 100000 up.
    std::uint32_t password = 0; ///< Six digits, or 0 for none.
    std::uint32_t ownerId = 0;
    std::uint16_t serverId = 0;
    std::uint16_t tableId = 0;
    std::uint32_t rounds = 0;
    std::int64_t cellScore = 0;
    std::uint8_t players = 0;
    std::uint8_t payMode = Define_Private::ONE_PAY;
    std::uint8_t state = Define_Private::FREE_STATE;
    std::int64_t createdAt = 0;
    std::int64_t endedAt = 0;  ///< 0 while open.
    std::uint32_t groupId = 0; ///< The club whose table it is, or 0.
};

/// The login server's side of private rooms: their configuration, creation, search, lists and dismissal. Rooms are
/// numbered from 100000 up; the fee is taken in diamonds, which an account keeps under "diamond".
class PrivateRooms : public Module {
public:
    static constexpr std::int64_t startingDiamonds = 100;
    static constexpr std::int64_t createFee = 10;

    explicit PrivateRooms(Sandbox& sandbox);

    /// A new room on the first private rummy room of the catalog. Null when the catalog has none.
    PrivateRoom* create(Account& owner, std::uint32_t rounds, std::int64_t cellScore, std::uint8_t players,
                        std::uint8_t payMode, bool withPassword);
    PrivateRoom* find(std::uint32_t number);
    std::vector<PrivateRoom>& all() { return rooms_; }
    void end(PrivateRoom& room);

    /// The logon to a private room's server: the player is told of the room and stays unseated.
    void logOn(Link& link, const Account& account, const tagGameServer& room);

    /// A room was created by a player, or ended.
    Signal<const PrivateRoom&> onCreated;
    Signal<const PrivateRoom&> onEnded;

    static std::int64_t diamondsOf(const Account& account);
    /// False, with nothing taken, when the account has too few.
    static bool takeDiamonds(Account& account, std::int64_t count);

private:
    [[nodiscard]] std::optional<tagGameServer> privateServer() const;
    void sendParameters(Link& link);
    void sendCreatedRooms(Link& link, const Account& account);
    void serveTables(PacketServer& server);
    void sendTip(Link& link, const PrivateRoom& room);

    Sandbox& sandbox_;
    std::vector<PrivateRoom> rooms_;
    std::uint32_t nextNumber_ = 100000;
};

} // namespace zandrel::sandbox
