#pragma once

#include "ui/popups/PopupModule.h"

namespace zandrel::popups {

/// Brought by features/friends.
/// The friend features' list of friends, their requests and a chat with one.
inline constexpr PopupModule<> FriendLayer{"FriendLayer"};

} // namespace zandrel::popups
