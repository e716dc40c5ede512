#pragma once

#include "net/ReportingSession.h"
#include "net/SessionManager.h"
#include "ui/popups/PopupModule.h"

namespace zandrel {

// The lobby connects to the lottery's room and opens its screen; the lottery brings the session and the screen.

/// What the lottery's session tells the lobby.
using LotteryOutcome = std::variant<SessionClosed, SessionConnected>;
using LotteryCallback = std::function<void(const LotteryOutcome&)>;

/// Makes the session with SessionManager::createGameSession. It reports `SessionConnected` when its link is up.
inline constexpr Module<Session, const ServerAddress&, LotteryCallback, Node*> lotterySession{"LotteryTicketGameFrame"};

struct LotteryParam {
    std::shared_ptr<Session> gameFrame; ///< Made by `lotterySession`, and connected.
};

/// A base of the lottery's screen.
class LotteryScreen {
public:
    virtual ~LotteryScreen() = default;

    /// The link was lost, and this connected session takes the place of the old one.
    virtual void setGameFrame(std::shared_ptr<Session> gameFrame) = 0;
};

namespace popups {
inline constexpr PopupModule<LotteryParam> LotteryTicket{"LotteryTicket"};
} // namespace popups

} // namespace zandrel
