/*
 * Checks which music plays as lobby and game take turns, and how the two preference switches hold
 * sounds back. The last test installs the audio speaker and goes through the speaker functions,
 * then reads the result from `audio()`.
 */
#include "presentation/Sounds.h"

#include "engine/scene/Audio.h"
#include "foundation/Preferences.h"
#include "foundation/Speaker.h"
#include "presentation/AudioSpeaker.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using namespace ExternalFun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Sounds = RuntimeTest;

constexpr const char* otherSound = "sound/click_bt.mp3";

// Gives the whole list, so a second track running beside the expected one fails the test too.
std::vector<std::string> music() {
    return audio().playing(AudioChannel::Music);
}

TEST_F(Sounds, LobbyAndGameMusicTakeTurns) {
    playPlazzBackgroudAudio();
    playPlazzBackgroudAudio();
    EXPECT_THAT(music(), ElementsAre(lobbyMusic));
    playBackgroudAudio(otherSound);
    EXPECT_THAT(music(), ElementsAre(otherSound));
    // Needed because the lobby call plays the name last set, which is still the game's.
    setBgMusicName(lobbyMusic);
    playPlazzBackgroudAudio();
    EXPECT_THAT(music(), ElementsAre(lobbyMusic));
    playBackgroudAudio("");
    EXPECT_THAT(music(), IsEmpty());
}

TEST_F(Sounds, MusicSwitchedOnInAGameIsThatGames) {
    preferences().bVoiceAble = false;
    // Nothing sounds, yet the name is remembered, and the lobby call plays it once the switch is
    // on.
    playBackgroudAudio(otherSound);
    EXPECT_THAT(music(), IsEmpty());
    preferences().bVoiceAble = true;
    playPlazzBackgroudAudio();
    EXPECT_THAT(music(), ElementsAre(otherSound));
}

TEST_F(Sounds, WithEffectsOffNoneStartsOrStops) {
    const auto id = playSoundEffect(otherSound);
    preferences().bSoundAble = false;
    playClickEffect();
    // Starts nothing and returns the id of the effect already running. Stopping is ignored as well
    // while the switch is off.
    EXPECT_EQ(playSoundEffect(otherSound), id);
    stopSoundEffect(otherSound);
    EXPECT_THAT(audio().playing(AudioChannel::Effect), ElementsAre(otherSound));

    preferences().bSoundAble = true;
    stopSoundEffect(otherSound);
    EXPECT_THAT(audio().playing(AudioChannel::Effect), IsEmpty());
}

TEST_F(Sounds, TheAudioSpeakerSetsEachChannelsVolumeAndStopsTheMusic) {
    installAudioSpeaker();
    setSpeakerVolume(SpeakerChannel::Music, 0.8F);
    setSpeakerVolume(SpeakerChannel::Effects, 0.6F);
    EXPECT_FLOAT_EQ(audio().volume(AudioChannel::Music), 0.8F);
    EXPECT_FLOAT_EQ(audio().volume(AudioChannel::Effect), 0.6F);
    EXPECT_FLOAT_EQ(audio().volume(AudioChannel::Voice), 1);

    playPlazzBackgroudAudio();
    ASSERT_THAT(music(), ElementsAre(lobbyMusic));
    stopSpeakerMusic();
    EXPECT_THAT(music(), IsEmpty());
    // Asking again for the same track must start it, so the stop has to forget what was playing.
    playPlazzBackgroudAudio();
    EXPECT_THAT(music(), ElementsAre(lobbyMusic)) << "the slot was emptied";
}

} // namespace
} // namespace zandrel
