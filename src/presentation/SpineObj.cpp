/*
 * Gives a skeleton node chainable play and stop calls and callbacks for its events, and creates
 * such nodes from a skeleton file. Events arrive through onEvent: the setters keep their
 * subscriptions in `completion_` and `marker_`, while addSpineWithCustomNode connects one listener
 * that sorts the events itself. newAnimationSpine notes each texture under its `pkid` in the
 * runtime, so that removeAnimationSpine can forget them together.
 */
#include "presentation/SpineObj.h"

#include "engine/scene/Pictures.h"

#include <set>

namespace zandrel {
namespace {

constexpr double destroyDelay = 0.01;
constexpr double completionDelay = 0.032;

struct SpineTextures {
    std::map<std::string, std::set<std::string>> byOwner;
};

} // namespace

SpineObj& SpineObj::playAnimation(std::string_view name, int trackIndex, bool isLoop) {
    // The pose is reset first so that the new animation does not start from what the previous one
    // left.
    resetPose();
    play(name, isLoop ? forever : 1, trackIndex);
    return *this;
}

SpineObj& SpineObj::stopAnimation() {
    clearTracks();
    return *this;
}

void SpineObj::setCompleteCallback(std::function<void()> callback) {
    // An empty function is refused, so it cannot serve to clear the callback.
    if (!callback) {
        throw std::invalid_argument("Invalid completeCallback!!!");
    }
    completion_ = listen(SkeletonEvent::Complete, std::move(callback));
}

void SpineObj::setEventCallback(std::function<void()> callback) {
    if (!callback) {
        throw std::invalid_argument("Invalid eventCallback!!!");
    }
    marker_ = listen(SkeletonEvent::Marker, std::move(callback));
}

void SpineObj::destroy() {
    // Removal waits 0.01 seconds as an action, so an event callback of this node may call destroy
    // without the node going away while it is still raising the event.
    runAction(act::sequence({act::delay(destroyDelay), act::removeSelf()}));
}

Subscription SpineObj::listen(SkeletonEvent event, std::function<void()> callback) {
    return onEvent.connect([event, callback = std::move(callback)](SkeletonEvent raised, const std::string&) {
        if (raised == event) {
            callback();
        }
    });
}

namespace ExternalFun {

std::shared_ptr<SpineObj> newAnimationSpine(const std::string& pkid, const std::string& name, const std::string& path,
                                            float scale) {
    // Path and name are joined as they are, so the path needs its own trailing slash: "spine/" and
    // "fish" give "spine/fish.png" here and "spine/fish.json" below. The set keeps a texture once,
    // however often it is asked for.
    runtime().obtain<SpineTextures>().byOwner[pkid].insert(path + name + ".png");
    return create<SpineObj>(path + name + ".json", scale);
}

void removeAnimationSpine(const std::string& pkid) {
    // extract takes the owner's entry out of the map, so a second call for the same `pkid` finds
    // nothing to forget.
    if (const auto owner = runtime().obtain<SpineTextures>().byOwner.extract(pkid)) {
        for (const auto& texture : owner.mapped()) {
            pictures().forget(texture);
        }
    }
}

SpineObj* addSpineWithCustomNode(const std::string& armName, Node& parent, const SpineOptions& options) {
    auto* spine = parent.add<SpineObj>(armName + ".json");
    spine->setName(armName + options.animation);
    spine->setPosition(options.point.value_or(parent.size().center()));
    // Connected before playAnimation below, so that the start of this very animation can reach
    // `onStart`. The closure keeps a copy of the options, since the caller's may be gone when an
    // event comes.
    spine->own(spine->onEvent.connect([spine, options](SkeletonEvent event, const std::string&) {
        if (event == SkeletonEvent::Start && options.onStart) {
            options.onStart();
        } else if (event == SkeletonEvent::End && options.onEnd) {
            options.onEnd();
        } else if (event == SkeletonEvent::Complete && options.onComplete) {
            // Start and end are passed on at once, but completion 0.032 seconds later and through
            // the node's own timer, outside the event that raised it.
            spine->after(completionDelay, options.onComplete);
        }
    }));
    spine->playAnimation(options.animation, 0, options.loop);
    return spine;
}

} // namespace ExternalFun
} // namespace zandrel
