#pragma once

#include "engine/scene/Node.h"
#include "engine/scene/SkeletonData.h"

namespace zandrel {

class Sprite;

enum class SkeletonEvent {
    Start,     ///< A clip was set on a track.
    Interrupt, ///< Another took its place.
    End,       ///< It left its track: replaced, cleared or played out.
    Complete,  ///< It reached its end, as a looping clip does on every round.
    Dispose,   ///< Follows End.
    Marker,    ///< It passed one of its "events".
};

/// Bones that carry pictures, moved by named clips of keyframes (docs/resources.md). The node has no size: the bones
/// stand around its position. Its own events are raised from its frame timer, never from inside play().
class Skeleton : public Node {
public:
    static constexpr int forever = 0;

    /// A missing or faulty file is reported and gives a skeleton with no clips. `scale` applies to the bones.
    explicit Skeleton(std::string_view file, float scale = 1);

    [[nodiscard]] bool isLoaded() const { return data_ != nullptr; }
    [[nodiscard]] bool hasClip(std::string_view name) const;

    /// Plays a clip `times` times and leaves the bones as it ends. Higher tracks override lower ones.
    /// A name that the file lacks changes nothing and gives false.
    bool play(std::string_view clip, int times = 1, int track = 0);
    void clearTracks();
    void resetPose();
    [[nodiscard]] bool isPlaying() const { return !tracks_.empty(); }
    /// The clip on that track, or the empty text.
    [[nodiscard]] std::string playing(int track = 0) const;

    /// With the clip's name, or for a marker the marker's.
    Signal<SkeletonEvent, const std::string&> onEvent;

protected:
    void ctor() override;
    /// So does a clip played forever on the skeleton's beats.
    [[nodiscard]] bool comesRound() const override;
    /// Poses the bones as its clips now stand, where it stepped them while it did not show.
    void catchUp() override;

private:
    struct Track {
        std::string clip;
        /// The clip's keyframes, in the file's data that the skeleton holds.
        const SkeletonData::Clip* recipe = nullptr;
        int roundsLeft = 1; ///< Or `forever`.
        double time = 0;
    };

    void wake();
    /// Finds the bones and their pictures again through their watches once any tree's shape has changed since they
    /// were last found: until then each is still there, and a step need not read its watch.
    void findJoints(bool again = false);
    void advance(double dt);
    /// Answers whether the track goes on.
    bool advance(Track& track, double dt);
    void pose(const Track& track);
    void queueEnd(const Track& track);
    /// What the clips that come round turn and scale, bone by bone.
    void measureReaches();
    /// Tells each picture how far those clips will turn and scale it from its present pose.
    void updateSways();

    /// The least and the most that a bone's own turn or scale takes in the clips that come round.
    struct Reach {
        std::optional<std::pair<float, float>> turn;
        std::optional<std::pair<float, float>> scale;
        bool uneven = false; ///< Its width and height scale apart.
    };

    std::shared_ptr<const SkeletonData> data_;
    float boneScale_;
    std::vector<Weak<Node>> bones_;
    /// The bones and their pictures as last found, and the shape of the trees then, while all were there.
    std::vector<Node*> joints_;
    std::vector<Sprite*> figures_;
    std::optional<std::uint64_t> jointsShape_;
    /// Each bone's parent among them, from the file's data, in little memory.
    std::vector<std::optional<std::size_t>> parents_;
    std::vector<Weak<Sprite>> sprites_;
    std::vector<Reach> reaches_;
    bool swaying_ = false;
    /// Whether its clips have stepped on since the bones were last posed, as they do while it does not show.
    bool unposed_ = false;
    /// By rising number: a skeleton plays on one or two, which a short list walks in the fewest reads of memory.
    std::vector<std::pair<int, Track>> tracks_;
    std::vector<std::pair<SkeletonEvent, std::string>> pending_;
    /// The events being raised, whose memory the next step's take.
    std::vector<std::pair<SkeletonEvent, std::string>> raising_;
};

} // namespace zandrel
