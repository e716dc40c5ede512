#pragma once

#include <functional>

namespace zandrel {

struct BandingParam {
    enum class Type { Withdrawal = 1, Payment };

    Type type = Type::Withdrawal;
    /// Called once: with true after a binding, with false when the pop-up closes without one.
    std::function<void(bool)> callback;
};

} // namespace zandrel
