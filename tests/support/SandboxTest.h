#pragma once

#include "foundation/Settings.h"
#include "sandbox/core/Sandbox.h"

#include <gmock/gmock.h>

namespace zandrel {

/// Adds a sandbox on free loopback ports to a fixture: `WithSandbox<StageTest>`. The settings point at it, every frame
/// lets the sockets settle, and a flagged message that the test does not take fails it.
template <typename Fixture>
class WithSandbox : public Fixture {
protected:
    WithSandbox() { settings().merge(server.clientSettings().dump()); }
    ~WithSandbox() override { EXPECT_THAT(server.journal().takeFlags(), ::testing::IsEmpty()); }

    void frame() override {
        server.settle();
        Fixture::frame();
    }

    /// Steps until `condition` holds, for at most `seconds`, and tells whether it does.
    bool stepUntil(const std::function<bool()>& condition, double seconds = 5) {
        for (double waited = 0; !condition() && waited < seconds; waited += Fixture::frameSeconds) {
            frame();
        }
        return condition();
    }

    sandbox::Sandbox server{this->clock};
};

} // namespace zandrel
