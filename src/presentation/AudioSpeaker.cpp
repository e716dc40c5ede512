/*
 * Adapts Speaker calls to the engine: a volume for any channel but Music goes to the effect
 * channel, and stopping music goes through Sounds, so that its two slots are emptied as well.
 */
#include "presentation/AudioSpeaker.h"

#include "engine/scene/Audio.h"
#include "foundation/Speaker.h"
#include "presentation/Sounds.h"

namespace zandrel {
namespace {

class AudioSpeaker final : public Speaker {
public:
    void setVolume(SpeakerChannel channel, float volume) override {
        audio().setVolume(channel == SpeakerChannel::Music ? AudioChannel::Music : AudioChannel::Effect, volume);
    }
    void stopMusic() override { ExternalFun::stopBackgroudAudio(); }
};

} // namespace

void installAudioSpeaker() {
    installSpeaker(std::make_shared<AudioSpeaker>());
}

} // namespace zandrel
