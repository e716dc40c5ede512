/*
 * Turns the short text in which tests write hands into card lists and groups. Each function splits
 * its text and hands the pieces to the one before it.
 */
#pragma once

#include "games/rummy/rules/GameLogic.h"
#include "games/rummy/rules/GroupBlock.h"

#include <sstream>
#include <stdexcept>

// Cards as tests write them: "7H TS JK", with "0" for no card and "|" between slots.
namespace zandrel::rummy::written {

inline CardByte card(const std::string& name) {
    for (const auto candidate : GameLogic::deck()) {
        if (cardName(candidate) == name) {
            return candidate;
        }
    }
    return name == "0" ? noCard : throw std::invalid_argument("no such card: " + name);
}

inline CardList cards(const std::string& names) {
    CardList list;
    std::istringstream words(names);
    for (std::string name; words >> name;) {
        list.push_back(card(name));
    }
    return list;
}

inline Groups groups(const std::string& slots) {
    Groups hand;
    std::istringstream parts(slots);
    std::size_t slot = 0;
    for (std::string names; std::getline(parts, names, '|');) {
        // "7H TS||JK" fills slot 0 with two cards, slot 1 with none and slot 2 with one. Surplus
        // slots make at() throw.
        hand.at(slot++) = cards(names);
    }
    return hand;
}

} // namespace zandrel::rummy::written
