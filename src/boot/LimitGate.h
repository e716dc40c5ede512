#pragma once

#include "boot/Attribution.h"
#include "engine/core/Lifetime.h"
#include "engine/io/Json.h"

namespace zandrel {

/// Decides, before anything else, whether this device may use the app.
class LimitGate {
public:
    enum class Verdict { Pass, Limited, Unreachable };

    explicit LimitGate(std::function<void(Verdict)> onVerdict) : onVerdict_(std::move(onVerdict)) {}

    [[nodiscard]] static bool isOn();
    /// The verdict comes once, maybe at once.
    void start();

    /// Applies the rules of the server's reply to this device. A device once limited stays so for the run.
    static bool checkLimit(const Json& rules);

private:
    void reqLimitHttp();
    void judge(const Json& reply);

    std::function<void(Verdict)> onVerdict_;
    attribution::Wait attribution_;
    int attempts_ = 0;
    Lifetime lifetime_;
};

} // namespace zandrel
