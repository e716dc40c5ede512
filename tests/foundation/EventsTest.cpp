#include "foundation/CallBackManager.h"
#include "foundation/DispatchEventManager.h"
#include "foundation/Hook.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/SLFacade.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;

class Events : public RuntimeTest {
protected:
    auto note(const char* what) {
        return [this, what](const auto&...) { heard += what; };
    }

    std::string heard;
};

TEST_F(Events, AListenerForOneCodeHearsOnlyThatCodeOfItsOwnEvent) {
    std::vector<std::optional<std::int64_t>> prices;
    const auto popups = listenClientNotify(yl::CLIENT_MSG_GAME_STANDUP, [&](const ClientNotify& notice) {
        prices.push_back(notice.popup.preferredPrice);
    });
    const auto closing = listenUserInfo(yl::CLIENT_MSG_BROKEN_CLOSE, note("closed"));

    requestPopLayer({.popLayer = yl::POP_LAYER::ADDCASH, .preferredPrice = 500});
    sendClientNotify(yl::CLIENT_MSG_BROKEN_CLOSE);
    sendUserInfo(yl::VT_MSG_USERWEALTH);
    sendUserInfo(yl::CLIENT_MSG_BROKEN_CLOSE);
    EXPECT_THAT(prices, ElementsAre(500));
    EXPECT_EQ(heard, "closed");
}

TEST_F(Events, AOneShotListenerIsNotReenteredAndCanBeRemoved) {
    auto& bus = DispatchEventManager::getInstance();
    const auto first = bus.once("key", [&](const std::any&) {
        heard += "1";
        bus.dispatchEvent("key");
    });
    auto removed = bus.once("key", note("2"));
    DispatchEventManager::removeByObj(removed);

    bus.dispatchEvent("key");
    bus.dispatchEvent("key");
    EXPECT_EQ(heard, "1");
    EXPECT_FALSE(first.isActive());
}

TEST_F(Events, AFacadeTargetHoldsOneListenerForEachEvent) {
    auto& facade = SLFacade::getInstance();
    facade.addCustomEventListener("ping", note("old"), "scene");
    facade.addCustomEventListener("ping", note("A"), "scene");
    facade.addCustomEventListener("ping", note("B"));
    facade.addCustomEventListener("ping", [this](const auto& arguments) { heard += std::to_string(arguments.size()); });
    facade.addGlobalCustomEventListener("ping", note("G"));
    EXPECT_EQ(facade.addCustomEventListener("", note("never")), std::nullopt);

    facade.dispatchCustomEvent("ping", {1, 2, 3});
    facade.removeCustomEventListener("ping", "scene");
    facade.removeCustomEventListener("ping", "");
    facade.dispatchCustomEvent("ping");
    facade.setEventDispatcherEnabled(false);
    facade.dispatchCustomEvent("ping");
    SLFacade::dispatchGlobalCustomEvent("ping");
    EXPECT_EQ(heard, "AB3B0G");
}

TEST_F(Events, AnEventSentByNameAloneReachesTheFacadeAsItsOneArgument) {
    auto& facade = SLFacade::getInstance();
    facade.addGlobalCustomEventListener("ping", [this](const SLFacade::Arguments& arguments) {
        heard += std::to_string(arguments.size());
        heard += arguments.at(0).type() == typeid(int) ? "i" : "?";
    });
    events().dispatch("ping", 7);
    SLFacade::dispatchGlobalCustomEvent("ping", {7, 8});
    EXPECT_EQ(heard, "1i2i");
}

TEST_F(Events, OnlyTheOutermostGuardCatches) {
    const auto inner = CallBackManager::guard("inner", [](int) -> int { throw std::runtime_error("broken"); });
    const auto outer = CallBackManager::guard("outer", [&] { return inner(1) + 7; });
    EXPECT_EQ(outer(), 0);
    EXPECT_EQ(inner(1), 0);
    EXPECT_THAT(takeErrors(), ElementsAre("outer: broken", "inner: broken"));
}

TEST(Hook, AResultReplacesTheOperationsAndBeforeItAlsoSkipsIt) {
    for (const auto& [type, expectedCalls] : {std::pair{hook::HookType::Before, 2}, {hook::HookType::After, 3}}) {
        int calls = 0;
        hook::Hooked<int(int)> twice([&](int n) { return ++calls, 2 * n; }, type);
        const int clamp = twice.warp([](int n) { return n < 0 ? std::optional(0) : std::nullopt; });
        EXPECT_EQ(twice(4), 8);
        EXPECT_EQ(twice(-4), 0);
        twice.remove(clamp);
        EXPECT_EQ(twice(-4), -8);
        EXPECT_EQ(calls, expectedCalls);
    }
}

} // namespace
} // namespace zandrel
