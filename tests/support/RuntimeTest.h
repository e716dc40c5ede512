/*
 * Drives a runtime by hand: every frame moves the clock and then runs the runtime for the same
 * time, while reported errors gather until a test takes them or the destructor checks them.
 */
#pragma once

#include "engine/core/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zandrel {

/// A runtime on the steppable clock. A reported error that the test does not take fails it.
class RuntimeTest : public ::testing::Test {
protected:
    static constexpr double frameSeconds = 1.0 / 60;

    RuntimeTest() {
        runtime().onError.connect([this](std::string_view message) { errors_.emplace_back(message); }).detach();
    }
    ~RuntimeTest() override {
        // The runtime goes first, so that errors reported during its teardown are checked too.
        runtime_.reset();
        EXPECT_THAT(errors_, ::testing::IsEmpty());
    }

    virtual void frame() {
        clock.advance(frameSeconds);
        runtime().frame(frameSeconds);
    }
    void step(double seconds) {
        for (int frames = 0; !hasElapsed(frames * frameSeconds, seconds); ++frames) {
            frame();
        }
    }
    std::vector<std::string> takeErrors() { return std::exchange(errors_, {}); }

    SteppableClock clock;

private:
    std::vector<std::string> errors_;
    std::unique_ptr<Runtime> runtime_ = std::make_unique<Runtime>(clock, 1);
};

} // namespace zandrel
