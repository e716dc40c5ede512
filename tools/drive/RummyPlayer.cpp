/*
 * Plays rummy by looking at the table, making one gesture and looking again. playHand() repeats
 * makeMove() until the count of played hands changes, and lets a frame pass whenever NotYet says
 * that nothing can be done. Each call builds a new Move, which reads the phase from the server's
 * hand, gathers the cards from the view, lets the solver or strategy plan, and taps or drags once
 * towards that plan. A Move serves for one gesture only: its card lists are appended to, and the
 * table it refers to may be gone after the gesture.
 */
#include "tools/drive/RummyPlayer.h"

#include "games/rummy/play/view/HandView.h"
#include "sandbox/rummy/RummyServer.h"
#include "sandbox/rummy/Solver.h"
#include "sandbox/rummy/Strategy.h"
#include "tools/drive/Pointer.h"

namespace zandrel::drive {
namespace {

namespace server = sandbox::rummy;
using rummy::CardId;
using Group = rummy::Hand::Group;

/// With a hopeless hand, in the first turn.
constexpr double dropChance = 0.3;
// Only asked when no card is raised; otherwise the discard goes through the buttons.
constexpr double dragChance = 0.5;
/// Beyond any hand in which somebody tries to win.
constexpr double longestHandSeconds = 3600;

server::Cards facesOf(const Group& group) {
    server::Cards faces;
    std::ranges::transform(group, std::back_inserter(faces), &rummy::HandCard::card);
    return faces;
}

/// One card for each face, from groups that hold them all.
std::vector<CardId> pick(const std::vector<Group>& groups, server::Cards faces) {
    // The faces are a copy that is used up on the way. If one seven of hearts is wanted and the
    // hand has two, only the first in group order is picked.
    std::vector<CardId> picked;
    for (const auto& group : groups) {
        for (const auto& card : group) {
            if (server::removeCard(faces, card.card)) {
                picked.push_back(card.id);
            }
        }
    }
    return picked;
}

/// One look at the table, and the gesture that follows from it.
class Move {
public:
    // The order of the members matters: runningTable() throws when no hand is running, so the hand
    // can be dereferenced right after it.
    Move(Driver& driver, Random& whims)
        : driver_(driver), whims_(whims), table_(runningTable(driver)), play_(*table_.hand()),
          view_(onScreen<rummy::HandView>(driver)) {}

    void make() {
        // Asked before the turn, because a player still in the hand has to declare even when the
        // table does not await a move.
        if (play_.phase() == server::Hand::Phase::Declare && play_.isPlaying(table_.playerChair())) {
            declare();
        } else if (!table_.awaitsPlayer()) {
            throw NotYet("it is not the player's turn");
        } else if (play_.phase() == server::Hand::Phase::Draw) {
            draw();
        } else {
            discard();
        }
    }

private:
    void draw() {
        // An open confirmation is answered first, and that tap is the whole move.
        if (tapIfShown("GameViewLayer/btn_sure")) {
            return;
        }
        require("deal_frame");
        lookAtHand(server::handSize);
        const bool isFirstTurn = !play_.player(table_.playerChair()).hasDiscarded;
        // The chance comes last, so whims_ is drawn from only for a hopeless hand in the first
        // turn.
        if (isFirstTurn && server::isHopeless(cards_, play_.magic()) && whims_.chance(dropChance)) {
            return tapOn("Button_giveUp");
        }
        // The open pile is looked at only once the server says that its card may be taken.
        const bool takesOpen =
            play_.mayTakeOpenCard() && server::wantsOpenCard(cards_, play_.openPile().back(), play_.magic());
        tapOn(takesOpen ? "open_pile" : "card_pool");
    }

    void discard() {
        if (tapIfShown("QueryFinish/Confirm")) {
            return;
        }
        // The drawn card makes one more than a full hand; until its sprite is shown, this throws
        // NotYet.
        lookAtHand(server::handSize + 1);
        const auto choice = server::chooseDiscard(cards_, play_.magic());
        // Sorting comes before discarding, one gesture for each move. The next Move makes its plan
        // from the sorted cards.
        if (sortTowards(choice.kept)) {
            return;
        }
        // sortTowards() has removed the finished melds from unsorted_, so a card with the same
        // face inside a meld is not the one thrown away.
        const auto card = pick(unsorted_, {choice.card});
        if (view_.hand().raisedCards().empty() && whims_.chance(dragChance)) {
            drag(driver_, targetOf(card.at(0)), Target::parse(choice.wins ? "spr_finish" : "open_pile"));
        } else if (!raiseOnly(card)) {
            tapOn(choice.wins ? "Button_finish" : "Button_discard");
        }
    }

    void declare() {
        require("btn_Declare");
        lookAtHand(server::handSize);
        if (!sortTowards(server::arrange(cards_, play_.magic()).melds)) {
            tapOn("btn_Declare");
        }
    }

    void lookAtHand(std::size_t count) {
        // Compares what is drawn with what the phase calls for, so no plan is made from a hand
        // that is still changing.
        if (handSprites(driver_).size() != count) {
            throw NotYet(fmt::format("the hand does not show {} cards", count));
        }
        for (std::size_t slot = 0; slot < rummy::groupSlots; ++slot) {
            const auto& group = view_.hand().group(slot);
            if (std::ranges::any_of(group, &rummy::HandCard::leaving)) {
                throw NotYet("a card is being discarded");
            }
            if (!group.empty()) {
                // At first every group that has cards counts as unsorted; sortTowards() then takes
                // out those that match the plan.
                unsorted_.push_back(group);
                std::ranges::copy(facesOf(group), std::back_inserter(cards_));
            }
        }
        // The same cards must lead to the same plan, however they lie.
        std::ranges::sort(cards_);
    }

    /// Makes a gesture towards giving each meld a group of its own; false when they all have one.
    bool sortTowards(const server::Groups& wanted) {
        // Only the first meld without a group is worked on, but the loop goes on to the end so
        // that all finished ones leave unsorted_.
        const server::Cards* missing = nullptr;
        for (const auto& meld : wanted) {
            // Loose cards need no group of their own and may lie anywhere.
            if (server::meldOf(meld, play_.magic()) == server::Meld::None) {
                continue;
            }
            const auto holdsIt = [&](const Group& group) { return server::sameCards(facesOf(group), meld); };
            if (const auto found = std::ranges::find_if(unsorted_, holdsIt); found != unsorted_.end()) {
                // Once matched, a group cannot stand for a second, equal meld, nor lend its cards
                // to the missing one.
                unsorted_.erase(found);
            } else if (!missing) {
                missing = &meld;
            }
        }
        // A new group needs an empty slot. If there is one, the meld's cards are raised one by
        // one: with nothing raised, a meld of three takes three moves, and the fourth taps the
        // group button.
        if (missing && view_.hand().GetGroupCount() == rummy::groupSlots) {
            freeASlot();
        } else if (missing && !raiseOnly(pick(unsorted_, *missing))) {
            tapOn("Button_group");
        }
        return missing != nullptr;
    }

    void freeASlot() {
        // Moves a card from the smallest unsorted group to the largest: with sizes 4, 1 and 3, the
        // single card joins the four and its slot falls empty. A larger group takes more moves.
        // Finished melds are not touched.
        std::ranges::stable_sort(unsorted_, {}, &Group::size);
        drag(driver_, targetOf(unsorted_.front().back().id), targetOf(unsorted_.back().back().id));
    }

    /// Taps one card that is wrongly up or down; false when there is none.
    bool raiseOnly(std::vector<CardId> wanted) {
        // The difference needs both lists sorted. With 3 and 7 raised and 7 and 9 wanted, 3 and 9
        // are wrong; 3 is tapped now and 9 in a later move.
        auto raised = view_.hand().raisedCards();
        std::ranges::sort(raised);
        std::ranges::sort(wanted);
        std::vector<CardId> wrong;
        std::ranges::set_symmetric_difference(raised, wanted, std::back_inserter(wrong));
        if (!wrong.empty()) {
            tap(driver_, targetOf(wrong.front()));
        }
        return !wrong.empty();
    }

    Target targetOf(CardId id) const {
        const Node* sprite = view_.spriteOf(id);
        const auto name = "hand/" + sprite->name();
        // Sprites may share a name, so the target needs an ordinal. Matches come frontmost first
        // while ordinals count in drawing order, hence the distance from the end: of two matches,
        // index 0 becomes [2] and index 1 becomes [1].
        const auto equals = Target::parse(name).matches(driver_.stage());
        return Target::parse(fmt::format("{}[{}]", name, equals.end() - std::ranges::find(equals, sprite)));
    }

    void require(const char* target) const { Target::parse(target).require(driver_.stage()); }
    void tapOn(const char* target) { tap(driver_, Target::parse(target)); }

    bool tapIfShown(const char* target) {
        // Looks without require(), so that a missing button is an answer and not an exception. The
        // tap itself may still throw NotYet.
        const bool shown = !Target::parse(target).visibleMatches(driver_.stage()).empty();
        if (shown) {
            tapOn(target);
        }
        return shown;
    }

    Driver& driver_;
    Random& whims_;
    // A gesture lets frames pass, and may end what these refer to.
    const server::Table& table_;
    const server::Hand& play_;
    const rummy::HandView& view_;
    server::Cards cards_;
    /// The groups that are not yet a meld of the plan.
    std::vector<Group> unsorted_;
};

} // namespace

void makeMove(Driver& driver, Random& whims) {
    Move(driver, whims).make();
}

void playHand(Driver& driver, Random& whims) {
    // Fetches the table anew each time instead of keeping a pointer across frames. Losing the seat
    // ends the command, as the loop only catches NotYet.
    const auto handsPlayed = [&] {
        const auto* table = driver.sandbox().get<sandbox::RummyServer>().playerTable();
        if (!table) {
            throw CommandError("the player has no seat");
        }
        return table->handsPlayed();
    };
    const double deadline = driver.clock().monotonic() + longestHandSeconds;
    for (const int before = handsPlayed(); handsPlayed() == before;) {
        try {
            makeMove(driver, whims);
        } catch (const NotYet&) {
            // Gestures let frames pass by themselves; after a refusal this frame is what moves the
            // game on.
            driver.frame();
        }
        if (driver.clock().monotonic() > deadline) {
            throw CommandError("the hand does not end");
        }
    }
}

const server::Table& runningTable(Driver& driver) {
    const auto* table = driver.sandbox().get<sandbox::RummyServer>().playerTable();
    if (!table || !table->hand()) {
        throw NotYet("no hand is running");
    }
    return *table;
}

std::vector<const rummy::CardSprite*> handSprites(const Driver& driver) {
    std::vector<const rummy::CardSprite*> sprites;
    for (const auto* node : shownNodes(onScreen<rummy::HandView>(driver))) {
        if (const auto* sprite = dynamic_cast<const rummy::CardSprite*>(node)) {
            sprites.push_back(sprite);
        }
    }
    // Checked before sorting, since the order from left to right means little while cards still
    // move.
    if (std::ranges::any_of(sprites, [](const Node* sprite) { return sprite->actionCount() > 0; })) {
        throw NotYet("the cards are still moving");
    }
    std::ranges::sort(sprites, {}, [](const Node* sprite) { return sprite->position().x; });
    return sprites;
}

} // namespace zandrel::drive
