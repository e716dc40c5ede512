#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

class Label;
class Progress;

struct HeadClockOptions {
    std::string picture;
    std::string particles; ///< A spark that runs round the frame; empty for none.
    int tag = Node::noTag;
    Vec2 position;
    double duration = 0;
    float scale = 1;
    std::function<void()> onEnd;
};

struct RollOptions {
    double duration = 0.8;
    double speed = 1.4; ///< Sixtieths of a second from one step to the next.
    std::function<void()> onEnd;
    std::string prefix;
};

namespace ExternalFun {

/// The turn clock: it empties and turns from green to red, then removes itself and calls `onEnd`.
Progress* CreateHeadClock(Node& parent, const HeadClockOptions& options);
/// Without calling its `onEnd`.
void RemoveHeadClock(int tag, Node* parent);

/// Pops the node in.
void scaleAnim(Node& node, double scaleTime = 0.15);

/// Counts the label up from 0. The count ends with the label, with the next count on it, or by stopRollNum.
void rollNum(Label& label, std::int64_t endValue, RollOptions options = {});
void stopRollNum(Label& label);

/// Nothing is called if `parent` is removed first.
void DelayTimeAction(Node& parent, double seconds, std::function<void()> callback);

} // namespace ExternalFun
} // namespace zandrel
