/*
 * Registers two friend invitations and the voice-recording overlay, each on an empty scene. The
 * recording entry first installs a microphone that delivers no sound, so the overlay can run
 * without a real device.
 */
#include "features/chat/VoiceRecorderKit.h"
#include "features/friends/FriendQueryDialog.h"
#include "tools/gallery/Gallery.h"

namespace zandrel::gallery {
namespace {

/// Hears nothing, for an overlay that records.
class SilentMicrophone final : public MicrophoneDevice {
public:
    // Answering true tells the caller that recording has begun, though take returns no bytes
    // however often it is called.
    bool start(int /*sampleRate*/) override { return true; }
    std::vector<std::uint8_t> take() override { return {}; }
    void stop() override {}
};

} // namespace

void addFriends(Catalog& catalog) {
    catalog.add("friend-invite-room", [](Session& session) {
        session.emptyScene().add<FriendQueryDialog>(
            FriendQueryDialog::Message{"您的好友 Asha @您一起约战", "来一局拉米吧，房间号 000042"}, nullptr);
        session.run("wait 1");
    });
    catalog.add("friend-invite-game", [](Session& session) {
        session.emptyScene().add<FriendQueryDialog>(
            FriendQueryDialog::Message{"您的好友 Vikram Singh Rathore @您一起游戏", ""}, nullptr,
            FriendQueryDialog::DEF_TEXT_SIZE, FriendQueryDialog::QUERY_SURE);
        session.run("wait 1");
    });
    catalog.add("voice-recording", [](Session& session) {
        // Installed before the overlay is added, so the silent device is in place whenever the
        // overlay asks for one.
        runtime().install(std::shared_ptr<MicrophoneDevice>(std::make_shared<SilentMicrophone>()));
        Node& scene = session.emptyScene();
        scene.add<VoiceRecorderLayer>(&scene, nullptr);
        session.run("wait 3.5");
    });
}

} // namespace zandrel::gallery
