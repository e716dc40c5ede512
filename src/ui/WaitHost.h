#pragma once

namespace zandrel {

/// A scene that can cover itself with the busy overlay.
class WaitHost {
public:
    virtual ~WaitHost() = default;

    virtual void showPopWait() = 0;
    virtual void dismissPopWait() = 0;
};

} // namespace zandrel
