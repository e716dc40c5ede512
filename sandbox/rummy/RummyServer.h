#pragma once

#include "sandbox/rummy/Table.h"

namespace zandrel::sandbox {

/// The game server of every rummy room of the catalog, each on a port of its own and all named "game".
class RummyServer : public Module {
public:
    explicit RummyServer(Sandbox& sandbox);

    /// Null for a user without a seat.
    rummy::Table* tableOf(std::uint32_t userId) const;
    /// What the user's hand in play can still cost them; nothing between hands or without a seat.
    std::int64_t stakeOf(std::uint32_t userId) const;
    /// Why `amount` may not leave the account's balance at the player's request now: what would be left could not pay
    /// what their hand in play can still cost.
    std::optional<std::string> heldByHand(const Account& account, std::int64_t amount) const;
    /// The table of the account that logged in last.
    rummy::Table* playerTable() const;
    rummy::Script& script() { return script_; }

    /// Calls `serve` for every rummy room's server, those that open later too: a room that the catalog gains is
    /// served from then on.
    void eachRoom(const std::function<void(PacketServer&, const tagGameServer&)>& serve);
    /// Seats the player at a table of a private room with `bots` computer players, the room's cell score in place of
    /// the catalog's. `series` hears of each hand.
    rummy::Table& seatPrivate(Link& link, Account& account, tagGameServer room, std::uint16_t tableId, int bots,
                              rummy::SeriesHost* series);

    /// The hands in play of players who have not left them.
    void save() override;
    /// Takes those hands up again, each at its table; one that cannot be is called off, as if the player had dropped,
    /// and the player is told what it cost.
    void resume() override;

private:
    void openRooms();
    /// A private room's hand, whose series lived in the process before: what it took from the player comes back.
    void giveBack(Account& player, const Json& saved);
    /// `asDrop` charges what leaving the hand costs.
    void callOff(Account& player, const Json& saved, const std::string& reason, bool asDrop);
    void serveRoom(PacketServer& server, std::uint16_t roomId);
    void serveMoves(PacketServer& server);
    void logOn(Link& link, std::uint16_t roomId, const CMD_GR_LogonMobile& request);
    rummy::Table& seat(Link& link, Account& account, const tagGameServer& room, std::uint16_t tableId);
    void changeTable(rummy::Table& table);
    rummy::Table* tableOf(const Link& link) const;
    /// Flags an IllegalMove. A link that has lost its seat is not heard.
    void atTable(Link& link, const std::function<void(rummy::Table&)>& act);
    /// Chat, emoji and voice go to the whole table, with their sender's id.
    void serveChat(PacketServer& server);
    /// Now and then a computer player says a quick phrase or shows an emoji, while the friend features are open.
    void chatter();

    Sandbox& sandbox_;
    rummy::Script script_;
    std::map<std::uint32_t, std::unique_ptr<rummy::Table>> tables_; ///< By user; a vacated one until the next seat.
    std::map<std::uint16_t, PacketServer*> servers_;                ///< By room.
    Signal<PacketServer&, const tagGameServer&> onRoomOpened_;
    Subscription chatter_;
};

/// The `rummy ...` commands. docs/journeys.md describes them.
void addRummyCommands(Sandbox& sandbox, RummyServer& server);

} // namespace zandrel::sandbox
