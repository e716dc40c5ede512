#include "engine/scene/Skeleton.h"

#include "engine/io/Json.h"
#include "engine/io/ParsedFiles.h"
#include "engine/scene/SkeletonData.h"
#include "engine/scene/Sprite.h"

namespace zandrel {
namespace {

constexpr const char* timerKey = "skeleton";

} // namespace

Skeleton::Skeleton(std::string_view file, float scale) : boneScale_(scale) {
    // Screens that come back, such as the lobby after each table, make their skeletons again: the file is read once.
    guarded(fmt::format("skeleton \"{}\"", file), [&] {
        data_ = parsedFiles().get<SkeletonData>(fmt::format("skeleton {}", file), [&](ParsedFiles::Sources& sources) {
            sources.add(file);
            return SkeletonData::read(readJsonResource(file));
        });
    });
}

void Skeleton::ctor() {
    if (!data_) {
        return;
    }
    auto* root = add<Node>();
    root->setScale(boneScale_);
    for (const auto& bone : data_->bones) {
        auto* joint = (bone.parent ? bones_[*bone.parent].get() : root)->add<Node>();
        joint->setName(bone.name);
        Sprite* sprite = nullptr;
        if (!bone.picture.empty()) {
            sprite = bone.size ? joint->add<Sprite>(bone.picture, *bone.size) : joint->add<Sprite>(bone.picture);
            sprite->setAnchor(bone.anchor);
        }
        bones_.emplace_back(joint);
        sprites_.emplace_back(sprite);
        parents_.push_back(bone.parent);
    }
    resetPose();
}

bool Skeleton::hasClip(std::string_view name) const {
    return data_ && data_->clips.contains(name);
}

bool Skeleton::play(std::string_view clip, int times, int track) {
    if (!hasClip(clip)) {
        return false;
    }
    auto place = std::ranges::lower_bound(tracks_, track, {}, &std::pair<int, Track>::first);
    if (place != tracks_.end() && place->first == track) {
        pending_.emplace_back(SkeletonEvent::Interrupt, place->second.clip);
        queueEnd(place->second);
    } else {
        place = tracks_.emplace(place, track, Track{});
    }
    place->second = {std::string(clip), &data_->clips.find(clip)->second, times < 0 ? 1 : times};
    findJoints(true);
    pose(place->second);
    measureReaches();
    updateSways();
    pending_.emplace_back(SkeletonEvent::Start, clip);
    wake();
    return true;
}

void Skeleton::clearTracks() {
    for (const auto& [number, track] : std::exchange(tracks_, {})) {
        queueEnd(track);
    }
    findJoints(true);
    measureReaches();
    updateSways();
}

void Skeleton::resetPose() {
    for (std::size_t index = 0; index < bones_.size(); ++index) {
        for (const auto& [set, value] : data_->bones[index].pose) {
            if (bones_[index]) {
                set(*bones_[index], value);
            }
        }
    }
}

std::string Skeleton::playing(int track) const {
    const auto found = std::ranges::find(tracks_, track, &std::pair<int, Track>::first);
    return found == tracks_.end() ? "" : found->second.clip;
}

void Skeleton::wake() {
    if (!isScheduled(timerKey)) {
        everyFrame([this](double dt) { advance(dt); }, timerKey);
    }
}

void Skeleton::findJoints(bool again) {
    const std::uint64_t shape = Node::shapeChanges();
    if (!again && jointsShape_ == shape) {
        return;
    }
    // A bone or picture ends as it leaves its parent, which changes a shape, or with the skeleton, whose steps end
    // with it until a clip is played again. One gone may come back without a change of shape, as a scene that ended
    // comes back, so while one is gone they are all found again at every step.
    joints_.resize(bones_.size());
    figures_.resize(sprites_.size());
    bool whole = true;
    for (std::size_t index = 0; index < bones_.size(); ++index) {
        joints_[index] = bones_[index].get();
        figures_[index] = sprites_[index].get();
        whole = whole && joints_[index] && (figures_[index] || data_->bones[index].picture.empty());
    }
    jointsShape_ = whole ? std::optional(shape) : std::nullopt;
}

void Skeleton::advance(double dt) {
    findJoints();
    // A skeleton that does not show keeps its clips' time and raises their events, but its bones wait: posing them
    // would read and change a whole tree that nobody sees.
    unposed_ = isUnseen();
    const std::size_t tracks = tracks_.size();
    for (auto track = tracks_.begin(); track != tracks_.end();) {
        track = advance(track->second, dt) ? std::next(track) : tracks_.erase(track);
    }
    if (tracks_.size() != tracks) {
        measureReaches();
    }
    if (unposed_) {
        catchUpOnceShown();
    } else {
        updateSways();
    }
    if (tracks_.empty()) {
        unschedule(timerKey);
    }
    if (pending_.empty()) {
        return;
    }
    // From memory kept from step to step. A listener may play another clip, whose events wait for the next step.
    auto raising = std::exchange(raising_, {});
    raising.swap(pending_);
    for (const auto& [event, name] : raising) {
        if (lifetime().isAlive()) {
            onEvent.emit(event, name);
        }
    }
    raising.clear();
    raising_ = std::move(raising);
}

bool Skeleton::advance(Track& track, double dt) {
    const auto& clip = *track.recipe;
    const double before = std::exchange(track.time, track.time + dt);
    const bool completed = hasElapsed(track.time, clip.duration);
    for (const auto& [time, name] : clip.markers) {
        if (time >= before && (time < track.time || completed)) {
            pending_.emplace_back(SkeletonEvent::Marker, name);
        }
    }
    if (!completed) {
        if (!unposed_) {
            pose(track);
        }
        return true;
    }
    pending_.emplace_back(SkeletonEvent::Complete, track.clip);
    const bool ends = track.roundsLeft != forever && --track.roundsLeft == 0;
    if (ends) {
        // A clip that ends leaves the bones as it ends, shown or not.
        track.time = clip.duration;
        pose(track);
        queueEnd(track);
        return false;
    }
    // A new round starts from its very beginning, so that no marker is skipped. On its beats, every round then adds up
    // the same whole beats from there, as the first did, and passes through the very poses of the first.
    track.time = 0;
    if (!unposed_) {
        pose(track);
    }
    return true;
}

void Skeleton::catchUp() {
    if (!std::exchange(unposed_, false)) {
        return;
    }
    findJoints();
    for (const auto& [number, track] : tracks_) {
        pose(track);
    }
    updateSways();
}

void Skeleton::pose(const Track& track) {
    for (const auto& channel : track.recipe->channels) {
        if (Node* bone = joints_[channel.bone]) {
            channel.set(*bone, channel.valueAt(track.time));
        }
    }
}

void Skeleton::queueEnd(const Track& track) {
    pending_.emplace_back(SkeletonEvent::End, track.clip);
    pending_.emplace_back(SkeletonEvent::Dispose, track.clip);
}

void Skeleton::measureReaches() {
    reaches_.assign(bones_.size(), {});
    for (const auto& [number, track] : tracks_) {
        // A clip played once passes through its poses once: only one that comes round asks for them again.
        if (track.roundsLeft != forever && track.roundsLeft < 2) {
            continue;
        }
        for (const auto& channel : track.recipe->channels) {
            Reach& reach = reaches_[channel.bone];
            const auto widen = [&](std::optional<std::pair<float, float>>& range) {
                const auto [least, most] = channel.extent();
                range = range ? std::pair(std::min(range->first, least), std::max(range->second, most))
                              : std::pair(least, most);
            };
            if (channel.property == "rotation") {
                widen(reach.turn);
            } else if (channel.property == "scale") {
                widen(reach.scale);
            } else if (channel.property == "scaleX" || channel.property == "scaleY") {
                reach.uneven = true;
            }
        }
    }
}

bool Skeleton::comesRound() const {
    return Node::comesRound() || (stepsOnBeats() && std::ranges::any_of(tracks_, [](const auto& entry) {
                                      return entry.second.roundsLeft == forever;
                                  }));
}

void Skeleton::updateSways() {
    const bool swaying = std::ranges::any_of(reaches_, [](const Reach& reach) { return reach.turn || reach.scale; });
    if (!swaying && !std::exchange(swaying_, false)) {
        return;
    }
    swaying_ = swaying;
    for (std::size_t index = 0; index < figures_.size(); ++index) {
        if (!figures_[index]) {
            continue;
        }
        // Turns of the bones above add up, and their scales multiply, as long as each scales evenly.
        Sway sway;
        bool even = true;
        for (std::optional<std::size_t> bone = index; swaying && bone; bone = parents_[*bone]) {
            const Reach& reach = reaches_[*bone];
            const Node* joint = joints_[*bone];
            if (!joint) {
                continue;
            }
            even = even && !reach.uneven && joint->scale().x == joint->scale().y;
            if (reach.turn) {
                sway.leastTurn += reach.turn->first - joint->rotation();
                sway.mostTurn += reach.turn->second - joint->rotation();
            }
            if (const float now = joint->scale().x; reach.scale && now > 0) {
                sway.leastScale *= reach.scale->first / now;
                sway.mostScale *= reach.scale->second / now;
            }
        }
        figures_[index]->setSway(even ? sway : Sway{});
    }
}

} // namespace zandrel
