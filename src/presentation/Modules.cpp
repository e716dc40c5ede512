/*
 * Turns a scene tag into a layer module by its distance from SCENE_PLAZA: 0 gives "plaza", 4 gives
 * "club", and a tag outside the table makes at() throw.
 */
#include "presentation/Modules.h"

#include "foundation/SceneTags.h"

#include <array>

namespace zandrel {

LayerModule layerOfTag(yl::SceneTag tag) {
    constexpr std::array<std::string_view, 5> names{"plaza", "game", "roomlist", "match", "club"};
    return {names.at(tag - yl::SCENE_PLAZA)};
}

} // namespace zandrel
