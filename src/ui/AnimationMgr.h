#pragma once

#include "engine/core/Singleton.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"

namespace zandrel {

/// Absent or a count: the animation goes at the end of its first round. 0 loops for ever. A negative value plays
/// once and stays.
using Repeat = std::optional<int>;

struct SpineRequest {
    std::string skeletonFile;
    std::string animation;
    std::string name;
    std::optional<Vec2> position{};
    Repeat repeat{};
    float scale = 1;
    std::optional<int> tag{}; ///< The node's tag is this plus 4000.
};

struct CardTypeInfo {
    int cardType = 0;
    int cardLen = 0;
    int viewId = 1;
};

/// Plays effects by name and keeps track of them. An effect whose file is missing plays nothing.
class AnimationMgr : public Singleton<AnimationMgr> {
public:
    /// Plays "anime_def" of "public/anime/NAME_ske.json".
    void createSpineAnime(const std::string& name, Node& parent, Repeat repeat = {}, std::optional<Vec2> position = {},
                          float scale = 1);
    void createSpine(const SpineRequest& request, Node& parent);
    /// Removes the oldest effect of that name. The name of a scaled effect ends in ten times its scale.
    void removeSpineAnime(std::string_view dataName);
    /// Removes the emotes and the effects that have ended, or all.
    void clearMemory(bool all);

    /// An emote from 1 to 12, with its sound.
    void createMagicSpine(int index, Node& parent, Repeat repeat = {});
    void createSpecialCardTypeSpine(const CardTypeInfo& info, Node& parent, std::optional<Vec2> position = {});

    /// The frames of an emote, for a sprite; it ends on the last.
    static Action createMagicAnime(std::string_view name);
    /// Gives the sprite the shoe emote's picture.
    static Action runOnlySpriteAnime(Sprite& sprite);
    /// The frames of `sheet` whose names are `format` with a number for "%d"; it ends on the picture it began with.
    static Action createAnime(std::string_view sheet, std::string_view format, int first, int last,
                              double secondsPerFrame = 0.1);

private:
    struct Armature {
        std::shared_ptr<Skeleton> node;
        std::string dataName;
    };

    static void runMagicAnime(int index, Node& parent);
    std::shared_ptr<Skeleton> findDetached(std::string_view name) const;
    std::shared_ptr<Skeleton> build(const SpineRequest& request);
    void dropRemoved();

    std::vector<Armature> armatures_;
};

} // namespace zandrel
