#pragma once

#include "foundation/NotifyCodes.h"

// What follows a game in the lobby.
namespace zandrel {

/// Sends a newcomer on into the three-card game, and gives anyone else the pop-up chain.
void decideAfterGame(int kindLeft, int levelLeft);

/// The pop-up chain: bankruptcy offer, tasks, mail, bonus, relief money, group link. Each step that has something to
/// show leaves the next in `tLoginPopDialogCallback`, for its pop-up to run on closing.
void showBankruptcy(bool skipBankruptcy = false);

/// Whether the bonus wallet holds something that may be collected now.
bool isBonusDue();
/// The stored time from which this player may collect from the bonus wallet again, in seconds since the epoch.
std::string nextBonusTimeKey();

/// Asks for the bankruptcy offer, and has the lobby show its button from now on.
void requestBankruptcyOffer(std::function<void()> afterClose = {});

} // namespace zandrel
