/*
 * Holds the card helpers that the rummy code builds on: points, the deck, names and the packing of
 * groups into a block. Equal cards are equal bytes, so a hand is a collection in which copies
 * count. No card is 0, which lets that byte part the groups.
 */
#include "sandbox/rummy/Cards.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace zandrel::sandbox::rummy {

int pointsOf(std::span<const Card> cards, Card magic) {
    int points = 0;
    for (const Card card : cards) {
        if (!isWild(card, magic)) {
            // Aces and court cards count 10 and wild cards nothing: an ace, a 7 and a king with a
            // 5 cut make 27.
            points += valueOf(card) == 1 ? 10 : std::min(valueOf(card), 10);
        }
    }
    return points;
}

Cards fullDeck() {
    Cards deck;
    for (int pack = 0; pack < 2; ++pack) {
        for (int index = 0; index < 52; ++index) {
            // Index 27 gives suit 2 and value 2, the byte 0x22, named "2H".
            deck.push_back(static_cast<Card>(index / 13 << 4 | (index % 13 + 1)));
        }
        deck.insert(deck.end(), {0x4E, 0x4F});
    }
    return deck;
}

bool removeCard(Cards& cards, Card card) {
    const auto found = std::find(cards.rbegin(), cards.rend(), card);
    if (found == cards.rend()) {
        return false;
    }
    // A reverse iterator's base lies one past its element, hence the step before the erase.
    cards.erase(std::next(found).base());
    return true;
}

Cards flatten(const Groups& groups) {
    Cards cards;
    for (const auto& group : groups) {
        cards.insert(cards.end(), group.begin(), group.end());
    }
    return cards;
}

// Taken by value, as both are sorted to compare them.
bool sameCards(Cards some, Cards others) {
    std::ranges::sort(some);
    std::ranges::sort(others);
    return some == others;
}

std::string nameOf(Card card) {
    if (card == 0x4E || card == 0x4F) {
        return card == 0x4E ? "J1" : "J2";
    }
    // Guards the two lookups below, and lets error messages name a byte that is no card.
    if (suitOf(card) > 3 || valueOf(card) < 1 || valueOf(card) > 13) {
        return "??";
    }
    return {"A23456789TJQK"[valueOf(card) - 1], "DCHS"[suitOf(card)]};
}

std::string namesOf(std::span<const Card> cards) {
    std::string names;
    for (const Card card : cards) {
        names += (names.empty() ? "" : " ") + nameOf(card);
    }
    return names;
}

Cards parseCards(std::string_view names) {
    const auto deck = fullDeck();
    Cards cards;
    std::istringstream words{std::string(names)};
    for (std::string name; words >> name;) {
        const auto found = std::ranges::find(deck, name, nameOf);
        if (found == deck.end()) {
            throw std::invalid_argument("'" + name + "' is no card; cards are named like 7H, TS, AD and J1");
        }
        cards.push_back(*found);
    }
    return cards;
}

GroupBlock toBlock(const Groups& groups) {
    GroupBlock block{};
    std::size_t next = 0;
    std::size_t written = 0;
    for (const auto& group : groups) {
        for (const Card card : group) {
            block.at(next++) = card;
        }
        // After the sixth group no gap is left, so later cards run on in it. A hand of 14 with
        // five gaps takes 19 of the 20 bytes.
        if (!group.empty() && ++written < mostGroups) {
            ++next;
        }
    }
    return block;
}

Groups fromBlock(std::span<const std::uint8_t> block, std::size_t cardCount) {
    Groups groups(1);
    // Stops at the last card, so the zeros that fill up the block are not read.
    for (std::size_t next = 0; next < block.size() && cardCount > 0; ++next) {
        if (block[next] == 0) {
            groups.emplace_back();
        } else {
            groups.back().push_back(block[next]);
            --cardCount;
        }
    }
    std::erase(groups, Cards{});
    return groups;
}

} // namespace zandrel::sandbox::rummy
