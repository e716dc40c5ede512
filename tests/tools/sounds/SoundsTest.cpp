/*
 * Parses recipes written as text and checks the notes, the error messages and the samples that
 * synthesise makes of them.
 */
#include "tools/sounds/Synthesiser.h"

namespace zandrel::sounds {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Sounds, StepsChordsHoldsAndVoicesGiveTheirNotes) {
    // Steps last 0.5 seconds here. The chord is held by ~ and so lasts 1 second, the rest fills 1
    // to 1.5, and the glide from 220 to 440 Hz starts at 1.5. The second voice starts at 3 and
    // plays its one-second step twice.
    const auto recipes = parseRecipes("# music\na.mp3: bell 0.5 A4+A5 ~ - A3>A4\n  | drum 1 at=3 repeat=2 C#2\n");
    ASSERT_EQ(recipes.size(), 1U);
    std::vector<std::tuple<double, double, long, long>> notes;
    for (const auto& note : recipes[0].notes) {
        notes.emplace_back(note.start, note.length, std::lround(note.fromHertz), std::lround(note.toHertz));
    }
    EXPECT_EQ(notes, (decltype(notes){
                         {0, 1, 440, 440}, {0, 1, 880, 880}, {1.5, 0.5, 220, 440}, {3, 1, 69, 69}, {4, 1, 69, 69}}));
}

TEST(Sounds, AFaultyRecipeNamesItsLine) {
    for (const std::string line : {"no colon", "a: kazoo 1 C4", "a: bell fast C4", "a: bell 1 H4", "a: bell 1",
                                   "a: bell 0 C4", "a: bell 100 C4 C4"}) {
        EXPECT_THAT([&] { parseRecipes("\n" + line); }, ThrowsMessage<std::runtime_error>(HasSubstr("line 2"))) << line;
    }
}

TEST(Sounds, ANoteHasItsPitchAndDiesAwayWithoutAClick) {
    const auto samples = synthesise(parseRecipes("a: beep 1 A4")[0]);
    int rises = 0;
    for (std::size_t index = 1; index < sampleRate; ++index) {
        // A tone rises through zero once in each cycle, so one second of A4 gives about 440 rises.
        rises += samples[index - 1] < 0 && samples[index] >= 0;
    }
    EXPECT_NEAR(rises, 440, 1);
    EXPECT_NEAR(samples.back(), 0, 10);
}

TEST(Sounds, ALoopIsExactlyItsStepsLongAndRingsOnIntoItsStart) {
    // Four steps of 0.25 make one second. The note starts at 0.75, and what rings on past the end
    // is heard at the start.
    const auto samples = synthesise(parseRecipes("a: loop | bell 0.25 - - - C5")[0]);
    EXPECT_EQ(samples.size(), std::size_t{sampleRate});
    EXPECT_GT(*std::max_element(samples.begin(), samples.begin() + 100), 500);
}

} // namespace
} // namespace zandrel::sounds
