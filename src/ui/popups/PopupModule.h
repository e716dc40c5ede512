#pragma once

#include "presentation/Module.h"

namespace zandrel {

class Node;
class TransitionLayer;

/// A pop-up that the lobby opens without including it. Its constructor takes the scene's view, the parameter if it
/// has one, and the level.
///
/// Each pop-up's module and the parameter it is opened with are declared in a header of their own in this folder,
/// named after the module, so that a change to one pop-up rebuilds only the files that open or build it. A parameter
/// that more than one pop-up or another header names has a header of its own.
template <typename... Param>
using PopupModule = Module<TransitionLayer, Node*, Param..., int>;

} // namespace zandrel
