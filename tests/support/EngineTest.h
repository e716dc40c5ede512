#pragma once

#include "engine/backend/Headless.h"
#include "engine/io/Files.h"
#include "tests/support/StageTest.h"

namespace zandrel {

/// A stage that can measure and draw, with the packaged resources and a writable folder of its own.
class EngineTest : public StageTest {
protected:
    EngineTest() { runtime().emplace<Headless>(); }

    static Headless& backend() { return runtime().get<Headless>(); }

    /// Puts a resource in front of the packaged ones.
    static void supply(std::string_view name, std::string_view content) {
        ASSERT_TRUE(files().write(name, content));
        files().addSearchPath(files().writablePath(), true);
        files().purgeCache();
    }
};

} // namespace zandrel
