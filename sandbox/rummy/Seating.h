#pragma once

#include "protocol/CMD_GameServer.h"
#include "sandbox/core/Sandbox.h"
#include "sandbox/rummy/Hand.h"

namespace zandrel::sandbox::rummy {

/// Who sits at one table, their money, and what the room tells the player about both.
/// Every player has a table of their own, shared only with computer players.
class Seating {
public:
    Seating(Sandbox& sandbox, Account& player, tagGameServer room, std::uint16_t tableId, int bots);
    /// The seating that `toJson` wrote. Throws IllegalMove for one that no table has.
    Seating(Sandbox& sandbox, Account& player, tagGameServer room, const Json& saved);

    Account& player() const { return player_; }
    const tagGameServer& room() const { return room_; }
    std::uint16_t tableId() const { return tableId_; }
    /// By place: the player's first, then the others in the order of play.
    const std::vector<Chair>& chairs() const { return chairs_; }
    Chair playerChair() const { return chairs_.front(); }
    int placeOf(Chair chair) const;

    Link* link() const { return link_.get(); }
    void setLink(Link& link) { link_ = link; }
    /// Nothing is sent while the player is away.
    template <typename... Body>
    void send(std::uint16_t main, std::uint16_t sub, const Body&... body) const {
        if (link_) {
            link_->send(makePacket(main, sub, body...));
        }
    }

    /// The player's record, with or without the seat.
    void announcePlayer(bool seated) const;
    void announceBots() const;
    void announcePlayerStatus(std::uint8_t status) const;
    void announceBotsLeft() const;
    /// Changes everybody's status and tells the player.
    void setStatus(std::uint8_t status);

    /// Takes up to `amount` from a chair, and tells how much it had.
    std::int64_t charge(Chair chair, std::int64_t amount);
    /// What is paid: `amount`, or 0 when the player's balance cannot hold it.
    std::int64_t pay(Chair chair, std::int64_t amount);
    /// To the table, or else, for the player who has left it, to the lobby.
    void announceScore(Chair chair) const;
    /// Computer players never run out of money.
    void refillBots();
    /// The record of whoever sits in a chair of `chairs()`.
    tagMobileUserInfoHead userAt(Chair chair) const;
    /// The computer players' user ids, in chair order.
    [[nodiscard]] std::vector<std::uint32_t> botUserIds() const;
    /// The table, its chairs and the computer players with their money; not the player, nor the room.
    [[nodiscard]] Json toJson() const;

private:
    void announceStatus(Chair chair, std::uint8_t status) const;

    Sandbox& sandbox_;
    Account& player_;
    tagGameServer room_;
    std::uint16_t tableId_;
    std::vector<Chair> chairs_;
    std::map<Chair, tagMobileUserInfoHead> bots_;
    std::uint8_t status_ = yl::US_SIT;
    Weak<Link> link_;
};

} // namespace zandrel::sandbox::rummy
