#include "engine/backend/Underlays.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

constexpr std::size_t noBudget = std::size_t{1} << 40;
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
    return !underlays.areaAt(pixels).ends.empty();
}

/// `looped` drawn once, with a picture of the whole area as its paints leave it.
void keepPictureOfLooped(Underlays& underlays) {
    auto& area = underlays.areaAt(looped);
    area.drawn({1, 2});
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
        framesElsewhere(underlays, 200);
        EXPECT_NE(underlays.repeatOf(underlays.areaAt(looped), 2), nullptr);
        underlays.endFrame(noBudget);
    }
    EXPECT_EQ(underlays.repeatCount(), 1U);

    framesElsewhere(underlays, 100);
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
    for (int frame = 0; frame < 46; ++frame) {
        EXPECT_NE(underlays.repeatOf(underlays.areaAt(looped), 2), nullptr);
        underlays.endFrame(noBudget);
    }
    EXPECT_FALSE(remembered(underlays, once));
}

} // namespace
} // namespace zandrel
