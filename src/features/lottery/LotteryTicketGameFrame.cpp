/*
 * Carries the lottery's messages as JSON in both directions. Requests go out through
 * sendSocketJson with a sub-command each, and onSocketEvent decodes each answer by its sub-command
 * and hands it to the view as a typed value. No state of the lottery is kept here.
 */
#include "features/lottery/LotteryTicketGameFrame.h"

#include "account/ServiceFrame.h"
#include "engine/scene/Node.h"

namespace zandrel::lottery {

std::shared_ptr<Session> LotteryTicketGameFrame::connect(const ServerAddress& server, LotteryCallback callback,
                                                         Node* owner) {
    return SessionManager::getInstance().createGameSession<LotteryTicketGameFrame>(server, std::move(callback), owner);
}

void LotteryTicketGameFrame::sendUserId() {
    sendSocketJson(SUB_USER_GET_INFO, Json::object({{"userID", currentUserId()}}));
}

void LotteryTicketGameFrame::buyTicket(const TermBets& bets) {
    // Added here, so callers pass just a term and its bets.
    const auto [userId, credential] = currentCredentials();
    sendSocketJson(SUB_USER_BUY_TICKET, toJson(bets).set("userID", userId).set("pwd", credential));
}

void LotteryTicketGameFrame::getHistory() {
    sendSocketJson(SUB_USER_GET_HISTORY, Json::object());
}

bool LotteryTicketGameFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    // Without a view that is a TicketView the message is dropped before its body is read, so
    // setViewFrame must precede the first request. The result is false on every path, also for
    // handled messages.
    auto* view = dynamic_cast<TicketView*>(getViewFrame());
    if (main != MDM_TICKET_USER_SERVICE || !view) {
        return false;
    }
    switch (sub) {
    case SUB_TICKET_SCENCE: view->onTicketScene(readScene(readJsonBody(body))); break;
    case SUB_USER_BET_INFO: view->onBetInfo(readBetInfo(readJsonBody(body))); break;
    case SUB_USER_BUY_TICKET_RESULT: view->onBuyTicketRet(readBuyResult(readJsonBody(body))); break;
    case SUB_USER_GET_HISTORY_RESULT: view->onGetHistoryRet(readHistory(readJsonBody(body))); break;
    case SUB_USER_TICKET_RESULT: view->onTicketRet(readRecords(readJsonBody(body))); break;
    default: break;
    }
    return false;
}

} // namespace zandrel::lottery
