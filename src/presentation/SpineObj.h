#pragma once

#include "engine/scene/Skeleton.h"

namespace zandrel {

/// A skeleton with plain callbacks. It starts no animation by itself.
class SpineObj : public Skeleton {
public:
    static constexpr const char* defaultAnimation = "animation";

    using Skeleton::Skeleton;

    /// From the setup pose.
    SpineObj& playAnimation(std::string_view name = defaultAnimation, int trackIndex = 0, bool isLoop = false);
    SpineObj& stopAnimation();

    /// Runs at the end of an animation, and of each round of a looping one. An empty callback throws.
    void setCompleteCallback(std::function<void()> callback);
    /// Runs at each of an animation's own events. An empty callback throws.
    void setEventCallback(std::function<void()> callback);
    /// Removes the node a moment later.
    void destroy();

private:
    Subscription listen(SkeletonEvent event, std::function<void()> callback);

    Subscription completion_;
    Subscription marker_;
};

struct SpineOptions {
    bool loop = false;
    std::string animation = SpineObj::defaultAnimation;
    std::optional<Vec2> point; ///< The parent's centre when absent.
    std::function<void()> onComplete;
    std::function<void()> onStart;
    std::function<void()> onEnd;
};

namespace ExternalFun {

/// The skeleton `path` + `name` + ".json", whose texture is recorded under the owner `pkid`.
std::shared_ptr<SpineObj> newAnimationSpine(const std::string& pkid, const std::string& name, const std::string& path,
                                            float scale = 1);
/// Drops the textures recorded under the owner.
void removeAnimationSpine(const std::string& pkid);

/// Adds the skeleton `armName` + ".json" to `parent`, named `armName` + the animation's name, and plays it.
SpineObj* addSpineWithCustomNode(const std::string& armName, Node& parent, const SpineOptions& options = {});

} // namespace ExternalFun
} // namespace zandrel
