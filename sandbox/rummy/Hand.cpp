/*
 * Plays one deal from the shuffle to the final points. Turns go from Draw to Discard and on to the
 * next chair, until a winning show opens Declare or a single player is left and the hand is Over.
 * A move checks its phase and cards before it changes anything, so an IllegalMove leaves the hand
 * as it was. The top of a pile is the back of its vector. A hand can also be written to JSON and
 * read back, with its cards counted against two packs.
 */
#include "sandbox/rummy/Hand.h"

#include "protocol/CMD_Game.h"
#include "sandbox/rummy/Solver.h"

#include <fmt/format.h>

#include <algorithm>

namespace zandrel::sandbox::rummy {
namespace {

using zandrel::rummy::FIRST_DROP_POINTS;
using zandrel::rummy::MAX_DEADWOOD;
using zandrel::rummy::MIDDLE_DROP_POINTS;

// The pile must not be empty; drawFrom tests that first.
Card takeTop(Cards& pile) {
    const Card top = pile.back();
    pile.pop_back();
    return top;
}

void requireSame(const Groups& claimed, const Cards& held) {
    if (!sameCards(flatten(claimed), held) || claimed.size() > mostGroups) {
        throw IllegalMove(fmt::format("groups of {} from a hand of {}", namesOf(flatten(claimed)), namesOf(held)));
    }
}

} // namespace

Hand::Hand(const std::vector<Chair>& chairs, Chair first, const StackedDeck& stacked, Random& random)
    : closed_(fullDeck()), current_(first) {
    random.shuffle(closed_);
    // Stacked cards leave the deck before anyone is dealt to, so a random deal cannot use them up.
    // Asking for a third 7H throws.
    const auto reserve = [this](const Cards& cards) {
        for (const Card card : cards) {
            if (!removeCard(closed_, card)) {
                throw IllegalMove("two packs do not hold another " + nameOf(card));
            }
        }
    };
    for (const auto& [chair, cards] : stacked.hands) {
        reserve(cards);
    }
    reserve(stacked.draws);
    reserve(stacked.open ? Cards{*stacked.open} : Cards{});

    for (const Chair chair : chairs) {
        auto cards = stacked.hands.contains(chair) ? stacked.hands.at(chair) : Cards{};
        // A stacked hand may be short; the shuffled deck fills it up to 13.
        while (cards.size() < handSize) {
            cards.push_back(takeTop(closed_));
        }
        players_[chair].groups = {cards};
    }
    open_ = {stacked.open ? *stacked.open : takeTop(closed_)};
    // The cut card lies beside the deck and is never drawn. A stacked one may be a copy that is held elsewhere.
    magic_ = stacked.magic.value_or(closed_.front());
    // Without a copy in the deck the bottom card goes instead, so the deck shrinks by one either
    // way: two players leave 108 - 26 - 1 - 1 = 80 cards.
    if (!removeCard(closed_, magic_)) {
        closed_.erase(closed_.begin());
    }
    // Put back only after the deal and the cut, and in reverse, so that the first stacked draw
    // ends up on top.
    closed_.insert(closed_.end(), stacked.draws.rbegin(), stacked.draws.rend());
}

std::optional<Chair> Hand::winner() const {
    const auto found =
        std::ranges::find(players_, Standing::Won, [](const auto& seat) { return seat.second.standing; });
    return found == players_.end() ? std::nullopt : std::optional(found->first);
}

void Hand::require(Phase phase, const char* move) const {
    if (phase_ != phase) {
        throw IllegalMove(fmt::format("{} at the wrong time", move));
    }
}

Card Hand::drawClosed() {
    return drawFrom(closed_);
}

Card Hand::takeOpen() {
    if (!mayTakeOpenCard()) {
        throw IllegalMove("a draw of an open card that may not be taken");
    }
    return drawFrom(open_);
}

Card Hand::drawFrom(Cards& pile) {
    require(Phase::Draw, "a draw");
    if (pile.empty()) {
        throw IllegalMove("a draw from an empty deck");
    }
    auto& player = players_.at(current_);
    player.lastDrawn = takeTop(pile);
    // The drawn card forms a group of its own, so until the discard a player may have one group
    // more than the usual limit.
    player.groups.push_back({player.lastDrawn});
    phase_ = Phase::Discard;
    return player.lastDrawn;
}

// Moves a card to the open pile but leaves the phase to the caller. Given groups must hold exactly
// the remaining cards; without them the player's old grouping stays, less that card.
void Hand::layDown(Card card, std::optional<Groups> kept) {
    require(Phase::Discard, "a discard");
    auto& player = players_.at(current_);
    auto rest = player.cards();
    if (!removeCard(rest, card)) {
        throw IllegalMove(fmt::format("a discard of {} from a hand of {}", nameOf(card), namesOf(rest)));
    }
    if (kept) {
        requireSame(*kept, rest);
        player.groups = std::move(*kept);
    } else {
        // The removal happens in the condition. The loop needs no end test, as the card was found
        // in the hand above.
        for (auto group = player.groups.rbegin(); !removeCard(*group, card); ++group) {
        }
        // Discarding a card that stood alone, such as the one just drawn, leaves an empty group
        // behind.
        std::erase(player.groups, Cards{});
    }
    player.lastDrawn = 0;
    player.hasDiscarded = true;
    open_.push_back(card);
}

void Hand::discard(Card card, std::optional<Groups> kept) {
    layDown(card, std::move(kept));
    passTurn();
}

bool Hand::show(Card card, Groups kept) {
    layDown(card, std::move(kept));
    auto& player = players_.at(current_);
    if (!isWinning(player.groups, magic_)) {
        // A failed show costs the full MAX_DEADWOOD and puts the player out; the others play on.
        putOut(current_, Standing::WrongShow, MAX_DEADWOOD);
        return false;
    }
    player.standing = Standing::Won;
    // The turn stays with the winner while the players still in the hand declare their groups.
    phase_ = Phase::Declare;
    return true;
}

void Hand::drop(Chair chair) {
    // Any chair still playing may drop, not just the one whose turn it is.
    if (!current() || !isPlaying(chair)) {
        throw IllegalMove("a drop at the wrong time");
    }
    putOut(chair, Standing::Dropped, player(chair).hasDiscarded ? MIDDLE_DROP_POINTS : FIRST_DROP_POINTS);
}

// The order matters. The standing is set first, since passTurn skips whoever is out. The turn
// passes before the count, so that with one player left `current_` is that player: if chair 0
// drops against chair 1, the turn moves to 1, who wins. Over must come last, as passTurn sets
// Draw.
void Hand::putOut(Chair chair, Standing standing, int points) {
    players_.at(chair).standing = standing;
    players_.at(chair).points = points;
    if (chair == current_) {
        passTurn();
    }
    if (playingCount() == 1) {
        players_.at(current_).standing = Standing::Won;
        phase_ = Phase::Over;
    }
}

void Hand::declare(Chair chair, Groups groups) {
    require(Phase::Declare, "a declaration");
    if (!isPlaying(chair)) {
        throw IllegalMove("a declaration that nobody asked for");
    }
    auto& player = players_.at(chair);
    requireSame(groups, player.cards());
    player.groups = std::move(groups);
    // The score is capped, so a declaration never costs more than a wrong show.
    player.points = std::min(scoreOf(player.groups, magic_), MAX_DEADWOOD);
    player.standing = Standing::Declared;
    // The winner no longer counts as playing, so the hand ends with the last declaration.
    if (playingCount() == 0) {
        phase_ = Phase::Over;
    }
}

void Hand::redeal(Random& random) {
    // The open pile becomes the whole deck and is left empty. Cards still in `closed_` would be
    // lost, so call this only when it has run out.
    closed_ = std::exchange(open_, {});
    random.shuffle(closed_);
}

void Hand::passTurn() {
    do {
        // The next higher chair, or the lowest after the last: with chairs 0, 2 and 5 the turn
        // goes from 5 to 0. The loop ends only if someone is still playing.
        const auto next = players_.upper_bound(current_);
        current_ = (next == players_.end() ? players_.begin() : next)->first;
    } while (!isPlaying(current_));
    phase_ = Phase::Draw;
}

std::size_t Hand::playingCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(players_, [this](const auto& seat) { return isPlaying(seat.first); }));
}

// Saving

namespace {

Json cardsToJson(const Cards& cards) {
    auto json = Json::array();
    for (const Card card : cards) {
        json.push(card);
    }
    return json;
}

Cards cardsFromJson(const Json& json) {
    if (!json.isArray() || json.size() > fullDeck().size()) {
        throw IllegalMove("a saved hand's cards are no list of cards");
    }
    Cards cards;
    for (const Json& item : json.items()) {
        const auto card = item.integer();
        // Tested before the cast, which would turn 263 into 7. Whether the byte is a real card is
        // left to the caller.
        if (!card || !std::in_range<Card>(*card)) {
            throw IllegalMove("a saved hand holds no card " + item.dump());
        }
        cards.push_back(static_cast<Card>(*card));
    }
    return cards;
}

// `last` must be the enum's highest value, and the values must run from 0 without gaps.
template <typename Enum>
Enum enumFromJson(const Json& json, Enum last) {
    const auto value = json.integer();
    if (!value || *value < 0 || *value > static_cast<std::int64_t>(last)) {
        throw IllegalMove("a saved hand holds a state " + json.dump());
    }
    return static_cast<Enum>(*value);
}

} // namespace

Json Hand::toJson() const {
    auto players = Json::array();
    for (const auto& [chair, player] : players_) {
        auto groups = Json::array();
        for (const Cards& group : player.groups) {
            groups.push(cardsToJson(group));
        }
        players.push(Json::object({{"chair", chair},
                                   {"groups", std::move(groups)},
                                   {"lastDrawn", player.lastDrawn},
                                   {"hasDiscarded", player.hasDiscarded},
                                   {"standing", static_cast<int>(player.standing)},
                                   {"points", player.points}}));
    }
    return Json::object({{"players", std::move(players)},
                         {"closed", cardsToJson(closed_)},
                         {"open", cardsToJson(open_)},
                         {"magic", magic_},
                         {"current", current_},
                         {"phase", static_cast<int>(phase_)}});
}

// Rebuilds a hand from what toJson wrote and throws IllegalMove for one that could not be played
// on.
Hand Hand::fromJson(const Json& json) {
    constexpr int chairCount = 6;
    Hand hand;
    // Cards of players and piles are struck off this one deck, so a copy too many is found
    // wherever it lies.
    Cards unseen = fullDeck();
    const auto take = [&unseen](const Cards& cards) {
        for (const Card card : cards) {
            if (!removeCard(unseen, card)) {
                throw IllegalMove("a saved hand holds a card more often than two packs do: " + nameOf(card));
            }
        }
    };
    for (const Json& saved : json["players"].items()) {
        const auto chair = saved["chair"].integer();
        if (!chair || *chair < 0 || *chair >= chairCount || hand.players_.contains(static_cast<Chair>(*chair))) {
            throw IllegalMove("a saved hand has no such chair " + saved["chair"].dump());
        }
        Player& player = hand.players_[static_cast<Chair>(*chair)];
        // One above the limit, for the group that a draw adds.
        if (saved["groups"].size() > mostGroups + 1) {
            throw IllegalMove("a saved hand has too many groups");
        }
        for (const Json& group : saved["groups"].items()) {
            player.groups.push_back(cardsFromJson(group));
        }
        const auto held = player.cards().size();
        // The 14th card is the one drawn and not yet discarded.
        if (held != handSize && held != handSize + 1) {
            throw IllegalMove(fmt::format("a saved hand holds {} cards", held));
        }
        take(player.cards());
        // Wrapped in a list of one to share the range check, so front() has a card to give. 0
        // passes, as it stands for no drawn card.
        player.lastDrawn = cardsFromJson(Json::array({saved["lastDrawn"]})).front();
        player.hasDiscarded = saved["hasDiscarded"].boolean().value_or(false);
        player.standing = enumFromJson(saved["standing"], Standing::WrongShow);
        player.points = std::clamp(saved["points"].smallInteger().value_or(0), 0, MAX_DEADWOOD);
    }
    if (hand.players_.size() < 2) {
        throw IllegalMove("a saved hand has fewer than two players");
    }
    hand.closed_ = cardsFromJson(json["closed"]);
    hand.open_ = cardsFromJson(json["open"]);
    take(hand.closed_);
    take(hand.open_);
    hand.magic_ = cardsFromJson(Json::array({json["magic"]})).front();
    // Checked against a fresh deck and not struck off `unseen`, as the cut card may be a copy that
    // is held elsewhere.
    if (Cards deck = fullDeck(); !removeCard(deck, hand.magic_)) {
        throw IllegalMove("a saved hand's cut card is no card");
    }
    hand.phase_ = enumFromJson(json["phase"], Phase::Over);
    const auto current = json["current"].integer().value_or(-1);
    // From Declare on, the turn may rest with a winner who is no longer playing; before that it
    // must be a player's.
    if (!std::in_range<Chair>(current) || !hand.players_.contains(static_cast<Chair>(current)) ||
        (hand.phase_ < Phase::Declare && !hand.isPlaying(static_cast<Chair>(current)))) {
        throw IllegalMove("a saved hand's turn is nobody's");
    }
    hand.current_ = static_cast<Chair>(current);
    return hand;
}

} // namespace zandrel::sandbox::rummy
