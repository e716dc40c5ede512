#pragma once

#include "presentation/Module.h"

#include <string>

namespace zandrel {

class Node;

namespace popups {

/// Brought by features/service.
/// Built from the scene's view, the address and a shop type, for LobbyHost::addWebViewLayer.
inline constexpr Module<Node, Node*, std::string, int> WebViewLayer{"WebViewLayer"};

} // namespace popups
} // namespace zandrel
