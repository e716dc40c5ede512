#pragma once

#include "engine/core/Random.h"
#include "engine/io/Json.h"
#include "sandbox/rummy/Cards.h"

#include <map>
#include <optional>
#include <stdexcept>

namespace zandrel::sandbox::rummy {

using Chair = std::uint16_t;

class IllegalMove : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The cards that a deal is to give; the shuffle supplies the rest.
struct StackedDeck {
    std::map<Chair, Cards> hands;
    std::optional<Card> magic;
    std::optional<Card> open;
    Cards draws; ///< The top of the closed deck, the first draw first.
};

/// One hand of points rummy, from the deal to the points. It knows nothing of time, money or the wire.
/// Moves are those of the current player; one that the rules forbid throws IllegalMove and changes nothing.
class Hand {
public:
    enum class Phase { Draw, Discard, Declare, Over };
    enum class Standing { Playing, Won, Declared, Dropped, WrongShow };

    struct Player {
        Groups groups;
        Card lastDrawn = 0; ///< While it is the fourteenth card.
        bool hasDiscarded = false;
        Standing standing = Standing::Playing;
        int points = 0;

        Cards cards() const { return flatten(groups); }
        bool isOut() const { return standing == Standing::Dropped || standing == Standing::WrongShow; }
    };

    /// Throws IllegalMove when `stacked` wants a card more often than two packs hold it.
    Hand(const std::vector<Chair>& chairs, Chair first, const StackedDeck& stacked, Random& random);

    Phase phase() const { return phase_; }
    /// Nobody's once the turns have ended.
    std::optional<Chair> current() const { return phase_ < Phase::Declare ? std::optional(current_) : std::nullopt; }
    std::optional<Chair> winner() const;
    const std::map<Chair, Player>& players() const { return players_; }
    const Player& player(Chair chair) const { return players_.at(chair); }
    /// Still taking turns, or yet to declare.
    bool isPlaying(Chair chair) const { return player(chair).standing == Standing::Playing; }
    Card magic() const { return magic_; }
    /// Both bottom first.
    const Cards& closedDeck() const { return closed_; }
    const Cards& openPile() const { return open_; }
    /// A wild card may be taken only when it lies alone.
    bool mayTakeOpenCard() const { return open_.size() == 1 || (!open_.empty() && !isWild(open_.back(), magic_)); }

    Card drawClosed();
    Card takeOpen();
    /// `kept` is the player's grouping of the other 13 cards; without it the old one stays.
    void discard(Card card, std::optional<Groups> kept = {});
    /// Discards and claims the hand. A wrong show puts the player out.
    bool show(Card card, Groups kept);
    /// Any player who is still playing, in turn or not.
    void drop(Chair chair);
    void declare(Chair chair, Groups groups);
    /// The open pile, shuffled, becomes the closed deck.
    void redeal(Random& random);

    /// For journeys: gives a player these cards, whoever else holds them.
    void replaceCards(Chair chair, Groups groups) { players_.at(chair).groups = std::move(groups); }
    /// For journeys: the closed deck from now on, bottom first.
    void replaceClosedDeck(Cards cards) { closed_ = std::move(cards); }

    /// Everything of the hand, to go on with it in another process.
    [[nodiscard]] Json toJson() const;
    /// Throws IllegalMove for what no hand of two packs can be.
    static Hand fromJson(const Json& json);

private:
    Hand() = default;

    void require(Phase phase, const char* move) const;
    Card drawFrom(Cards& pile);
    void layDown(Card card, std::optional<Groups> kept);
    void putOut(Chair chair, Standing standing, int points);
    void passTurn();
    std::size_t playingCount() const;

    std::map<Chair, Player> players_;
    Cards closed_;
    Cards open_;
    Card magic_ = 0;
    Chair current_ = 0;
    Phase phase_ = Phase::Draw;
};

} // namespace zandrel::sandbox::rummy
