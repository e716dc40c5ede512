/*
 * Plays sound files on a fixed set of mixer channels, each sound known to callers by its id.
 * `play` takes a free channel and records it in `sounding_` with a share of the decoded samples;
 * the other calls find the channel through that entry and do nothing for an id without one.
 * One-shot sounds stay decoded in `cache_`, which `preload` fills ahead of time.
 */
#include "engine/backend/Mixer.h"

#include "engine/backend/SdlExtras.h"
#include "engine/backend/SdlObjects.h"

#include <SDL.h>

namespace zandrel {
namespace {

constexpr int sampleRate = 44100;
// About 23 ms of sound at 44100 Hz.
constexpr int bufferSamples = 1024;
constexpr int channelCount = 32;

/// Music is mixed like any other sound, since SDL_mixer streams only one piece and one may be paused under another.
class Mixer final : public AudioDevice {
public:
    // The chunks go before the mixer that decoded them closes; left to the members' own
    // destruction, they would go after it.
    ~Mixer() override {
        mixer::haltChannel(-1);
        sounding_.clear();
        cache_.clear();
        mixer::closeAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool play(AudioId id, const Path& file, bool loop, float volume) override {
        // Loops are long, so they are kept only while they play.
        auto chunk = loop ? decode(file) : cached(file);
        const int channel = mixer::groupAvailable(-1);
        if (!chunk || channel < 0) {
            return false;
        }
        // A sound that ended by itself leaves its entry behind. Once its channel is reused,
        // stopping the old id would halt the new sound.
        std::erase_if(sounding_, [&](const auto& entry) { return entry.second.channel == channel; });
        sounding_[id] = {channel, chunk};
        // After the entry is made, as the channel is looked up there, and before the first sample
        // is mixed.
        setVolume(id, volume);
        return mixer::playChannel(channel, chunk.get(), loop ? -1 : 0) >= 0;
    }

    void stop(AudioId id) override {
        if (const auto channel = channelOf(id)) {
            mixer::haltChannel(*channel);
            sounding_.erase(id);
        }
    }

    void setPaused(AudioId id, bool paused) override {
        if (const auto channel = channelOf(id)) {
            (paused ? mixer::pause : mixer::resume)(*channel);
        }
    }

    void setVolume(AudioId id, float volume) override {
        if (const auto channel = channelOf(id)) {
            // From 0 to 1: 0.5 gives 64 of 128.
            mixer::volume(*channel, static_cast<int>(volume * MIX_MAX_VOLUME));
        }
    }

    bool hasEnded(AudioId id) const override {
        const auto channel = channelOf(id);
        return !channel || mixer::playing(*channel) == 0;
    }

    void preload(const Path& file) override { cached(file); }
    // A sound still playing keeps its samples through its own entry.
    void unload(const Path& file) override { cache_.erase(file); }

private:
    using Chunk = std::shared_ptr<Mix_Chunk>;

    struct Sounding {
        int channel = 0;
        Chunk chunk;
    };

    static Chunk decode(const Path& file) {
        Mix_Chunk* chunk = mixer::loadWav(file.c_str());
        if (!chunk) {
            log::warn("cannot play {}: {}", file.string(), SDL_GetError());
            return nullptr;
        }
        return {chunk, [](Mix_Chunk* freed) { mixer::freeChunk(freed); }};
    }

    Chunk cached(const Path& file) {
        auto& chunk = cache_[file];
        // A file that failed to decode leaves a null here, and is tried again at the next call.
        if (!chunk) {
            chunk = decode(file);
        }
        return chunk;
    }

    std::optional<int> channelOf(AudioId id) const {
        const auto found = sounding_.find(id);
        return found == sounding_.end() ? std::nullopt : std::optional(found->second.channel);
    }

    std::map<Path, Chunk> cache_;
    std::map<AudioId, Sounding> sounding_;
};

} // namespace

std::shared_ptr<AudioDevice> openAudioDevice() {
    // Before SDL's thread of sound starts.
    sdl::useLargeBuffers();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
        if (mixer::openAudio(sampleRate, MIX_DEFAULT_FORMAT, 2, bufferSamples) == 0) {
            mixer::allocateChannels(channelCount);
            return std::make_shared<Mixer>();
        }
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    log::info("no sound: {}", SDL_GetError());
    return nullptr;
}

} // namespace zandrel
