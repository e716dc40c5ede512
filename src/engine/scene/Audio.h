#pragma once

#include "engine/core/Singleton.h"
#include "engine/io/Disk.h"
#include "engine/io/Microphone.h"

#include <array>
#include <map>
#include <string>

namespace zandrel {

/// Names one playing of a sound. Every operation ignores an id that has ended or was never given.
using AudioId = int;
inline constexpr AudioId noAudio = -1;

enum class AudioChannel { Effect, Music, Voice };

/// The loudspeaker. Volumes run from 0 to 1.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    virtual bool play(AudioId id, const Path& file, bool loop, float volume) = 0;
    virtual void stop(AudioId id) = 0;
    virtual void setPaused(AudioId id, bool paused) = 0;
    virtual void setVolume(AudioId id, float volume) = 0;
    [[nodiscard]] virtual bool hasEnded(AudioId id) const = 0;
    virtual void preload(const Path& file) = 0;
    virtual void unload(const Path& file) = 0;
};

/// Plays sounds by name: the file itself, else the ".wav" beside it. A name with neither is reported.
/// With no AudioDevice installed it is mute: loops last until stopped and other sounds end with the frame.
class Audio : public Singleton<Audio> {
public:
    Audio();

    AudioId playEffect(std::string_view name, bool loop = false);
    /// Music already playing goes on: stop it by its id.
    AudioId playMusic(std::string_view name, bool loop = true);
    /// Takes the place of the voice that is playing. `onFinished` runs only if it plays to its end.
    AudioId playVoice(std::string_view name, std::function<void()> onFinished = {});

    void stop(AudioId id);
    void stop(AudioChannel channel);
    void stopAll();
    void pause(AudioId id);
    void resume(AudioId id);
    /// Started, and neither paused nor ended.
    [[nodiscard]] bool isPlaying(AudioId id) const;
    /// Whether a sound is playing whose end someone waits for: the end is looked for as each frame ends.
    [[nodiscard]] bool awaitsAnEnd() const;
    /// The names of what is playing on `channel`, oldest first.
    [[nodiscard]] std::vector<std::string> playing(AudioChannel channel) const;

    /// From 0 to 1. It applies to what is playing too.
    void setVolume(AudioChannel channel, float volume);
    [[nodiscard]] float volume(AudioChannel channel) const { return volumes_[static_cast<std::size_t>(channel)]; }

    void preload(std::string_view name);
    void unload(std::string_view name);

    /// The name of each sound as it starts.
    Signal<std::string_view> onPlay;

private:
    struct Playback {
        std::string name;
        AudioChannel channel = AudioChannel::Effect;
        bool loop = false;
        bool paused = false;
        std::function<void()> onFinished;
    };

    AudioId start(Playback playback);
    void setPaused(AudioId id, bool paused);
    void applyPauses();
    void collectFinished();

    std::map<AudioId, Playback> playbacks_;
    std::array<float, 3> volumes_{1, 1, 1};
    AudioId nextId_ = 1;
    Subscription frameEnd_;
    Subscription background_;
};

inline Audio& audio() {
    return Audio::getInstance();
}

} // namespace zandrel
