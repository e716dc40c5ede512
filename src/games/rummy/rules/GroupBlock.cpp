/*
 * Turns a grouping of cards into a flat row of bytes and back. The writers end each slot, full or
 * empty, with `noCard`, and the reader opens a new slot at the first card after such a separator.
 */
#include "games/rummy/rules/GroupBlock.h"

#include "protocol/CMD_Game.h"

#include <algorithm>

namespace zandrel::rummy {
namespace {

void appendGroup(CardList& block, const CardList& group) {
    std::ranges::copy(group, std::back_inserter(block));
    block.push_back(noCard);
}

} // namespace

Groups readGroupBlock(std::span<const CardByte> block) {
    // The last byte of a whole block is always a separator.
    block = block.first(std::min<std::size_t>(block.size(), GROUP_CARD_COUNT - 1));
    Groups groups;
    std::size_t slot = 0;
    bool afterSeparator = false;
    for (const auto card : block) {
        if (card == noCard) {
            afterSeparator = true;
            continue;
        }
        // The first card of a group clears the flag, so several zeros in a row move on by one slot
        // only: 0, 5, 0, 0, 6 puts 5 in slot 1 and 6 in slot 2.
        if (std::exchange(afterSeparator, false)) {
            slot = std::min(slot + 1, groupSlots - 1);
        }
        groups[slot].push_back(card);
    }
    return groups;
}

CardList slotBlock(const Groups& groups) {
    CardList block;
    for (const auto& group : groups) {
        appendGroup(block, group);
    }
    return block;
}

CardList packedBlock(const Groups& groups) {
    auto packed = groups;
    // With A in slot 0 and B in slot 2, `slotBlock` alone would give A 0 0 B 0 0 0 0. Closing up
    // first gives A 0 B 0 0 0 0 0, with the groups still in their order.
    std::ranges::stable_partition(packed, [](const CardList& group) { return !group.empty(); });
    auto block = slotBlock(packed);
    block.push_back(noCard);
    return block;
}

bool holdSameCards(const Groups& a, const Groups& b) {
    // Both blocks hold six separators, so these cancel out and the cards decide, repeats included.
    return std::ranges::is_permutation(slotBlock(a), slotBlock(b));
}

} // namespace zandrel::rummy
