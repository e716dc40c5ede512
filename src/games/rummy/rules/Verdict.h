#pragma once

#include "games/rummy/rules/GroupBlock.h"
#include "protocol/CMD_Game.h"

namespace zandrel::rummy {

/// What a group counts as, given the rest of the hand.
enum class Standing {
    Empty,
    FirstLife,  ///< The pure run.
    SecondLife, ///< The second run.
    FurtherRun,
    Set,
    NeedsFirstLife,
    NeedsSecondLife,
    NotCorrect,
    Jokers, ///< One or two wild cards.
    Single,
};

struct GroupVerdict {
    Standing standing = Standing::Empty;
    int deadwood = 0; ///< The group's points if they count against the player.

    bool operator==(const GroupVerdict&) const = default;
};

struct HandVerdict {
    std::array<GroupVerdict, groupSlots> groups;
    int deadwood = 0; ///< At most `MAX_DEADWOOD`.
    bool hasPureRun = false;
    bool hasTwoRuns = false; ///< One of them pure.

    [[nodiscard]] bool isComplete() const { return hasPureRun && deadwood == 0; }
    /// What the rules take as a show. A pure run beside groups of wild cards alone also leaves no deadwood, and is not.
    [[nodiscard]] bool isShow() const { return hasTwoRuns && deadwood == 0; }
};

HandVerdict judgeHand(Groups groups, CardByte magicCard);

} // namespace zandrel::rummy
