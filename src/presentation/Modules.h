#pragma once

#include "foundation/ConstantTypes.h"
#include "presentation/Module.h"

namespace zandrel {

class GameFrameEngine;
class GameModel;
class Node;

/// A scene's view. It is built without arguments and reaches the application through app().
using SceneModule = Module<Node>;

namespace scenes {
inline constexpr SceneModule WelcomeScene{"base.src.app.views.WelcomeScene"};
inline constexpr SceneModule LogonScene{"client.LogonScene"};
inline constexpr SceneModule ClientScene{"client.src.plaza.views.ClientScene"};
inline constexpr SceneModule HotFixAfterScene{"baseupdate.base.src.app.views.HotFixAfterScene"};
inline constexpr SceneModule HotFixWelcomeScene{"baseupdate.base.src.app.views.WelcomeScene"};
inline constexpr SceneModule ResUpdateScene{"client.src.plaza.views.ResUpdateScene"};
inline constexpr SceneModule ForestDanceScene{"client.src.plaza.views.ForestDanceScene"};
} // namespace scenes

/// A game's main layer, built from the game session and the lobby scene. Its name is the game entry's `_KindName`.
using GameModule = Module<GameModel, GameFrameEngine*, Node*>;

namespace games {
inline constexpr GameModule rummy{"rummy."};
} // namespace games

/// A layer of the lobby's stack that another library brings, built from the lobby scene.
using LayerModule = Module<Node, Node*>;

/// The module of the layer that the tag names.
LayerModule layerOfTag(yl::SceneTag tag);

/// What the lobby scene starts, with itself, once a player is in and the friend features are open.
using LobbyServiceModule = Module<void, Node*>;

namespace lobbyservices {
inline constexpr LobbyServiceModule FriendClient{"FriendMgr"};
} // namespace lobbyservices

} // namespace zandrel
