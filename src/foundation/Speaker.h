#pragma once

#include <memory>

namespace zandrel {

enum class SpeakerChannel { Music, Effects };

/// What the device's sound settings ask of the loudspeaker, which only the presentation layer can reach: it installs
/// one in the runtime when the client starts (`installAudioSpeaker`). With none, as in a run of sessions alone,
/// nothing sounds and a stop of the music stops nothing; a volume set meanwhile is kept and given to the speaker that
/// is installed later, as a mixer keeps its volume for what plays next.
class Speaker {
public:
    Speaker() = default;
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    virtual ~Speaker() = default;

    /// From 0 to 1. It applies to what is playing too.
    virtual void setVolume(SpeakerChannel channel, float volume) = 0;
    /// Stops the lobby's and the game's music.
    virtual void stopMusic() = 0;
};

/// The installed `Speaker`, or null.
[[nodiscard]] Speaker* speaker();

/// Makes `speaker` the one in the runtime, in place of any earlier one, and gives it the volumes set so far.
void installSpeaker(std::shared_ptr<Speaker> speaker);

/// Through the installed `Speaker`, and kept for one installed later.
void setSpeakerVolume(SpeakerChannel channel, float volume);
/// Through the installed `Speaker`; with none, nothing.
void stopSpeakerMusic();

} // namespace zandrel
