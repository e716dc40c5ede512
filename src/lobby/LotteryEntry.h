#pragma once

#include "ui/LotteryLink.h"

#include <memory>

namespace zandrel {

class ClientScene;
class Session;

/// Connects to the lottery's room beside the login connection, and opens the lottery's screen once it has.
class LotteryEntry {
public:
    explicit LotteryEntry(ClientScene& scene) : scene_(scene) {}

    void enterLotteryTicket();
    /// Enters again if the screen is open and its link is down.
    void checkLink();
    /// For good: the scene is ending.
    void release();

private:
    void onLotteryGameFrameCallBack(const LotteryOutcome& outcome);
    void showScreen();

    ClientScene& scene_;
    std::shared_ptr<Session> gameFrame_;
};

} // namespace zandrel
