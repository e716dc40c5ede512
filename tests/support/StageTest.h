#pragma once

#include "engine/scene/Stage.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {

/// A stage with an empty scene running.
class StageTest : public RuntimeTest {
protected:
    StageTest() {
        runtime().emplace<Stage>().replaceScene(create<Scene>());
        runtime().frame(0);
    }
    /// The scene goes while the members of derived fixtures, which its hooks may use, are still there.
    void TearDown() override {
        stage().replaceScene(create<Scene>());
        runtime().frame(0);
    }

    static Node& scene() { return *stage().runningScene(); }

    void tap(Vec2 point) { drag(point, point); }
    void tap(const Node& node) { tap(node.worldBox().center()); }
    void drag(Vec2 from, Vec2 to) {
        constexpr int moves = 8;
        stage().input().touchBegan(from);
        for (int move = 1; from != to && move <= moves; ++move) {
            stage().input().touchMoved(mix(from, to, static_cast<float>(move) / moves));
            frame();
        }
        stage().input().touchEnded(to);
        frame();
    }
};

} // namespace zandrel
