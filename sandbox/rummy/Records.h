#pragma once

#include "protocol/CMD_Game.h"
#include "sandbox/rummy/Hand.h"

// A hand as the records that one player may see of it.
namespace zandrel::sandbox::rummy {

using namespace zandrel::rummy::CMD_Game;

/// The chair whose turn it is, as the wire has it.
Chair currentOnWire(const Hand& hand);

CMD_S_SortCard groupingRecord(const Hand& hand, Chair chair);
/// Lacks the stake, the dealer and the toss.
CMD_S_GameStart startRecord(const Hand& hand, Chair viewer);
/// Lacks the stake, the dealer and the clocks.
CMD_S_StatusPlay sceneRecord(const Hand& hand, Chair viewer);
/// Lacks the money.
CMD_S_GameEnd endRecord(const Hand& hand);
/// A different card for each chair, the highest for whoever plays first.
PerChair<Card> tossCards(const Hand& hand, Random& random);

} // namespace zandrel::sandbox::rummy
