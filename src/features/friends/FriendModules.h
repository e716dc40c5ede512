#pragma once

namespace zandrel {

/// Registers the friend client as the lobby's service of the friend features, and the friends' pop-up.
void addFriendModules();

} // namespace zandrel
