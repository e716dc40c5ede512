#include "sandbox/rummy/Hand.h"

#include "sandbox/rummy/Solver.h"

#include <fmt/format.h>

#include <algorithm>

namespace zandrel::sandbox::rummy {
namespace {

constexpr int firstDropPoints = 20;
constexpr int middleDropPoints = 40;
constexpr int mostPoints = 80;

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
        while (cards.size() < handSize) {
            cards.push_back(takeTop(closed_));
        }
        players_[chair].groups = {cards};
    }
    open_ = {stacked.open ? *stacked.open : takeTop(closed_)};
    // The cut card lies beside the deck and is never drawn. A stacked one may be a copy that is held elsewhere.
    magic_ = stacked.magic.value_or(closed_.front());
    if (!removeCard(closed_, magic_)) {
        closed_.erase(closed_.begin());
    }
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
    player.groups.push_back({player.lastDrawn});
    phase_ = Phase::Discard;
    return player.lastDrawn;
}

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
        for (auto group = player.groups.rbegin(); !removeCard(*group, card); ++group) {
        }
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
        putOut(current_, Standing::WrongShow, mostPoints);
        return false;
    }
    player.standing = Standing::Won;
    phase_ = Phase::Declare;
    return true;
}

void Hand::drop(Chair chair) {
    if (!current() || !isPlaying(chair)) {
        throw IllegalMove("a drop at the wrong time");
    }
    putOut(chair, Standing::Dropped, player(chair).hasDiscarded ? middleDropPoints : firstDropPoints);
}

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
    player.points = std::min(scoreOf(player.groups, magic_), mostPoints);
    player.standing = Standing::Declared;
    if (playingCount() == 0) {
        phase_ = Phase::Over;
    }
}

void Hand::redeal(Random& random) {
    closed_ = std::exchange(open_, {});
    random.shuffle(closed_);
}

void Hand::passTurn() {
    do {
        const auto next = players_.upper_bound(current_);
        current_ = (next == players_.end() ? players_.begin() : next)->first;
    } while (!isPlaying(current_));
    phase_ = Phase::Draw;
}

std::size_t Hand::playingCount() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(players_, [this](const auto& seat) { return isPlaying(seat.first); }));
}

} // namespace zandrel::sandbox::rummy
