// Layout files, as an update could bring them: read, built and laid out in a running engine.
#include "engine/layout/Layout.h"
#include "engine/io/Files.h"
#include "tools/fuzz/support/LiveClient.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto* driver = [] {
        static auto& client = fuzz::clientAt({.steps = "common/login.steps"});
        auto* driver = &client.driver();
        driver->drawFrames(1);
        files().addSearchPath(files().writablePath(), true);
        return driver;
    }();
    if (!files().write("fuzz/Input.xml", {reinterpret_cast<const char*>(data), size})) {
        throw std::runtime_error("cannot write the layout");
    }
    files().purgeCache();
    try {
        const auto layout = loadLayout("fuzz/Input.csb");
        stage().runningScene()->addChild(layout);
        driver->frame();
        layout->removeFromParent();
    } catch (const std::runtime_error&) {
        // A layout that cannot be read is refused with its reason: LayoutError, or the reason why a picture is missing.
    }
    return 0;
}
