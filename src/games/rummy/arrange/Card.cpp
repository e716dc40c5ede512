/*
 * Works out a card's points and its name parts from the rank and suit decoded in the constructor.
 */
#include "games/rummy/arrange/Card.h"

#include "games/rummy/arrange/Melds.h"
#include "games/rummy/arrange/Player.h"

#include <array>

namespace zandrel::rummy::arrange {

int Card::getPoint() const {
    // A card without an owner or a game is valued as if no rank were wild.
    return Melds(player && player->game ? player->game->wildCard : NoWildRank).getPoint(cardValue);
}

std::string Card::getCardTypeStr() const {
    static constexpr std::array Names{"bt", "ht", "mh", "fk"};
    return Names.at(cardType);
}

std::string Card::getCardValueStr() const {
    switch (cardValue) {
    case Ace: return "a";
    case Jack: return "j";
    case Queen: return "q";
    case King: return "k";
    case BlackJoker: return "jokerbl";
    case RedJoker: return "jokerre";
    // Ranks 2 to 10 are written as numbers; a rank of no card, such as 14, gives an empty string.
    default: return cardValue > Ace && cardValue < Jack ? std::to_string(cardValue) : "";
    }
}

} // namespace zandrel::rummy::arrange
