#pragma once

#include <memory>

// The dialogs for a player whose deposits do not seem to arrive. Each is null while it is not due.
namespace zandrel {

class Node;

namespace cash {

/// Offers customer service after three orders in five minutes, if for half an hour no deposit has arrived and the
/// player has not taken that offer.
std::shared_ptr<Node> createContactPrompt();
/// Says that a deposit takes a while. Making it counts as showing it, which happens at most every three minutes.
std::shared_ptr<Node> createRechargeTip();

} // namespace cash
} // namespace zandrel
