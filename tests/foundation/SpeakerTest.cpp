/*
 * Checks the seam between code that sets volumes and the speaker that plays them, with a speaker
 * that records its calls. Volumes may be set before a speaker exists: the latest one of each
 * channel is kept and handed over on installation.
 */
#include "foundation/Speaker.h"

#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

class RecordingSpeaker final : public Speaker {
public:
    void setVolume(SpeakerChannel channel, float volume) override { volumes.emplace_back(channel, volume); }
    void stopMusic() override { ++stops; }

    std::vector<std::pair<SpeakerChannel, float>> volumes;
    int stops = 0;
};

using SpeakerSeam = RuntimeTest;

TEST_F(SpeakerSeam, AVolumeSetBeforeTheSpeakerIsInstalledReachesIt) {
    // Only the later value counts, so the new speaker gets a single call with 0.5 and none with
    // 0.2.
    setSpeakerVolume(SpeakerChannel::Music, 0.2F);
    setSpeakerVolume(SpeakerChannel::Music, 0.5F);
    stopSpeakerMusic();
    EXPECT_EQ(speaker(), nullptr);

    auto first = std::make_shared<RecordingSpeaker>();
    installSpeaker(first);
    EXPECT_THAT(first->volumes, ElementsAre(Pair(SpeakerChannel::Music, 0.5F))) << "a channel never set keeps its own";
    EXPECT_EQ(first->stops, 0) << "a stop with no speaker is not kept";

    // This volume is passed on at once and also kept, which is why the second speaker receives it
    // when installed.
    setSpeakerVolume(SpeakerChannel::Effects, 0.25F);
    stopSpeakerMusic();
    EXPECT_THAT(first->volumes, ElementsAre(Pair(SpeakerChannel::Music, 0.5F), Pair(SpeakerChannel::Effects, 0.25F)));
    EXPECT_EQ(first->stops, 1);

    auto second = std::make_shared<RecordingSpeaker>();
    installSpeaker(second);
    EXPECT_EQ(speaker(), second.get());
    EXPECT_THAT(second->volumes, ElementsAre(Pair(SpeakerChannel::Music, 0.5F), Pair(SpeakerChannel::Effects, 0.25F)));
    setSpeakerVolume(SpeakerChannel::Music, 1);
    EXPECT_EQ(first->volumes.size(), 2U) << "only the installed speaker hears";
    EXPECT_EQ(second->volumes.back(), std::pair(SpeakerChannel::Music, 1.0F));
}

} // namespace
} // namespace zandrel
