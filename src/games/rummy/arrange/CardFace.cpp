/*
 * Turns a card code into the list of picture names that make up its face, ordered from the bottom
 * up so that a caller can stack them as they come.
 */
#include "games/rummy/arrange/CardFace.h"

namespace zandrel::rummy::arrange {

using Role = FacePart::Role;

std::vector<FacePart> faceParts(std::uint8_t code, bool wild) {
    const Card card(code);
    const auto rank = std::to_string(card.cardValue);
    const auto suit = std::to_string(card.cardType);
    const auto figure = "card_type_" + rank + ".png";
    if (card.cardValue == BlackJoker || card.cardValue == RedJoker) {
        return {{Role::Background, figure}};
    }
    if (card.cardValue < Ace || card.cardValue > King) {
        return {};
    }
    // Hearts are 1 and diamonds 3, so the odd suit numbers are the red ones.
    const bool red = card.cardType % 2 == 1;
    std::vector<FacePart> parts{{Role::Background, "card_bg.png"},
                                {Role::Rank, "card_num_" + rank + (red ? "_0.png" : "_1.png")},
                                {Role::SmallSuit, "card_type_" + suit + "_0.png"},
                                {Role::Centre, card.cardValue < Jack ? "card_type_b_" + suit + "_0.png" : figure}};
    if (wild) {
        const auto tag = wildTagParts();
        // The tag's first part goes directly above the background and its last on top, so
        // wildTagParts has to keep that order.
        parts.insert(parts.begin() + 1, tag.front());
        parts.push_back(tag.back());
    }
    return parts;
}

std::vector<FacePart> wildTagParts() {
    return {{Role::WildBackground, "card_wild_bg.png"}, {Role::WildMark, "card_wild2.png"}};
}

} // namespace zandrel::rummy::arrange
