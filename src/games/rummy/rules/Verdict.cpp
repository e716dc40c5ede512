/*
 * Judges a hand in two passes, because what a run or a set is worth depends on the other groups.
 * The first pass finds the runs and picks one pure run among them; the second gives each slot its
 * standing and adds up the points that still count.
 */
#include "games/rummy/rules/Verdict.h"

#include "games/rummy/rules/GameLogic.h"

#include <algorithm>

namespace zandrel::rummy {
namespace {

using GameLogic::Run;

GroupVerdict judgeLoose(const CardList& cards, int points) {
    if (cards.empty()) {
        return {};
    }
    if (points == 0) {
        return {Standing::Jokers};
    }
    return {cards.size() == 1 ? Standing::Single : Standing::NotCorrect, points};
}

} // namespace

HandVerdict judgeHand(Groups groups, CardByte magicCard) {
    std::array<Run, groupSlots> runs{};
    std::optional<std::size_t> firstLife;
    for (std::size_t slot = 0; slot < groupSlots; ++slot) {
        runs[slot] = groups[slot].size() < shortestMeld ? Run::None : GameLogic::isLine(groups[slot], magicCard);
        if (runs[slot] == Run::Pure) {
            // The loop goes on, so the last pure run becomes the first life. With pure runs in
            // slots 0 and 2 and another run in slot 1, slot 2 is the first life, slot 0 the second
            // and slot 1 a further run.
            firstLife = slot;
        }
    }

    HandVerdict hand;
    hand.hasPureRun = firstLife.has_value();
    // The pure run is itself one of the two.
    hand.hasTwoRuns = hand.hasPureRun && std::ranges::count_if(runs, [](Run run) { return run != Run::None; }) >= 2;
    auto nextRun = Standing::SecondLife;
    for (std::size_t slot = 0; slot < groupSlots; ++slot) {
        const int points = GameLogic::GetNodeScore(groups[slot], magicCard);
        const bool isRun = runs[slot] != Run::None;
        auto& verdict = hand.groups[slot];
        if (!isRun && !GameLogic::isSet(groups[slot], magicCard)) {
            verdict = judgeLoose(groups[slot], points);
        } else if (!hand.hasPureRun) {
            verdict = {Standing::NeedsFirstLife, points};
        } else if (slot == firstLife) {
            verdict = {Standing::FirstLife};
        } else if (!hand.hasTwoRuns) {
            verdict = {Standing::NeedsSecondLife, points};
        } else {
            verdict = {isRun ? std::exchange(nextRun, Standing::FurtherRun) : Standing::Set};
        }
        // Verdicts given without points add 0. The sum is capped at each step, so it cannot pass
        // `MAX_DEADWOOD`.
        hand.deadwood = std::min(hand.deadwood + verdict.deadwood, MAX_DEADWOOD);
    }
    return hand;
}

} // namespace zandrel::rummy
