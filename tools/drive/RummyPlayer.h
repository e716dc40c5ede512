#pragma once

#include "games/rummy/play/view/CardSprite.h"
#include "sandbox/rummy/Table.h"
#include "tools/drive/Driver.h"
#include "tools/drive/Screen.h"

// A scripted player at the rummy table, who uses only taps and drags. It takes its cards from the screen, asks the
// server only whose turn it is, and remembers nothing: links may be cut and the client restarted between any two moves.
namespace zandrel::drive {

/// Makes the one gesture that is due: a draw, a step in sorting the melds, a discard, a show, a declaration or a drop.
/// Throws NotYet when there is none, or while the screen does not allow it. `whims` chooses between tap and drag.
void makeMove(Driver& driver, Random& whims);
/// Plays until one more hand has ended at the player's table, waiting for the deal if need be.
void playHand(Driver& driver, Random& whims);

/// The player's table. Throws NotYet between hands.
const sandbox::rummy::Table& runningTable(Driver& driver);
/// The sprites of the hand, from left to right. Throws NotYet until they have come to rest.
std::vector<const rummy::CardSprite*> handSprites(const Driver& driver);

/// That part of the table. Throws NotYet when it is not shown.
template <typename T>
T& onScreen(const Driver& driver) {
    for (auto* node : shownNodes(*driver.stage().runningScene())) {
        if (auto* found = dynamic_cast<T*>(node)) {
            return *found;
        }
    }
    throw NotYet("no rummy table is on the screen");
}

} // namespace zandrel::drive
