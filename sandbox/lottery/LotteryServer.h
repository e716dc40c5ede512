#pragma once

#include "protocol/CMD_TicketServer.h"
#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The three-digit lottery, as the server "lottery". It draws every half hour, and at once on `lottery draw`.
/// Bets wait in the account's "state.lottery". A draw gives its digits to every bet on its term, which is settled on
/// them then for a player who is connected, and otherwise when they come back.
class LotteryServer : public Module {
public:
    explicit LotteryServer(Sandbox& sandbox);

private:
    /// Terms are counted on from day to day.
    using Serial = std::int64_t;

    void runCommand(CommandLine& line);
    void addRoom();

    void greet(Link& link, const Json& request);
    void sell(Link& link, const Json& request);
    CMD_TicketServer::BuyCode charge(Account& account, const CMD_TicketServer::TermBets& order);
    void sendScene(Link& link, const Account& account);

    /// The first term that is not drawn.
    Serial openTerm();
    /// Seconds.
    std::int64_t timeUntil(Serial term) const;
    /// Draws the terms whose time has come.
    void catchUp();
    /// Draws `term`, and tells every player.
    void draw(Serial term, const CMD_TicketServer::Draw& digits);
    CMD_TicketServer::Draw randomDigits();
    /// The digits of a term in the history; new ones for a term that it no longer holds or never did.
    CMD_TicketServer::Draw digitsOf(const CMD_TicketServer::Term& term);
    /// Pays the bets on drawn terms, and gives their records.
    Json settle(Account& account);

    Json& state() { return sandbox_.state().at("lottery"); }

    Sandbox& sandbox_;
    PacketServer& server_;
    Subscription ticker_;
};

} // namespace zandrel::sandbox
