#pragma once

#include "presentation/Module.h"
#include "table/GameModel.h"

namespace zandrel {

/// The playback controls of a replay, laid over its game layer. Made from the layer's configuration, the game layer
/// that plays the messages, and the lobby scene.
using VideoControlModule = Module<Node, GameModel::VideoLayerConfig, GameModel*, Node*>;

namespace replaymodules {
inline constexpr VideoControlModule VideoPlayControlLayer{"VideoPlayControlLayer"};
} // namespace replaymodules

} // namespace zandrel
