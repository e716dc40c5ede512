/*
 * Translates a Hand into the records that go over the wire. The functions read the hand and leave
 * it unchanged; tossCards is the one that also draws random numbers. The start and scene records
 * carry the cards of one viewer, while endRecord decides by each player's standing whose grouping
 * is laid open.
 */
#include "sandbox/rummy/Records.h"

#include <algorithm>

namespace zandrel::sandbox::rummy {
namespace {

// A chair without a player stays 0, the same as one that dropped or made a wrong show.
PerChair<std::uint8_t> playStatus(const Hand& hand) {
    PerChair<std::uint8_t> status{};
    for (const auto& [chair, player] : hand.players()) {
        status.at(chair) = player.isOut() ? 0 : 1;
    }
    return status;
}

// Whoever neither won nor dropped counts as a loser, so a wrong show and a valid declaration share
// one end type; the points tell them apart.
std::uint8_t endType(Hand::Standing standing) {
    return standing == Hand::Standing::Won ? END_WINNER : standing == Hand::Standing::Dropped ? END_DROPPED : END_LOSER;
}

} // namespace

Chair currentOnWire(const Hand& hand) {
    return hand.current().value_or(yl::INVALID_CHAIR);
}

CMD_S_SortCard groupingRecord(const Hand& hand, Chair chair) {
    return {toBlock(hand.player(chair).groups), hand.player(chair).lastDrawn};
}

// Needs a card on the open pile, as there is right after the deal. For a later moment use
// sceneRecord, which sends zero for an empty pile.
CMD_S_GameStart startRecord(const Hand& hand, Chair viewer) {
    CMD_S_GameStart record{.wCurrentUser = currentOnWire(hand),
                           .cbMagicCard = hand.magic(),
                           .cbCurrentCard = hand.openPile().back(),
                           .cbPlayStatus = playStatus(hand)};
    std::ranges::copy(hand.player(viewer).cards(), record.cbHandCardData.begin());
    return record;
}

CMD_S_StatusPlay sceneRecord(const Hand& hand, Chair viewer) {
    const auto& player = hand.player(viewer);
    const auto& pile = hand.openPile();
    CMD_S_StatusPlay record{.wCurrentUser = currentOnWire(hand),
                            .bDisCard = player.hasDiscarded,
                            .cbPlayStatus = playStatus(hand),
                            .cbMagicCard = hand.magic(),
                            .cbCurrentCard = pile.empty() ? Card{} : pile.back(),
                            .wFinishUser = hand.winner().value_or(yl::INVALID_CHAIR),
                            .bShowDeclare = hand.phase() == Hand::Phase::Declare && hand.isPlaying(viewer),
                            .cbDealCardCount = static_cast<std::uint8_t>(FULL_COUNT - hand.closedDeck().size()),
                            .cbDealCardpoolCount = static_cast<std::uint16_t>(pile.size()),
                            .cbFinishCard = toBlock(player.groups),
                            .cbLastCard = player.lastDrawn};
    std::ranges::copy(player.cards(), record.cbHandCardData.begin());
    std::ranges::copy(pile, record.cbDealCardpool.begin());
    return record;
}

CMD_S_GameEnd endRecord(const Hand& hand) {
    // One standing of Declared means that the hand ended by a show and not by drops. Then the
    // groupings of all but the dropped players are sent, the winner's included. Without it, a
    // winner whom the others left alone keeps the cards hidden, and only a wrong show is laid
    // open.
    const bool shown = std::ranges::any_of(
        hand.players(), [](const auto& seat) { return seat.second.standing == Hand::Standing::Declared; });
    CMD_S_GameEnd record;
    for (const auto& [chair, player] : hand.players()) {
        record.cbEndType.at(chair) = endType(player.standing);
        record.cbGamePoints.at(chair) = static_cast<std::uint8_t>(player.points);
        // Cards that were never laid on the table stay hidden.
        if (shown ? player.standing != Hand::Standing::Dropped : player.standing == Hand::Standing::WrongShow) {
            record.cbCardData.at(chair) = toBlock(player.groups);
        }
    }
    return record;
}

// Shuffling distinct values rules out a tie. With three players and 5, 12, 9 drawn, the swap gives
// 12, 5, 9: the current player gets 12, the others 5 and 9 in the order of their chairs. The suit
// goes into the upper four bits, so suit 2 with value 12 is 0x2C. The hand must still have a
// current player, or the values would not go round.
PerChair<Card> tossCards(const Hand& hand, Random& random) {
    std::vector<int> values{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    random.shuffle(values);
    values.resize(hand.players().size());
    std::iter_swap(values.begin(), std::ranges::max_element(values));

    PerChair<Card> cards{};
    std::size_t next = 1;
    for (const auto& [chair, player] : hand.players()) {
        cards.at(chair) = static_cast<Card>(random.between(0, 3) << 4 | values[chair == hand.current() ? 0 : next++]);
    }
    return cards;
}

} // namespace zandrel::sandbox::rummy
