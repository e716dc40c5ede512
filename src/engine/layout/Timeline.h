#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

struct TimelineData;

/// The keyframe animation of a layout file. It plays as an action of its node, so stopAllActions ends it too.
class Timeline : public std::enable_shared_from_this<Timeline> {
public:
    explicit Timeline(std::shared_ptr<const TimelineData> data) : data_(std::move(data)) {}

    /// Binds the tracks to the named nodes below `root`, which keeps the timeline alive while it plays.
    /// Throws when a node is missing.
    void runOn(Node& root);

    /// Each replaces what was playing. `onEnd` is called after the last frame of a run that does not loop.
    void play(std::string_view clip, bool loop, std::function<void()> onEnd = {});
    void gotoFrameAndPlay(int frame, bool loop, std::function<void()> onEnd = {});
    void playFrames(int first, int last, bool loop, std::function<void()> onEnd = {});
    void gotoFrameAndPause(int frame);
    void stop();

    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] bool hasClip(std::string_view clip) const;
    [[nodiscard]] int lastFrame() const;

private:
    void show(float frame);

    std::shared_ptr<const TimelineData> data_;
    Weak<Node> root_;
    std::vector<Weak<Node>> targets_;
};

/// The timeline of a layout; for a layout without one, a timeline that ends at once.
std::shared_ptr<Timeline> loadTimeline(std::string_view layoutName);

} // namespace zandrel
