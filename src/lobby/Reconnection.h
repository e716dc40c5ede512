#pragma once

namespace zandrel {

class ClientScene;

/// Retries the room logon behind a countdown when a table has lost its link, then asks whether to go on trying.
class Reconnection {
public:
    explicit Reconnection(ClientScene& scene) : scene_(scene) {}

    void start();
    /// While this holds, the room session starts no other countdown.
    [[nodiscard]] bool isActive() const { return active_; }
    /// The attempt's connection has closed: the next tick may make another.
    void endAttempt() { attempting_ = false; }
    void reset() { active_ = attempting_ = false; }

private:
    void tick(int secondsLeft);
    void timeOut();
    void onAnswer(bool retry);

    ClientScene& scene_;
    bool active_ = false;
    bool attempting_ = false;
};

} // namespace zandrel
