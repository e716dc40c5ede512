#pragma once

#include "foundation/ConstantTypes.h"

namespace zandrel::yl {

/// Node tags of the lobby's layer stack.
enum SceneTag : int { SCENE_PLAZA = 1, SCENE_GAME, SCENE_ROOMLIST, SCENE_MATCH, SCENE_CLUB };

} // namespace zandrel::yl
