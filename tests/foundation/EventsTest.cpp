/*
 * Exercises the routes an event takes inside the process: typed notices, a bus keyed by strings, a
 * facade that files listeners under targets, guarded callbacks and hooked operations. Several
 * tests let their listeners append short marks to one string, so a single comparison shows who
 * heard what, how often and in which order. The compile-time checks hold the notice types to their
 * codes, and a loop over the codes does the same at run time.
 */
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
    // The listener takes whatever arguments the event carries and ignores them. It keeps the bare
    // pointer, so the mark must outlive it, as a string literal does.
    auto note(const char* what) {
        return [this, what](const auto&...) { heard += what; };
    }

    std::string heard;
};

TEST_F(Events, AListenerForOneCodeHearsOnlyThatCodeOfItsOwnEvent) {
    std::vector<std::optional<std::int64_t>> prices;
    const auto popups = listenClientNotify<PopLayerRequest>(
        [&](const PopLayerRequest& popup) { prices.push_back(popup.preferredPrice); });
    const auto closing = listenUserInfo(yl::CLIENT_MSG_BROKEN_CLOSE, note("closed"));

    requestPopLayer({.popLayer = yl::POP_LAYER::ADDCASH, .preferredPrice = 500});
    // The same code sent as a client notice must not reach the listener on the user-info event, so
    // "closed" is heard once although this code is sent twice.
    sendClientNotify(yl::CLIENT_MSG_BROKEN_CLOSE);
    sendUserInfo(yl::VT_MSG_USERWEALTH);
    sendUserInfo(yl::CLIENT_MSG_BROKEN_CLOSE);
    EXPECT_THAT(prices, ElementsAre(500));
    EXPECT_EQ(heard, "closed");
}

// A code alone does not make a notice: only the codes' own types do, which are made where the code is written and only
// from a code that carries nothing (sending CLIENT_MSG_ENTER_GAME or VT_CULB_PRIROOM_CHANGETYPE bare does not compile).
static_assert(!std::is_convertible_v<yl::NotifyCode, ClientNotify>);
// Convertibility covers implicit conversions only; this also rules out an explicit
// ClientNotify(code).
static_assert(!std::is_constructible_v<ClientNotify, yl::NotifyCode>);
static_assert(!std::is_convertible_v<yl::NotifyCode, UserInfoNotify>);
static_assert(!std::is_constructible_v<UserInfoNotify, yl::NotifyCode>);
static_assert(!BareClientCode::bare(yl::CLIENT_MSG_ENTER_GAME) && BareClientCode::bare(yl::CLIENT_MSG_POP_TASK));
// Pins the number of the first code, where the loop over the codes starts.
static_assert(yl::CLIENT_MSG_TAKE_SCREENSHOT == 102);

/// The codes of the records that carry fields, in the order of the notice's alternatives after the bare one.
template <std::size_t... Index>
std::vector<yl::NotifyCode> recordCodes(std::index_sequence<Index...>) {
    // Index + 1 passes over alternative 0, the bare notice, so the sequence must be one shorter
    // than the variant: with three alternatives, indexes 0 and 1 read alternatives 1 and 2.
    return {std::variant_alternative_t<Index + 1, ClientNotify>::what...};
}

TEST_F(Events, EachClientCodeHasItsRecordOrNoneAndTheRecordsReachTheirOwnListeners) {
    const auto records = recordCodes(std::make_index_sequence<std::variant_size_v<ClientNotify> - 1>());
    for (int code = yl::CLIENT_MSG_TAKE_SCREENSHOT; code <= yl::CLIENT_MSG_BANKRUPTCY_LOTTERY; ++code) {
        const auto what = static_cast<yl::NotifyCode>(code);
        // Being bare and having one record exclude each other. The check fails for a code with
        // neither, which nobody could send, and for a code that has both.
        EXPECT_NE(BareClientCode::bare(what), std::ranges::count(records, what) == 1) << code;
    }

    // Hides the fixture's string of the same name, so note() would not write here.
    std::vector<std::string> heard;
    const auto games = listenClientNotify<notice::EnterGame>(
        [&](const notice::EnterGame& game) { heard.push_back(fmt::format("enter {}", int{game.nKindID})); });
    const auto tomorrow = listenClientNotify(yl::CLIENT_MSG_TOMORROW_BONUS, [&] { heard.emplace_back("tomorrow"); });
    // Given no code, this listener hears the client notices of all codes. A notice that also has
    // its own listener therefore leaves two entries, the earlier registered first: "enter 57",
    // then the code's number. CLIENT_MSG_POP_TASK leaves only the number.
    const auto all = listenClientNotify(
        [&](const ClientNotify& notice) { heard.push_back(fmt::format("{}", int{whatOf(notice)})); });
    sendClientNotify(notice::EnterGame{.nKindID = 57, .teenpattiMode = 1});
    sendClientNotify(yl::CLIENT_MSG_TOMORROW_BONUS);
    sendClientNotify(yl::CLIENT_MSG_POP_TASK);
    EXPECT_THAT(heard, ElementsAre("enter 57", fmt::format("{}", int{yl::CLIENT_MSG_ENTER_GAME}), "tomorrow",
                                   fmt::format("{}", int{yl::CLIENT_MSG_TOMORROW_BONUS}),
                                   fmt::format("{}", int{yl::CLIENT_MSG_POP_TASK})));

    std::vector<int> kinds;
    const auto clubs = listenUserInfoNotice([&](const UserInfoNotify& notice) {
        const auto* changed = std::get_if<ClubRoomKindChanged>(&notice);
        // A record yields its kind and a bare notice its negated code, so the sign tells which
        // branch was taken.
        kinds.push_back(changed ? int{changed->kindId} : -int{objOf(notice)});
    });
    sendUserInfo(ClubRoomKindChanged{.kindId = 63});
    sendUserInfo(yl::VT_CULB_PRIROOM_HIDE);
    EXPECT_THAT(kinds, ElementsAre(63, -int{yl::VT_CULB_PRIROOM_HIDE}));
}

TEST_F(Events, AOneShotListenerIsNotReenteredAndCanBeRemoved) {
    auto& bus = DispatchEventManager::getInstance();
    const auto first = bus.once("key", [&](const std::any&) {
        heard += "1";
        // The nested dispatch must find this listener already spent; otherwise it would call
        // itself again and "1" would be appended more than once.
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
    // An event without a name is refused and yields no handle.
    EXPECT_EQ(facade.addCustomEventListener("", note("never")), std::nullopt);

    // The first dispatch gives "AB3": "scene" keeps only its latest listener, while those added
    // without a target stand side by side. After the removals the second gives "B0", as an empty
    // target removes none of them. Disabled, the facade's own dispatch gives nothing, yet the
    // global one still gives "G".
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
    // The lone 7 arrives as a list of one and gives "1i"; the facade's own list of two arrives as
    // it was sent and gives "2i".
    events().dispatch("ping", 7);
    SLFacade::dispatchGlobalCustomEvent("ping", {7, 8});
    EXPECT_EQ(heard, "1i2i");
}

TEST_F(Events, OnlyTheOutermostGuardCatches) {
    const auto inner = CallBackManager::guard("inner", [](int) -> int { throw std::runtime_error("broken"); });
    // Called inside another guard, the inner one lets the exception through. The addition is thus
    // never reached, and the result is 0 rather than 7, reported under the outer name. Called by
    // itself, the inner guard is the outermost and reports for itself.
    const auto outer = CallBackManager::guard("outer", [&] { return inner(1) + 7; });
    EXPECT_EQ(outer(), 0);
    EXPECT_EQ(inner(1), 0);
    EXPECT_THAT(takeErrors(), ElementsAre("outer: broken", "inner: broken"));
}

TEST(Hook, AResultReplacesTheOperationsAndBeforeItAlsoSkipsIt) {
    // Before: 4 runs the operation, the clamped -4 skips it, and -4 after the removal runs it
    // again, which makes 2 calls. After: the clamped call runs it too and only its result is
    // replaced, which makes 3.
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
