/*
 * Keeps one entry for each sound from its start until it is stopped or found to have ended, and
 * mirrors the entries to the AudioDevice when one is installed. Plays go through start, which
 * hands out the id; entries leave only through stop(AudioId), which erases before it tells the
 * device. Ends are polled for as a frame ends, and a change of background sends the pauses again.
 */
#include "engine/scene/Audio.h"

#include <algorithm>

#include "engine/io/Files.h"

namespace zandrel {
namespace {

AudioDevice* device() {
    return runtime().find<AudioDevice>();
}

// The fallback swaps the extension rather than adding one: "hit.ogg" is looked for next as
// "hit.wav".
std::optional<Path> findSound(std::string_view name) {
    auto file = files().find(name);
    if (!file) {
        file = files().find(Path(name).replace_extension(".wav").string());
    }
    if (!file) {
        reportError(fmt::format("missing sound \"{}\"", name));
    }
    return file;
}

} // namespace

Audio::Audio()
    : frameEnd_(runtime().onFrameEnd.connect([this] { collectFinished(); })),
      background_(runtime().onBackground.connect([this](bool) { applyPauses(); })) {}

AudioId Audio::playEffect(std::string_view name, bool loop) {
    return start({.name = std::string(name), .channel = AudioChannel::Effect, .loop = loop});
}

AudioId Audio::playMusic(std::string_view name, bool loop) {
    return start({.name = std::string(name), .channel = AudioChannel::Music, .loop = loop});
}

AudioId Audio::playVoice(std::string_view name, std::function<void()> onFinished) {
    // The old voice goes even if the new one then fails to start, and its onFinished is dropped
    // with its entry.
    stop(AudioChannel::Voice);
    return start({.name = std::string(name), .channel = AudioChannel::Voice, .onFinished = std::move(onFinished)});
}

AudioId Audio::start(Playback playback) {
    const auto file = playback.name.empty() ? std::nullopt : findSound(playback.name);
    // In the background a one-shot is refused, not queued; a loop is accepted, and applyPauses
    // below holds it until the return.
    if (!file || (runtime().isInBackground() && !playback.loop)) {
        return noAudio;
    }
    const AudioId id = nextId_++;
    if (device() && !device()->play(id, *file, playback.loop, volume(playback.channel))) {
        return noAudio;
    }
    // Copied because the map takes the playback, and a listener of onPlay may stop the sound and
    // so erase its entry.
    const std::string name = playback.name;
    playbacks_.emplace(id, std::move(playback));
    applyPauses();
    onPlay.emit(name);
    return id;
}

void Audio::stop(AudioId id) {
    if (playbacks_.erase(id) > 0 && device()) {
        device()->stop(id);
    }
}

void Audio::stop(AudioChannel channel) {
    for (auto next = playbacks_.begin(); next != playbacks_.end();) {
        // The iterator moves on before stop erases the entry it pointed to; erasing from a map
        // leaves the other iterators valid.
        const auto& [id, playback] = *next++;
        if (playback.channel == channel) {
            stop(id);
        }
    }
}

void Audio::stopAll() {
    while (!playbacks_.empty()) {
        stop(playbacks_.begin()->first);
    }
}

void Audio::pause(AudioId id) {
    setPaused(id, true);
}

void Audio::resume(AudioId id) {
    setPaused(id, false);
}

void Audio::setPaused(AudioId id, bool paused) {
    if (const auto found = playbacks_.find(id); found != playbacks_.end()) {
        found->second.paused = paused;
        applyPauses();
    }
}

// The background is combined with the entry's own flag here and not stored, so a sound paused by
// its id stays paused on the return.
void Audio::applyPauses() {
    if (!device()) {
        return;
    }
    for (const auto& [id, playback] : playbacks_) {
        device()->setPaused(id, playback.paused || runtime().isInBackground());
    }
}

bool Audio::isPlaying(AudioId id) const {
    const auto found = playbacks_.find(id);
    return found != playbacks_.end() && !found->second.paused;
}

std::vector<std::string> Audio::playing(AudioChannel channel) const {
    std::vector<std::string> names;
    for (const auto& [id, playback] : playbacks_) {
        if (playback.channel == channel && !playback.paused) {
            names.push_back(playback.name);
        }
    }
    return names;
}

void Audio::setVolume(AudioChannel channel, float volume) {
    // The comparison also turns NaN into 0; 1.5 becomes 1.
    volume = volume > 0 ? std::min(volume, 1.0F) : 0;
    volumes_[static_cast<std::size_t>(channel)] = volume;
    for (const auto& [id, playback] : playbacks_) {
        if (playback.channel == channel && device()) {
            device()->setVolume(id, volume);
        }
    }
}

void Audio::preload(std::string_view name) {
    if (const auto file = findSound(name); file && device()) {
        device()->preload(*file);
    }
}

void Audio::unload(std::string_view name) {
    if (const auto file = findSound(name); file && device()) {
        device()->unload(*file);
    }
}

bool Audio::awaitsAnEnd() const {
    return std::ranges::any_of(playbacks_, [](const auto& entry) { return entry.second.onFinished != nullptr; });
}

void Audio::collectFinished() {
    // Callbacks wait until the walk is over, since one may start or stop sounds and change the
    // map. Each is moved out before stop erases its entry.
    std::vector<std::function<void()>> callbacks;
    for (auto next = playbacks_.begin(); next != playbacks_.end();) {
        auto& [id, playback] = *next++;
        if (device() ? device()->hasEnded(id) : !playback.loop && !playback.paused) {
            if (playback.onFinished) {
                callbacks.push_back(std::move(playback.onFinished));
            }
            stop(id);
        }
    }
    for (const auto& callback : callbacks) {
        guarded("end of a sound", callback);
    }
}

} // namespace zandrel
