/*
 * The volumes live in the runtime apart from the speaker, so they can be set before one exists and
 * outlast its replacement. Setting a volume records it first and then passes it on; installing a
 * speaker replays what was recorded.
 */
#include "foundation/Speaker.h"

#include "engine/core/Runtime.h"

#include <array>
#include <optional>

namespace zandrel {
namespace {

/// The volumes set in this run, by channel.
struct SpeakerVolumes {
    // An empty entry was never set, and installSpeaker then leaves the speaker's own volume alone.
    std::array<std::optional<float>, 2> set;
};

// The channel's value is the index, so a third channel needs a larger array and a place in
// installSpeaker's list.
std::optional<float>& volumeOf(SpeakerChannel channel) {
    return runtime().obtain<SpeakerVolumes>().set.at(static_cast<std::size_t>(channel));
}

} // namespace

Speaker* speaker() {
    return Runtime::exists() ? runtime().find<Speaker>() : nullptr;
}

void installSpeaker(std::shared_ptr<Speaker> speaker) {
    Speaker& installed = runtime().install<Speaker>(std::move(speaker));
    for (const auto channel : {SpeakerChannel::Music, SpeakerChannel::Effects}) {
        if (const auto volume = volumeOf(channel)) {
            installed.setVolume(channel, *volume);
        }
    }
}

void setSpeakerVolume(SpeakerChannel channel, float volume) {
    if (!Runtime::exists()) {
        return;
    }
    volumeOf(channel) = volume;
    if (auto* installed = speaker()) {
        installed->setVolume(channel, volume);
    }
}

void stopSpeakerMusic() {
    if (auto* installed = speaker()) {
        installed->stopMusic();
    }
}

} // namespace zandrel
