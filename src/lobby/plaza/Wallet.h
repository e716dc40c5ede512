#pragma once

namespace zandrel {

class Node;

// What the main layer's header and the room list's wallet strip share.

/// The stored flag, for the whole device, that the bankruptcy offer stands.
bool hasBankruptcyOffer();
/// The operator asks for a withdrawal phone and the player has none.
bool needsWithdrawBinding();
bool isGoldMode();

/// These fill the "coinContent" and the "coinBonus" below `root`.
void showCash(const Node& root);
void showBonus(const Node& root);

} // namespace zandrel
