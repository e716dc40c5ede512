#pragma once

namespace zandrel {

/// Registers the friend client as the lobby's service of the friend features.
void addFriendModules();

} // namespace zandrel
