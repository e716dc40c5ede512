/*
 * Records from the system's default capture device into SDL's own queue, which the caller empties
 * by polling. `start` opens the device and sets it running, `take` hands over what has gathered
 * since the last call, and `stop` closes it. `device_` carries the state between them: 0 means
 * closed, and `take` then gives nothing.
 */
#include "engine/backend/Mixer.h"
#include "engine/core/Log.h"

#include <SDL.h>

namespace zandrel {
namespace {

/// SDL's capture, read by the loop rather than by a callback, so that no sample arrives on another thread.
class Microphone final : public MicrophoneDevice {
public:
    ~Microphone() override { stop(); }

    bool start(int sampleRate) override {
        stop();
        SDL_AudioSpec wanted{};
        wanted.freq = sampleRate;
        wanted.format = AUDIO_U8;
        wanted.channels = 1;
        wanted.samples = 512;
        SDL_AudioSpec obtained{};
        // With no changes allowed, SDL converts whatever the hardware gives to 8-bit mono at the
        // rate asked for, so `obtained` needs no check.
        device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
        if (device_ == 0) {
            log::info("no microphone: {}", SDL_GetError());
            return false;
        }
        // SDL opens a device paused.
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    std::vector<std::uint8_t> take() override {
        std::vector<std::uint8_t> samples;
        if (device_ == 0) {
            return samples;
        }
        samples.resize(SDL_GetQueuedAudioSize(device_));
        // Cut to the bytes really dequeued.
        samples.resize(SDL_DequeueAudio(device_, samples.data(), static_cast<Uint32>(samples.size())));
        return samples;
    }

    void stop() override {
        if (device_ != 0) {
            SDL_CloseAudioDevice(device_);
            device_ = 0;
        }
    }

private:
    SDL_AudioDeviceID device_ = 0;
};

} // namespace

std::shared_ptr<MicrophoneDevice> openMicrophone() {
    // Negative where SDL cannot tell the number.
    if (SDL_GetNumAudioDevices(1) <= 0) {
        return nullptr;
    }
    return std::make_shared<Microphone>();
}

} // namespace zandrel
