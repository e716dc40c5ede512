/*
 * Keeps the cards of one hand in six slots and moves them about by raising, grouping, dragging and
 * swapping. A card is known by an id as well as by its face, since two can look alike. Whole
 * regroupings go through `assign`, which pools the present cards and lets `draw` take them out
 * again by face, so that ids outlive a new arrangement. New ids come from one rising counter.
 */
#include "games/rummy/rules/Hand.h"

#include "games/rummy/rules/GameLogic.h"

#include <algorithm>
#include <utility>

namespace zandrel::rummy {
namespace {

bool isEmpty(const Hand::Group& group) {
    return group.empty();
}

CardList facesOf(const Hand::Group& group) {
    CardList faces;
    std::ranges::transform(group, std::back_inserter(faces), &HandCard::card);
    return faces;
}

void lower(Hand::Group& group) {
    for (auto& card : group) {
        card.raised = false;
    }
}

// Copies before it erases, and both groups keep their order. `from` and `to` must be different
// groups.
void moveRaised(Hand::Group& from, Hand::Group& to) {
    std::ranges::copy_if(from, std::back_inserter(to), &HandCard::raised);
    std::erase_if(from, [](const HandCard& card) { return card.raised; });
}

} // namespace

// `for_each` gets its own copy of `fn` for each slot, so whatever is carried from slot to slot
// must be captured by reference.
template <typename Fn>
void Hand::forEachCard(Fn fn) {
    for (auto& group : groups_) {
        std::ranges::for_each(group, fn);
    }
}

Groups Hand::cards() const {
    Groups faces;
    std::ranges::transform(groups_, faces.begin(), facesOf);
    return faces;
}

Groups Hand::wireCards() const {
    auto groups = cards();
    for (auto& group : groups) {
        if (group.size() >= shortestMeld) {
            std::ranges::sort(group, GameLogic::compareByValueFromLToS);
        }
    }
    return groups;
}

std::size_t Hand::GetCardCount() const {
    std::size_t count = 0;
    for (const auto& group : groups_) {
        count += group.size();
    }
    return count;
}

std::size_t Hand::GetGroupCount() const {
    return groupSlots - static_cast<std::size_t>(std::ranges::count_if(groups_, isEmpty));
}

// The pointer leads into a slot's vector, so it is good only until the hand next changes.
const HandCard* Hand::find(CardId id) const {
    const auto slot = slotOf(id);
    return slot ? &*std::ranges::find(groups_[*slot], id, &HandCard::id) : nullptr;
}

std::optional<std::size_t> Hand::slotOf(CardId id) const {
    for (std::size_t slot = 0; slot < groupSlots; ++slot) {
        if (std::ranges::count(groups_[slot], id, &HandCard::id) > 0) {
            return slot;
        }
    }
    return std::nullopt;
}

std::optional<CardId> Hand::findCard(CardByte card) const {
    for (auto group = groups_.rbegin(); group != groups_.rend(); ++group) {
        if (const auto found = std::ranges::find(*group, card, &HandCard::card); found != group->end()) {
            return found->id;
        }
    }
    return std::nullopt;
}

std::vector<CardId> Hand::raisedCards() const {
    std::vector<CardId> ids;
    for (const auto& group : groups_) {
        for (const auto& card : group) {
            if (card.raised) {
                ids.push_back(card.id);
            }
        }
    }
    return ids;
}

std::optional<std::size_t> Hand::neighbour(std::size_t slot, Side side) const {
    // Going left of slot 0 wraps round to a large number, which ends the walk too.
    const auto next = [side](std::size_t at) { return side == Side::Right ? at + 1 : at - 1; };
    for (auto at = next(slot); at < groupSlots; at = next(at)) {
        if (!groups_[at].empty()) {
            return at;
        }
    }
    return std::nullopt;
}

void Hand::assign(const Groups& groups) {
    Group stock;
    // The stock takes over just the id and the face, which is what drops the raised and leaving
    // marks. Slots then draw in order, so of two equal cards the one that lay further left is
    // given out first. What no slot draws is lost.
    forEachCard([&](const HandCard& card) { stock.push_back({card.id, card.card}); });
    for (std::size_t slot = 0; slot < groupSlots; ++slot) {
        groups_[slot] = draw(groups[slot], stock);
    }
}

void Hand::assignFromWire(Groups groups, CardByte magicCard) {
    for (auto& group : groups) {
        if (group.size() >= shortestMeld) {
            GameLogic::SortCardList(group, GameLogic::SortType::Display, magicCard);
        }
    }
    assign(groups);
}

void Hand::splitBySuit(CardByte magicCard) {
    Groups bySuit;
    forEachCard([&](const HandCard& card) {
        const auto suit = static_cast<std::size_t>(GameLogic::getCardColor(card.card));
        // A suit value past the last slot is held to slot 5, so that the index stays in range.
        bySuit[std::min(suit, groupSlots - 1)].push_back(card.card);
    });
    for (auto& group : bySuit) {
        GameLogic::SortCardList(group, GameLogic::SortType::Display, magicCard);
    }
    assign(bySuit);
}

CardId Hand::add(CardByte card) {
    lower(groups_.back());
    groups_.back().push_back({++lastId_, card});
    return lastId_;
}

void Hand::remove(CardId id) {
    for (auto& group : groups_) {
        std::erase_if(group, [id](const HandCard& card) { return card.id == id; });
    }
}

void Hand::setRaised(CardId id, bool raised) {
    forEachCard([&](HandCard& card) { card.raised = card.id == id ? raised : card.raised; });
}

void Hand::raiseOnly(CardId id) {
    forEachCard([&](HandCard& card) { card.raised = card.id == id; });
}

void Hand::setLeaving(std::optional<CardId> id) {
    forEachCard([&](HandCard& card) {
        // An empty optional equals no id, so it clears the mark on every card.
        card.leaving = card.id == id;
        card.raised = card.raised && !card.leaving;
    });
}

bool Hand::GroupCard() {
    // `all_of` is true for an empty group as well, so one test covers a slot that is already free
    // and one whose cards are all raised. It runs before anything moves, so a refusal leaves the
    // hand as it was.
    const auto becomesEmpty = [](const Group& group) { return std::ranges::all_of(group, &HandCard::raised); };
    if (raisedCards().size() < 2 || std::ranges::none_of(groups_, becomesEmpty)) {
        return false;
    }
    Group joined;
    for (auto& group : groups_) {
        moveRaised(group, joined);
    }
    lower(joined);
    firstEmptySlot() = std::move(joined);
    return true;
}

// Emptying `target` is what assures `firstEmptySlot` of a result. If `source` runs empty too and
// lies further left, the joined group may land there: with all of slot 1 raised and dragged to
// slot 3, it ends in slot 1 if slot 0 holds cards.
void Hand::DragGroupCard(std::size_t source, std::size_t target, CardByte magicCard) {
    Group joined;
    moveRaised(groups_.at(source), joined);
    std::ranges::copy(std::exchange(groups_.at(target), {}), std::back_inserter(joined));
    auto faces = facesOf(joined);
    GameLogic::SortCardList(faces, GameLogic::SortType::Display, magicCard);
    firstEmptySlot() = draw(faces, joined);
}

void Hand::SwapGroup(std::size_t slot, Side side) {
    if (const auto partner = neighbour(slot, side); partner && !groups_.at(slot).empty()) {
        std::swap(groups_[slot], groups_[*partner]);
        lower(groups_[slot]);
        lower(groups_[*partner]);
    }
}

// A match is erased from the stock, so one card cannot serve two equal faces. A face that the
// stock lacks becomes a new card with a fresh id.
Hand::Group Hand::draw(const CardList& cards, Group& stock) {
    Group group;
    for (const auto card : cards) {
        if (const auto found = std::ranges::find(stock, card, &HandCard::card); found != stock.end()) {
            group.push_back(*found);
            stock.erase(found);
        } else {
            group.push_back({++lastId_, card});
        }
    }
    lower(group);
    return group;
}

// Needs a slot that is empty: `GroupCard` tests for one first, and `DragGroupCard` makes one.
Hand::Group& Hand::firstEmptySlot() {
    return *std::ranges::find_if(groups_, isEmpty);
}

} // namespace zandrel::rummy
