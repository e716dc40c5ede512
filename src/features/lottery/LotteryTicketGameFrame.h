#pragma once

#include "features/lottery/Ticket.h"
#include "ui/LotteryLink.h"

namespace zandrel::lottery {

/// What the session's view must be to hear the server.
class TicketView {
public:
    virtual ~TicketView() = default;

    virtual void onTicketScene(const TicketScene& scene) = 0;
    virtual void onBetInfo(std::vector<TermBets> bets) = 0;
    virtual void onBuyTicketRet(const BuyResult& result) = 0;
    virtual void onGetHistoryRet(std::vector<HistoryEntry> history) = 0;
    virtual void onTicketRet(std::vector<TicketRecord> records) = 0;
};

/// The session with the lottery server, which has no room logon. Every connection gets a new one.
class LotteryTicketGameFrame : public ReportingSession<LotteryOutcome> {
public:
    using ReportingSession::ReportingSession;

    static std::shared_ptr<Session> connect(const ServerAddress& server, LotteryCallback callback, Node* owner);

    /// Asks for the scene and the player's bets.
    void sendUserId();
    void buyTicket(const TermBets& bets);
    void getHistory();

    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;
    void onConnectSucc() override { report(SessionConnected{}); }

private:
    void sendSocketJson(std::uint16_t sub, const Json& message) { sendSocketData(makeTicketPacket(sub, message)); }
};

} // namespace zandrel::lottery
