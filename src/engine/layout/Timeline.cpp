/*
 * Reads keyframe tracks and named clips from a layout's timeline element and plays them on a tree
 * of nodes. Loading parses the element into data that a Timeline then only reads. runOn has to
 * come before playing, since it ties the tracks to their nodes. playFrames then runs a tween on
 * the root, whose share of the time becomes a frame, and show passes each track's value at that
 * frame to the track's setter. Nodes are held weakly, while the running action holds the timeline.
 */
#include "engine/layout/Timeline.h"

#include "engine/layout/Library.h"
#include "engine/scene/Style.h"

namespace zandrel {

struct TimelineData {
    using Setter = void (*)(Node&, float);
    struct Key {
        float frame;
        float value;
    };
    struct Track {
        std::string node;
        Setter set;
        Easing easing;
        std::vector<Key> keys;

        [[nodiscard]] float valueAt(float frame) const;
    };
    struct Clip {
        int first;
        int last;
    };

    float framesPerSecond = 60;
    int lastFrame = 0;
    std::vector<Track> tracks;
    std::map<std::string, Clip, std::less<>> clips;
};

// Needs at least one key, and frames that rise strictly, or the division below could be by 0;
// readTrack checks both. Before the first key the first value holds, from the last key on the last
// one. With keys 0:0 and 10:100 and linear easing, frame 5 gives a share of 0.5 and so 50.
float TimelineData::Track::valueAt(float frame) const {
    // Finds the first key after the frame, so on a key's own frame that key is `previous` and the
    // share is 0.
    const auto next = std::ranges::upper_bound(keys, frame, {}, &Key::frame);
    if (next == keys.begin() || next == keys.end()) {
        return next == keys.begin() ? keys.front().value : keys.back().value;
    }
    const Key& previous = *std::prev(next);
    return mix(previous.value, next->value, easing((frame - previous.frame) / (next->frame - previous.frame)));
}

namespace {

using layout::Attributes;
constexpr int actionTag = 0x7131;

/// How far timelines have moved a node from the place that the layout or the code gave it.
struct Displacement {
    // It lives on the node and not in the timeline, so a later timeline takes over from where an
    // earlier one left the node.
    Vec2 offset;
};

template <float Vec2::*coordinate>
void displace(Node& node, float distance) {
    auto* displacement = node.attachment<Displacement>();
    displacement = displacement ? displacement : &node.attach<Displacement>();
    Vec2 step;
    // Only the difference to the last distance is applied, so moves that others make in between
    // are kept. After a distance of 10, one of 15 moves the node by 5, and one of 0 takes
    // everything back.
    step.*coordinate = distance - std::exchange(displacement->offset.*coordinate, distance);
    node.setPosition(node.position() + step);
    // The placement takes the same step, so that its shift and given position stay in line with
    // where the node now is.
    if (auto* placement = node.attachment<Placement>()) {
        placement->x.shift += step.x;
        placement->y.shift += step.y;
        placement->givenPosition += step;
    }
}

TimelineData::Setter readProperty(Attributes& attributes) {
    attributes.required("property");
    // The dereference counts on the call above having dealt with an absent attribute.
    return *attributes.choice<TimelineData::Setter>(
        "property", {{"dx", displace<&Vec2::x>},
                     {"dy", displace<&Vec2::y>},
                     {"scale", [](Node& node, float value) { node.setScale(value); }},
                     {"scalex", [](Node& node, float value) { node.setScale(value, node.scale().y); }},
                     {"scaley", [](Node& node, float value) { node.setScale(node.scale().x, value); }},
                     {"rotation", [](Node& node, float value) { node.setRotation(value); }},
                     {"opacity", [](Node& node, float value) { node.setOpacity(static_cast<int>(value)); }},
                     {"visible", [](Node& node, float value) { node.setVisible(value > 0); }}});
}

TimelineData::Track readTrack(Attributes& attributes) {
    // A share of 0 keeps the value of the earlier key until the next key's frame is reached.
    constexpr Easing hold = [](float) { return 0.f; };
    TimelineData::Track track{.node = attributes.required("node"), .set = readProperty(attributes)};
    // Visibility defaults to hold because its setter shows the node for any value above 0: with
    // keys 0:0 and 10:1, linear easing would show it right after frame 0 instead of at frame 10.
    track.easing = attributes
                       .choice<Easing>("ease", {{"linear", ease::linear},
                                                {"in", ease::quadIn},
                                                {"out", ease::quadOut},
                                                {"sine", ease::sineInOut},
                                                {"back", ease::backOut},
                                                {"bounce", ease::bounceOut},
                                                {"hold", hold}})
                       .value_or(attributes.text("property") == "visible" ? hold : ease::linear);
    for (const auto& word : layout::words(attributes.required("keys"))) {
        const auto colon = word.find(':');
        const auto frame = parseNumber(word.substr(0, colon));
        // Without this check npos + 1 would wrap to 0, and the word "12" would pass as frame 12
        // with value 12.
        const auto value = colon == std::string::npos ? std::nullopt : parseNumber(word.substr(colon + 1));
        // One bad word discards all keys, so that the check after the loop covers a malformed list
        // and an empty one alike.
        if (!frame || !value || (!track.keys.empty() && *frame <= track.keys.back().frame)) {
            track.keys.clear();
            break;
        }
        track.keys.push_back({*frame, *value});
    }
    if (track.keys.empty()) {
        attributes.reject("keys", "a list of frame:value with rising frames");
    }
    return track;
}

TimelineData readTimeline(const layout::Element& element) {
    TimelineData data;
    Attributes own(element);
    // At least 1, since playFrames divides by it.
    data.framesPerSecond = std::max(1.f, own.number("fps").value_or(data.framesPerSecond));
    own.finish();
    for (const auto& child : element.children) {
        Attributes attributes(child);
        if (child.tag == "track") {
            const auto& track = data.tracks.emplace_back(readTrack(attributes));
            data.lastFrame = std::max(data.lastFrame, static_cast<int>(track.keys.back().frame));
        } else if (child.tag == "clip") {
            const auto first = static_cast<int>(attributes.number("from").value_or(0));
            // An absent "to" becomes -1, which lies before the default "from" of 0 and so fails.
            const auto last = static_cast<int>(attributes.number("to").value_or(-1));
            if (last < first) {
                child.fail("needs a \"to\" that is not before its \"from\"");
            }
            // A later clip of the same name replaces the earlier one.
            data.clips[attributes.required("name")] = {first, last};
            data.lastFrame = std::max(data.lastFrame, last);
        } else {
            child.fail("is not a track or a clip");
        }
        attributes.finish();
    }
    return data;
}

} // namespace

void Timeline::runOn(Node& root) {
    // Has to come before root_ changes, as the running action belongs to the old root.
    stop();
    root_ = root;
    targets_.clear();
    for (const auto& track : data_->tracks) {
        // Targets are added in the order of the tracks, because show pairs the two by index. The
        // name "." means the root itself.
        targets_.emplace_back(track.node == "." ? &root : root.require(track.node));
    }
}

void Timeline::play(std::string_view clip, bool loop, std::function<void()> onEnd) {
    const auto found = data_->clips.find(clip);
    // The lookup comes before anything is stopped, so an unknown name leaves the current run
    // going.
    if (found == data_->clips.end()) {
        throw LayoutError(fmt::format("the timeline has no clip \"{}\"", clip));
    }
    playFrames(found->second.first, found->second.last, loop, std::move(onEnd));
}

void Timeline::gotoFrameAndPlay(int frame, bool loop, std::function<void()> onEnd) {
    playFrames(frame, lastFrame(), loop, std::move(onEnd));
}

void Timeline::playFrames(int first, int last, bool loop, std::function<void()> onEnd) {
    // Poses the nodes at once, rather than when the action takes its first step.
    gotoFrameAndPause(first);
    // Without a root `onEnd` is not called. A loop over no frames just rests on `first`.
    if (!root_ || (loop && last <= first)) {
        return;
    }
    const auto from = static_cast<float>(first);
    // A run that ends before it starts becomes one of length 0, which still reaches `onEnd`.
    // Otherwise frames 30 to 90 at 60 a second take 1 second, and a share of 0.5 shows frame 60.
    const auto to = static_cast<float>(std::max(first, last));
    const auto run = act::tween((to - from) / data_->framesPerSecond,
                                [self = shared_from_this(), from, to](float t) { self->show(mix(from, to, t)); });
    const auto end = act::call([self = shared_from_this(), onEnd = std::move(onEnd)] {
        // Stopping first lets `onEnd` start another run; in the other order this call would end
        // that new run.
        self->stop();
        if (onEnd) {
            onEnd();
        }
    });
    root_->runAction(loop ? act::forever(run) : act::sequence({run, end}), actionTag);
}

void Timeline::gotoFrameAndPause(int frame) {
    stop();
    show(static_cast<float>(frame));
}

void Timeline::stop() {
    if (root_) {
        root_->stopAction(actionTag);
    }
}

void Timeline::show(float frame) {
    // Runs over the targets rather than the tracks, so nothing happens before runOn. Nodes that
    // are gone are skipped.
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        if (const auto& track = data_->tracks[i]; targets_[i]) {
            track.set(*targets_[i], track.valueAt(frame));
        }
    }
}

bool Timeline::isPlaying() const {
    // The tag is the same for all timelines, so this also holds while another one plays on the
    // same root.
    return root_ && root_->hasAction(actionTag);
}

bool Timeline::hasClip(std::string_view clip) const {
    return data_->clips.contains(clip);
}

int Timeline::lastFrame() const {
    return data_->lastFrame;
}

std::shared_ptr<Timeline> loadTimeline(std::string_view layoutName) {
    const auto document = layout::Library::getInstance().document(layoutName);
    // Without a timeline element there are no tracks or clips and the last frame is 0, so playing
    // any clip by name throws.
    auto data = document->timeline ? readTimeline(*document->timeline) : TimelineData();
    return std::make_shared<Timeline>(std::make_shared<TimelineData>(std::move(data)));
}

} // namespace zandrel
