/*
 * Checks that a module registry gives null for a module nobody added, runs the load callback at
 * the first create rather than at add or again later, and does not find a `SceneModule` of the
 * same name.
 */
#include "presentation/Modules.h"

#include "presentation/ModuleRegistry.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using Modules = RuntimeTest;

TEST_F(Modules, AModuleIsLoadedOnceAndAnUnknownOneIsNull) {
    struct Named : Node {
        explicit Named(std::string name) { setName(std::move(name)); }
    };
    constexpr Module<Node, std::string> named{"named"};
    int loads = 0;
    EXPECT_EQ(modules().create(named, "a"), nullptr);

    modules().add<Named>(named, [&loads] { ++loads; });
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(modules().create(named, "a")->name(), "a");
    EXPECT_EQ(modules().create(named, "b")->name(), "b");
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(modules().has(SceneModule{"named"}));
}

} // namespace
} // namespace zandrel
