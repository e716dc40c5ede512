/*
 * Turns a skeleton's JSON into plain data: bones with their resting poses, and clips whose
 * channels each move one property of one bone over time. Bones are read first, because clips refer
 * to them by index; properties become setter functions, so a channel needs no look-up by name once
 * it is read. A malformed number, an unknown name or a bad list of keys throws std::runtime_error
 * and ends the reading. A finished channel can then be asked for its value at a time or for the
 * range of its values.
 */
#include "engine/scene/SkeletonData.h"

#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/scene/Node.h"

namespace zandrel {
namespace {

struct Property {
    std::string_view name;
    float resting;
    SkeletonData::Setter set;
};

// The order matters: readBone applies given values in this order, and "scaleX" and "scaleY" keep
// the other axis as they find it, so "scale" must come before them. With "scale" 2 and "scaleX" 3
// a bone ends at (3, 2); the other way round it would end at (2, 2). The names are literals, so
// Channel::property can point at them after the JSON is gone.
constexpr std::array<Property, 7> properties{{
    {"x", 0, [](Node& bone, float value) { bone.setPositionX(value); }},
    {"y", 0, [](Node& bone, float value) { bone.setPositionY(value); }},
    {"scale", 1, [](Node& bone, float value) { bone.setScale(value); }},
    {"scaleX", 1, [](Node& bone, float value) { bone.setScale(value, bone.scale().y); }},
    {"scaleY", 1, [](Node& bone, float value) { bone.setScale(bone.scale().x, value); }},
    {"rotation", 0, [](Node& bone, float value) { bone.setRotation(value); }},
    {"opacity", 255, [](Node& bone, float value) { bone.setOpacity(static_cast<int>(value)); }},
}};

struct Curve {
    std::string_view name;
    Easing easing;
};

constexpr std::array<Curve, 6> easings{{{"linear", ease::linear},
                                        {"in", ease::quadIn},
                                        {"out", ease::quadOut},
                                        {"sine", ease::sineInOut},
                                        {"back", ease::backOut},
                                        {"bounce", ease::bounceOut}}};

float numberOf(const Json& json) {
    constexpr double largest = 1e6;
    const auto number = json.number();
    // The limit holds for both signs: -2e6 is refused just as 2e6 is.
    if (!number || std::abs(*number) > largest) {
        throw std::runtime_error(fmt::format("{} is not a number", json.dump()));
    }
    return static_cast<float>(*number);
}

// Takes the first match, so of two bones with the same name only the earlier can be referred to.
// `what` serves only the error message.
template <typename Range, typename Name>
std::size_t indexOf(const Range& range, std::string_view name, Name nameOf, std::string_view what) {
    const auto found = std::ranges::find(range, name, nameOf);
    if (found == range.end()) {
        throw std::runtime_error(fmt::format("no {} \"{}\"", what, name));
    }
    return static_cast<std::size_t>(found - range.begin());
}

SkeletonData::Bone readBone(const Json& json, const std::vector<SkeletonData::Bone>& earlier) {
    SkeletonData::Bone bone{.name = json["name"].text().value_or(""),
                            .picture = json["picture"].text().value_or(""),
                            .anchor = readPair(json["anchor"]).value_or(anchor::center)};
    if (const auto parent = json["parent"].text()) {
        // Only the bones read so far are searched, so a parent's index is below its child's and no
        // bone can be its own ancestor.
        bone.parent = indexOf(earlier, *parent, &SkeletonData::Bone::name, "earlier bone");
    }
    if (const auto size = readPair(json["size"])) {
        bone.size = Size(size->x, size->y);
    }
    // Every resting value first: "scaleX" at rest must not undo a given "scale".
    for (const auto& property : properties) {
        bone.pose.emplace_back(property.set, property.resting);
    }
    for (const auto& property : properties) {
        if (json.has(property.name)) {
            bone.pose.emplace_back(property.set, numberOf(json[property.name]));
        }
    }
    return bone;
}

std::vector<SkeletonData::Keyframe> readKeys(const Json& json) {
    std::vector<SkeletonData::Keyframe> keys;
    for (const auto& key : json.items()) {
        // A key is [time, value, easing]; without a text in third place it is linear.
        const Easing easing =
            easings[indexOf(easings, key[2].text().value_or("linear"), &Curve::name, "easing")].easing;
        keys.push_back({numberOf(key[std::size_t{0}]), numberOf(key[1]), easing});
    }
    // valueAt, extent and readClip use the first or last key unchecked, so an empty list must stop
    // here. Equal times pass and make a jump: with keys [1, 10] and [1, 50] the value runs towards
    // 10 before time 1 and is 50 at time 1.
    if (keys.empty() || !std::ranges::is_sorted(keys, {}, &SkeletonData::Keyframe::time)) {
        throw std::runtime_error(fmt::format("{} is not a list of keyframes by rising time", json.dump()));
    }
    return keys;
}

SkeletonData::Clip readClip(const Json& json, const std::vector<SkeletonData::Bone>& bones) {
    SkeletonData::Clip clip{.duration = json.has("duration") ? numberOf(json["duration"]) : 0};
    for (const auto& [boneName, channels] : json["bones"].members()) {
        const auto bone = indexOf(bones, boneName, &SkeletonData::Bone::name, "bone");
        for (const auto& [name, keys] : channels.members()) {
            const auto& property = properties[indexOf(properties, name, &Property::name, "property")];
            clip.channels.push_back({bone, property.set, readKeys(keys), property.name});
            // A stated duration is only a minimum: 1 becomes 1.5 when a key lies at 1.5. The last
            // key is the latest one, as readKeys has checked the order.
            clip.duration = std::max(clip.duration, clip.channels.back().keys.back().time);
        }
    }
    for (const auto& marker : json["events"].items()) {
        clip.markers.emplace_back(numberOf(marker[std::size_t{0}]), marker[1].text().value_or(""));
        clip.duration = std::max(clip.duration, clip.markers.back().first);
    }
    return clip;
}

} // namespace

float SkeletonData::Channel::valueAt(double time) const {
    // The first key later than `time`. The key before it is at or before `time`, so the two differ
    // and the division below never has a zero divisor, even where keys share a time.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (next == keys.begin() || next == keys.end()) {
        return next == keys.begin() ? keys.front().value : keys.back().value;
    }
    const auto& last = *std::prev(next);
    // With linear keys (0, 0) and (2, 100), time 0.5 gives a share of 0.25 and a value of 25. The
    // easing belongs to the key being approached, so that of the first key plays no part.
    return mix(last.value, next->value,
               next->easing(static_cast<float>((time - last.time) / (next->time - last.time))));
}

std::pair<float, float> SkeletonData::Channel::extent() const {
    // An easing that overshoots, as "back" does, goes beyond its keyframes between them.
    constexpr int samples = 32;
    std::pair<float, float> extent{keys.front().value, keys.front().value};
    const auto include = [&](float value) { extent = {std::min(extent.first, value), std::max(extent.second, value)}; };
    for (std::size_t index = 1; index < keys.size(); ++index) {
        const Keyframe& from = keys[index - 1];
        const Keyframe& to = keys[index];
        // Share 0 is the keyframe before, which is already included, so sampling starts at 1. The
        // peak of an overshoot is found to the nearest of these steps, not exactly.
        for (int sample = 1; sample <= samples; ++sample) {
            include(mix(from.value, to.value, to.easing(static_cast<float>(sample) / samples)));
        }
    }
    return extent;
}

SkeletonData SkeletonData::read(const Json& json) {
    SkeletonData data;
    for (const auto& bone : json["bones"].items()) {
        // The argument is finished before push_back changes the list, so readBone sees just the
        // bones before this one.
        data.bones.push_back(readBone(bone, data.bones));
    }
    for (const auto& [name, clip] : json["clips"].members()) {
        data.clips[name] = readClip(clip, data.bones);
    }
    return data;
}

Json readJsonResource(std::string_view name) {
    const auto text = files().read(name);
    // Stays the message when there is no text, since nothing is parsed then.
    std::string error = "the file is missing";
    auto json = text ? Json::parse(*text, &error) : std::nullopt;
    if (!json) {
        throw std::runtime_error(error);
    }
    return std::move(*json);
}

// Null gives nothing, which lets readBone keep its default. The number 40 gives (40, 40); a value
// that is neither an array nor a number throws in numberOf.
std::optional<Vec2> readPair(const Json& json) {
    if (json.isNull()) {
        return std::nullopt;
    }
    return json.isArray() ? Vec2(numberOf(json[std::size_t{0}]), numberOf(json[1]))
                          : Vec2(numberOf(json), numberOf(json));
}

} // namespace zandrel
