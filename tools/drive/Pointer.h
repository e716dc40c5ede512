#pragma once

#include "tools/drive/Driver.h"
#include "tools/drive/Target.h"

// A player's finger. All of it goes through the stage's own hit-testing, and throws NotYet while the target is
// missing, moving, disabled or covered.
namespace zandrel::drive {

/// Where a player would aim: the middle of the node, or a part that its siblings leave free.
Vec2 aimAt(const Node& node);
Vec2 aimAt(const Driver& driver, const Target& target);
/// Scrolls the lists around `node` until it is in view.
void scrollIntoView(const Node& node);

/// Puts the finger down on the target, and tells where.
Vec2 press(Driver& driver, const Target& target);
void tap(Driver& driver, const Target& target);
void drag(Driver& driver, const Target& from, const Target& to);

} // namespace zandrel::drive
