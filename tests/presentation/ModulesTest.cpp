#include "presentation/Modules.h"

#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

class Modules : public RuntimeTest {
protected:
    auto note(const char* what) {
        return [this, what](const auto&...) { heard += what; };
    }

    std::string heard;
};

TEST_F(Modules, AModuleIsLoadedOnceAndAnUnknownOneIsNull) {
    struct Named : Node {
        explicit Named(std::string name) { setName(std::move(name)); }
    };
    constexpr Module<Node, std::string> named{"named"};
    EXPECT_EQ(modules().create(named, "a"), nullptr);

    modules().add<Named>(named, note("loaded"));
    EXPECT_EQ(heard, "");
    EXPECT_EQ(modules().create(named, "a")->name(), "a");
    EXPECT_EQ(modules().create(named, "b")->name(), "b");
    EXPECT_EQ(heard, "loaded");
    EXPECT_FALSE(modules().has(SceneModule{"named"}));
}

} // namespace
} // namespace zandrel
