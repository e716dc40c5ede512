#pragma once

#include "games/rummy/arrange/Arrangement.h"

#include <sstream>

/// Cards as text: "As Th 5d 5d' Xs | Kc". T is the ten, X and Y are the jokers, an apostrophe marks the second
/// deck, and bars part the groups.
namespace zandrel::rummy::arrange {

inline constexpr std::string_view RankLetters = "?A23456789TJQK??XY";
inline constexpr std::string_view SuitLetters = "shcd";

inline Hand hand(const std::string& text) {
    Hand groups(text.empty() ? 0 : 1);
    std::istringstream words(text);
    for (std::string word; words >> word;) {
        if (word == "|") {
            groups.emplace_back();
        } else {
            const int suitField = static_cast<int>(SuitLetters.find(word[1])) + (word.size() > 2 ? SuitCount : 0);
            groups.back().emplace_back(Card::makeCardValue(suitField, static_cast<int>(RankLetters.find(word[0]))));
        }
    }
    return groups;
}

inline Group cards(const std::string& text) {
    return flattened(hand(text));
}

inline std::string text(const Group& group) {
    std::string result;
    for (const Card& card : group) {
        result += result.empty() ? "" : " ";
        result += {RankLetters[card.cardValue], SuitLetters[card.cardType]};
        result += card.value >> Card::RankBits >= SuitCount ? "'" : "";
    }
    return result;
}

inline std::string text(const Hand& groups) {
    std::string result;
    for (const Group& group : groups) {
        result += (result.empty() ? "" : " | ") + text(group);
    }
    return result;
}

/// An arrangement that holds these groups as its melds, as far as they are melds.
inline Arrangement arranged(const std::string& groups, int wildRank = NoWildRank) {
    Arrangement state(Melds(wildRank), cards(groups));
    for (const Group& group : hand(groups)) {
        if (const GroupType type = state.melds.judgeGroupType(group); type == GroupType::PureSeq) {
            state.pureCards.push_back(group);
        } else if (type != GroupType::None) {
            (type == GroupType::MixSeq ? state.mixCards : state.setCards).push_back(group);
        }
    }
    state.removeSortCards();
    return state;
}

/// The melds, a slash, and the odd cards.
inline std::string text(const Arrangement& state) {
    return text(state.allMelds()) + " /" + (state.curCards.empty() ? "" : " " + text(state.curCards));
}

} // namespace zandrel::rummy::arrange
