#pragma once

#include "account/UserParts.h"
#include "ui/LotteryLink.h"

#include <memory>

namespace zandrel {

class ClientScene;
class Session;

/// Connects to the lottery's room beside the login connection, and opens the lottery's screen once it has.
class LotteryEntry {
public:
    LotteryEntry(ClientScene& scene, LoginState& login) : scene_(scene), login_(login) {}

    void enterLotteryTicket();
    /// Enters again if the screen is open and its link is down.
    void checkLink();
    /// For good: the scene is ending.
    void release();

private:
    void onLotteryGameFrameCallBack(const LotteryOutcome& outcome);
    void showScreen();

    ClientScene& scene_;
    /// The room and game of the lottery, and whether a game is shown.
    LoginState& login_;
    std::shared_ptr<Session> gameFrame_;
};

} // namespace zandrel
