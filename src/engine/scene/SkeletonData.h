#pragma once

#include "engine/scene/Actions.h"

#include <map>
#include <optional>
#include <string>

namespace zandrel {

class Json;

/// The contents of a skeleton file (docs/resources.md).
struct SkeletonData {
    using Setter = void (*)(Node&, float);

    struct Bone {
        std::string name;
        std::optional<std::size_t> parent; ///< An earlier bone.
        std::string picture;
        std::optional<Size> size;
        Vec2 anchor;
        std::vector<std::pair<Setter, float>> pose;
    };
    struct Keyframe {
        double time = 0;
        float value = 0;
        Easing easing = ease::linear; ///< Of the way here.
    };
    struct Channel {
        std::size_t bone = 0;
        Setter set = nullptr;
        std::vector<Keyframe> keys; ///< At least one, by rising time.
        std::string_view property;  ///< As the file names it: "rotation", "scale", ...

        [[nodiscard]] float valueAt(double time) const;
        /// The least and the most it takes over the clip, easings that overshoot included.
        [[nodiscard]] std::pair<float, float> extent() const;
    };
    struct Clip {
        double duration = 0;
        std::vector<Channel> channels;
        std::vector<std::pair<double, std::string>> markers;
    };

    /// Throws std::runtime_error at the first fault.
    static SkeletonData read(const Json& json);

    std::vector<Bone> bones;
    std::map<std::string, Clip, std::less<>> clips;
};

/// A resource that holds JSON. Throws std::runtime_error when it is missing or damaged.
Json readJsonResource(std::string_view name);
/// `[x, y]`, or one number for both.
std::optional<Vec2> readPair(const Json& json);

} // namespace zandrel
