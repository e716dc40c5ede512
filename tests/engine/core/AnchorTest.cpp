/*
 * Checks that ending an anchor runs the callbacks tied to it, once each and in order, whatever
 * those callbacks do to the anchor or to each other. The handle that a tie returns decides whether
 * its callback still runs: cutting it, dropping it or the end itself makes it void. Weak
 * references turn empty at the same end.
 */
#include "engine/core/Anchor.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(AnchorPoint, TellsEachTieOnceFirstOnesFirstAndNoneThatWasCutOrDropped) {
    AnchorPoint anchor;
    std::vector<std::string> heard;
    const auto note = [&](std::string name) { return [&heard, name] { heard.push_back(name); }; };
    // Tied before the others but heard after them: the order given counts for more than the order
    // of tying.
    auto last = anchor.tie(note("last"), Anchor::Order::Last);
    auto first = anchor.tie(note("first"));
    auto cut = anchor.tie(note("cut"));
    (void)anchor.tie(note("dropped"));
    auto second = anchor.tie(note("second"));
    cut.cut();
    EXPECT_TRUE(first);
    EXPECT_FALSE(cut);

    const Weak<Anchor> weak(anchor);
    anchor.end();
    // The second end finds no ties left, so each name is heard once.
    anchor.end();
    EXPECT_THAT(heard, ElementsAre("first", "second", "last"));
    EXPECT_FALSE(first);
    EXPECT_FALSE(last);
    EXPECT_FALSE(weak);

    EXPECT_FALSE(anchor.tie(note("late"))) << "a tie to an ended anchor holds nothing";
    anchor.revive();
    auto revived = anchor.tie(note("revived"));
    EXPECT_TRUE(revived);
    heard.clear();
    anchor.end();
    EXPECT_THAT(heard, ElementsAre("revived")) << "and hears nothing of a later end";
}

TEST(AnchorPoint, MayGoOrLoseItsTiesWhileItTellsOfItsEnd) {
    auto anchor = std::make_unique<AnchorPoint>();
    std::vector<std::string> heard;
    Anchor::Tie cutByTheFirst;
    Anchor::Tie droppedByTheFirst;
    auto first = anchor->tie([&] {
        heard.emplace_back("first");
        cutByTheFirst.cut();
        droppedByTheFirst = {};
        // The anchor is destroyed inside its own end, which must still reach "after" and "last"
        // without touching the object that has gone.
        anchor.reset();
    });
    cutByTheFirst = anchor->tie([&] { heard.emplace_back("cut"); });
    droppedByTheFirst = anchor->tie([&] { heard.emplace_back("dropped"); });
    auto after = anchor->tie([&] { heard.emplace_back("after"); });
    auto last = anchor->tie([&] { heard.emplace_back("last"); }, Anchor::Order::Last);

    anchor->end();
    EXPECT_THAT(heard, ElementsAre("first", "after", "last"));
    EXPECT_FALSE(anchor);

    heard.clear();
    auto going = std::make_unique<AnchorPoint>();
    auto tie = going->tie([&] { heard.emplace_back("gone"); });
    going.reset();
    EXPECT_THAT(heard, ElementsAre("gone")) << "an anchor that goes ends";
    EXPECT_FALSE(tie);
    tie.cut();

    // The temporary anchor dies at the end of this statement, so "again" is heard here and the tie
    // is void from the start.
    auto outlived = std::make_unique<Anchor::Tie>(AnchorPoint().tie([&] { heard.emplace_back("again"); }));
    EXPECT_FALSE(*outlived);
    outlived.reset();
    EXPECT_THAT(heard, ElementsAre("gone", "again"));
}

} // namespace
} // namespace zandrel
