#pragma once

#include "engine/core/Singleton.h"
#include "engine/core/Subscription.h"
#include "table/TableChat.h"

namespace zandrel {

class Label;

/// Voice clips at a table: whether a recording may start, the overlay that records, and the volumes while a clip
/// plays. The room session plays the clips that come, one at a time, through it.
class VoiceRecorderKit : public Singleton<VoiceRecorderKit>, public VoiceKit {
public:
    static constexpr int MAX_RECORD_TIME = 20;
    static constexpr const char* recordFile = "record.mp3";
    static constexpr const char* permissionAskedKey = "recordpermissionreq";

    VoiceRecorderKit();

    /// A recording that has begun, or null with the reason shown.
    std::shared_ptr<VoiceRecording> createRecorderLayer(Node* parent, GameFrameEngine* frame);

    // VoiceKit
    void saveRecordFile(InputStream body, std::function<void(VoiceClip)> onSaved) override;
    bool startPlayVoice(const std::string& path, std::function<void()> onFinished) override;
    void stopPlayVoice() override;
    void finishPlayVoice() override;
    void clear() override;

    /// Music and effects back at the player's settings.
    static void restoreVolumes();

    std::int64_t nInterval = 0;
    bool bRecordVoice = false;
    bool RECORD_STATE = true;

private:
    int playback_ = -1;
    Subscription nativeRecord_;
};

/// The overlay of a recording: a looping animation and the seconds left. It records from its start, finishes by
/// itself after twenty seconds, and is cancelled when it leaves the scene unfinished.
class VoiceRecorderLayer : public VoiceRecording {
public:
    VoiceRecorderLayer(Node* parent, GameFrameEngine* frame);

    void removeRecorde() override;
    void cancelVoiceRecord() override;
    [[nodiscard]] int recordTime() const { return m_nRecordTime; }

private:
    void ctor() override;
    void onExit() override;
    void tick();
    void showRemaining();
    void end();

    Weak<Node> parent_;
    GameFrameEngine* _gameFrame;
    int m_nRecordTime = 0;
    bool m_bCancelRecord = false;
    bool ended_ = false;
    Label* tips_ = nullptr;
};

} // namespace zandrel
