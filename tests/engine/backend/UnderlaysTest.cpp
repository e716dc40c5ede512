/*
 * Drives Underlays frame by frame and checks how long it remembers areas, their pictures and the
 * memory of dropped pictures. A test looks an area up by its rectangle, records what was drawn,
 * may keep a picture under a digest, and then ends the frame. Age is counted in ended frames, so
 * the tests need no clock and can probe both sides of a limit. The trim calls take a byte budget,
 * which lets a test separate loss through age from loss through lack of room.
 */
#include "engine/backend/Underlays.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace zandrel {
namespace {

// About a terabyte, far above what these pictures take, so whatever disappears under it went
// because of its age.
constexpr std::size_t noBudget = std::size_t{1} << 40;
// The two rectangles share no pixels: one ends at x = 40, the other starts at x = 100. Drawing one
// therefore leaves what the window shows of the other intact.
const Rect looped{0, 0, 40, 40};
const Rect other{100, 0, 40, 40};

/// Frames that draw only `other`, as a window drawing something else would.
void framesElsewhere(Underlays& underlays, int count) {
    for (int frame = 0; frame < count; ++frame) {
        underlays.areaAt(other).drawn({7});
        underlays.endFrame(noBudget);
        underlays.trimRepeats(noBudget);
    }
}

/// Whether the area is still remembered: one made anew has drawn nothing yet.
bool remembered(Underlays& underlays, const Rect& pixels = looped) {
    // The lookup itself makes a missing area, so asking changes the state: a forgotten area exists
    // again afterwards, with no ends.
    return !underlays.areaAt(pixels).ends.empty();
}

/// `looped` drawn once, with a picture of the whole area as its paints leave it.
void keepPictureOfLooped(Underlays& underlays) {
    auto& area = underlays.areaAt(looped);
    area.drawn({1, 2});
    // The digest equals the last one drawn, which is what makes this a picture of the finished
    // area and not of a step on the way.
    underlays.keep(area, {.digest = 2});
    underlays.endFrame(noBudget);
}

TEST(UnderlaysTest, AreasAndPicturesAreForgottenOnceUnusedForTheirTimeAndNotBefore) {
    // An area with no picture is kept for 45 frames after it was last drawn; a picture of a whole area for 240 after
    // it was last shown, and its area with it.
    struct Case {
        bool pictured;
        int framesAway;
        bool kept;
    };
    for (const auto [pictured, framesAway, kept] :
         {Case{false, 45, true}, Case{false, 46, false}, Case{true, 240, true}, Case{true, 241, false}}) {
        Underlays underlays;
        auto& area = underlays.areaAt(looped);
        area.drawn({1, 2});
        if (pictured) {
            underlays.keep(area, {.digest = 2});
        }
        underlays.endFrame(noBudget);
        framesElsewhere(underlays, framesAway);
        EXPECT_EQ(underlays.repeatCount(), pictured && kept ? 1U : 0U) << pictured << " " << framesAway;
        EXPECT_EQ(remembered(underlays), kept) << pictured << " " << framesAway;
    }
}

TEST(UnderlaysTest, APictureShownNowAndThenStaysAndOnePushedOutLeavesItsAreaToBeForgottenAsUnpictured) {
    Underlays underlays;
    keepPictureOfLooped(underlays);
    for (int round = 0; round < 4; ++round) {
        // 200 frames is within the 240 a picture lasts, but four rounds add up to 800. The picture
        // survives because being found by repeatOf starts its time again.
        framesElsewhere(underlays, 200);
        EXPECT_NE(underlays.repeatOf(underlays.areaAt(looped), 2), nullptr);
        underlays.endFrame(noBudget);
    }
    EXPECT_EQ(underlays.repeatCount(), 1U);

    framesElsewhere(underlays, 100);
    // 100 frames is past the 45 of an unpictured area, so the picture alone was holding the area.
    // Once a budget of zero removes it, the next frame is enough for the area to go.
    underlays.trimRepeats(0);
    EXPECT_EQ(underlays.repeatCount(), 0U);
    framesElsewhere(underlays, 1);
    EXPECT_FALSE(remembered(underlays)) << "drawn 100 frames ago, and with no picture now";
}

TEST(UnderlaysTest, AnAreaDrawnOnceBesidePicturesShownEveryFrameGoesInItsOwnTime) {
    Underlays underlays;
    keepPictureOfLooped(underlays);
    const Rect once{200, 0, 40, 40};
    underlays.areaAt(once).drawn({3});
    underlays.endFrame(noBudget);
    // One frame more than the 45 an unpictured area gets. No trim is called here, so forgetting an
    // area must not depend on one.
    for (int frame = 0; frame < 46; ++frame) {
        EXPECT_NE(underlays.repeatOf(underlays.areaAt(looped), 2), nullptr);
        underlays.endFrame(noBudget);
    }
    EXPECT_FALSE(remembered(underlays, once));
}

TEST(UnderlaysTest, PicturesOfAnAreaNoLongerDrawnAreLetGoBeyondTheirBudgetOldestFirst) {
    // Three pictures of `looped`, shown in turn, and one of `other`, which is drawn and shown in every frame; a
    // picture of 40 by 40 pixels is 6,400 bytes.
    constexpr std::size_t picture = 40 * 40 * 4;
    struct Case {
        int framesAway;
        std::size_t budget;
        std::vector<std::size_t> kept;
    };
    // The budget counts the picture of `other` too. With four pictures, 25,600 bytes, against
    // 12,800, two must go: 2 and 3 are the oldest, leaving 4 and 7. A budget of four pictures is
    // met exactly, so nothing goes even after 200 frames, and at 59 frames even a budget of zero
    // takes nothing.
    for (const auto& [framesAway, budget, kept] :
         {Case{59, 0, {2, 3, 4}}, Case{60, 2 * picture, {4}}, Case{60, 0, {}}, Case{200, 4 * picture, {2, 3, 4}}}) {
        Underlays underlays;
        for (const std::size_t digest : {2U, 3U, 4U}) {
            auto& looping = underlays.areaAt(looped);
            looping.drawn({1, digest});
            underlays.keep(looping, {.digest = digest});
            // Kept in the first round alone, so that `other` has a single picture to count at the
            // end.
            if (digest == 2) {
                underlays.keep(underlays.areaAt(other), {.digest = 7});
            }
            underlays.endFrame(noBudget);
        }
        for (int frame = 0; frame < framesAway; ++frame) {
            auto& shown = underlays.areaAt(other);
            EXPECT_NE(underlays.repeatOf(shown, 7), nullptr);
            shown.drawn({7});
            underlays.endFrame(noBudget);
            underlays.trimUndrawn(budget);
        }
        auto& area = underlays.areaAt(looped);
        std::vector<std::size_t> left;
        // The digests are compared in the order they were kept, oldest first. If the area itself
        // has been forgotten, the lookup makes an empty one, which matches an empty list.
        for (const auto& repeat : area.pictures) {
            left.push_back(repeat.digest);
        }
        EXPECT_EQ(left, kept) << framesAway << " " << budget;
        EXPECT_EQ(underlays.areaAt(other).pictures.size(), 1U) << "drawn in every frame";
    }
}

TEST(UnderlaysTest, APictureLetGoLendsItsMemoryToTheNextOfItsSizeForAWhile) {
    // Stand-ins for pictures: only who holds them matters here.
    std::array<int, 2> memory{};
    // The deleter does nothing because the array owns the memory, and the pointers must not be
    // dereferenced. Each call starts a separate reference count on the same address, so comparing
    // with a new texture(0) adds no holder to the one under test.
    const auto texture = [&](int index) {
        return std::shared_ptr<AreaPicture>(reinterpret_cast<AreaPicture*>(&memory.at(index)), [](AreaPicture*) {});
    };
    struct Case {
        const char* what;
        int framesAfter;
        int width;
        bool lent;
    };
    for (const auto [what, framesAfter, width, lent] :
         {Case{"at once", 0, 40, true}, Case{"a while after", 60, 40, true}, Case{"too long after", 61, 40, false},
          Case{"of another size", 0, 41, false}}) {
        Underlays underlays;
        keepPictureOfLooped(underlays);
        underlays.areaAt(looped).pictures.front().picture = texture(0);
        // Pushed out of its budget.
        underlays.trimRepeats(0);
        ASSERT_EQ(underlays.spareCount(), 1U) << what;
        framesElsewhere(underlays, framesAfter);
        const auto spare = underlays.spare(width, 40);
        EXPECT_EQ(spare != nullptr, lent) << what;
        EXPECT_TRUE(!spare || spare.get() == texture(0).get()) << what;
    }

    // What something else still holds is not lent, and neither is what an area forgotten held once it is taken.
    Underlays underlays;
    keepPictureOfLooped(underlays);
    // This second reference stays alive past the trim, which is why the dropped picture does not
    // become a spare.
    const auto held = texture(1);
    underlays.areaAt(looped).pictures.front().picture = held;
    underlays.trimRepeats(0);
    EXPECT_EQ(underlays.spareCount(), 0U);
    auto& area = underlays.areaAt(looped);
    area.picture = texture(0);
    // 47 frames is long enough for the unpictured area to be forgotten, yet short of the 60 for
    // which a spare is still lent.
    framesElsewhere(underlays, 47);
    EXPECT_FALSE(remembered(underlays));
    EXPECT_NE(underlays.spare(40, 40), nullptr) << "the forgotten area's picture";
    // The call before took the spare out of the store, so the same memory cannot be lent twice.
    EXPECT_EQ(underlays.spare(40, 40), nullptr);
}

TEST(UnderlaysTest, WhatTheWindowShowsOfAnAreaIsForgottenOnceAnythingElseIsDrawnOverIt) {
    struct Case {
        const char* what;
        std::function<void(Underlays&)> between;
        bool known;
    };
    const std::vector<Case> cases{
        {"a frame elsewhere", [](Underlays& underlays) { framesElsewhere(underlays, 3); }, true},
        {"an area over it",
         [](Underlays& underlays) {
             // Covers the corner of `looped` from 20 to 40 both ways; a partial overlap is enough
             // to make its shown state unknown.
             underlays.areaAt({20, 20, 40, 40}).drawn({});
         },
         false},
        {"a frame of the whole window", [](Underlays& underlays) { underlays.endFrame(noBudget); }, false},
        {"its own drawing cut short", [](Underlays& underlays) { underlays.areaAt(looped); }, false},
    };
    for (const auto& [what, between, known] : cases) {
        Underlays underlays;
        auto& area = underlays.areaAt(looped);
        // Set before drawn, and read back as `shown` at a later lookup. In the last case a lookup
        // with no drawn after it loses that state, since the drawing was begun but not finished.
        area.showing = {.picture = 7, .over = {{4, 4, 8, 8}}};
        area.drawn({1});
        underlays.endFrame(noBudget);
        between(underlays);
        // A picture of 0 stands for nothing known about what the window shows.
        EXPECT_EQ(underlays.areaAt(looped).shown.picture, known ? 7U : 0U) << what;
    }
}

} // namespace
} // namespace zandrel
