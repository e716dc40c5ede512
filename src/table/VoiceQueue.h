#pragma once

#include "engine/core/EventDispatcher.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Subscription.h"
#include "foundation/NotifyCodes.h"
#include "protocol/InputStream.h"
#include "table/RoomUsers.h"

#include <deque>

namespace zandrel {

struct VoiceClip {
    std::uint32_t uid = 0; ///< The sender.
    std::string spath;
};

/// The value of `yl::VT_VOICE_NOTIFY`.
struct VoiceNotify {
    yl::NotifyCode obj{};
    UserItem useritem;
    std::string spath;
};
inline constexpr EventKey<VoiceNotify> voiceEvent{yl::VT_VOICE_NOTIFY};

/// The phone's voice recorder and player, in a build that has them.
class VoiceKit {
public:
    static constexpr double MAX_RECORD_TIME = 20;

    virtual ~VoiceKit() = default;

    /// Takes one packet of a clip, and answers when the clip is complete.
    virtual void saveRecordFile(InputStream body, std::function<void(VoiceClip)> onSaved) = 0;
    /// Mutes everything else. False when the clip cannot be played; `onFinished` comes on a later frame.
    virtual bool startPlayVoice(const std::string& path, std::function<void()> onFinished) = 0;
    virtual void stopPlayVoice() = 0;
    /// Restores the volumes.
    virtual void finishPlayVoice() = 0;
    virtual void clear() {}
};

/// Plays the room's voice clips one after another. Without a kit it drops them. A clip that will not be played is
/// removed from the disk at once: the download folder keeps only what waits or plays.
class VoiceQueue {
public:
    /// `atTable` tells whether a sender sits at the player's table, which alone may be heard.
    VoiceQueue(const RoomUsers& users, std::function<bool(std::uint32_t senderId)> atTable)
        : users_(users), atTable_(std::move(atTable)) {}

    void setKit(std::shared_ptr<VoiceKit> kit) { kit_ = std::move(kit); }
    void receive(const InputStream& body);
    /// Starts the next clip unless one is playing.
    void popVocieMsg();
    /// False starts the next clip.
    void setPlayingVoice(bool playing);
    void clearVoiceQueue();

private:
    void onVoiceFinish(const UserItem& sender, const std::string& path);
    static void drop(const VoiceClip& clip, std::string_view why);

    const RoomUsers& users_;
    std::function<bool(std::uint32_t)> atTable_;
    std::shared_ptr<VoiceKit> kit_;
    std::deque<VoiceClip> clips_;
    bool playing_ = false;
    std::string playingPath_;
    Subscription watchdog_;
    Lifetime playback_;
    Lifetime lifetime_;
};

} // namespace zandrel
