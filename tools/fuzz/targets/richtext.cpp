// Rich-text markup, as marquees and prompts from servers carry it: parsed, measured, laid out and drawn.
#include "engine/scene/Stage.h"
#include "tools/fuzz/support/LiveClient.h"
#include "ui/Markup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zandrel;
    static auto* driver = [] {
        static auto& client = fuzz::clientAt({.steps = "common/login.steps"});
        auto* driver = &client.driver();
        driver->drawFrames(1);
        return driver;
    }();
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    auto label = create<RichText>();
    setMarkup(*label, markup);
    stage().runningScene()->addChild(label);
    driver->frame();
    label->removeFromParent();
    return 0;
}
