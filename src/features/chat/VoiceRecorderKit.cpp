/*
 * Decides whether a voice recording may start, records and sends it, and sets the volumes around
 * recording and playback. createRecorderLayer makes the checks, and the overlay's ctor starts the
 * recorder. Time running out, a normal finish, a cancel and leaving the scene all pass through
 * end(), whose flag lets just one of them settle the recording. Kit and overlay share two flags:
 * RECORD_STATE turns false on a native error, and bRecordVoice stops a finished clip from raising
 * the volumes during a recording.
 */
#include "features/chat/VoiceRecorderKit.h"

#include "account/DeviceSettings.h"
#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Audio.h"
#include "engine/scene/Label.h"
#include "platform/MultiPlatform.h"
#include "platform/VoiceRecorder.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "protocol/CMD_GameServer.h"
#include "table/GameFrameEngine.h"

#include <fmt/format.h>

namespace zandrel {

namespace {

constexpr float recordingMusic = 0.01F;

std::int64_t nowSeconds() {
    return wallClock().now();
}

} // namespace

VoiceRecorderKit::VoiceRecorderKit() {
    const std::string writable = files().writablePath();
    VoiceRecorder::getInstance().init(writable + "saverec/", writable + "downrec/");
    // An error does not close the overlay. It clears RECORD_STATE, and removeRecorde then cancels
    // the recording instead of sending it.
    nativeRecord_ = VoiceRecorder::getInstance().onNativeRecord.connect([this](const std::string& message) {
        if (message == "record error") {
            showToast("访问麦克风失败或录音异常,请检查录音权限!", 2);
            RECORD_STATE = false;
        }
    });
}

std::shared_ptr<VoiceRecording> VoiceRecorderKit::createRecorderLayer(Node* parent, GameFrameEngine* frame) {
    const std::int64_t now = nowSeconds();
    // This refusal leaves nInterval alone, so repeated tries do not lengthen the wait: after a
    // start at second 100, a try at 101 is refused and one at 102 passes. The permission exits
    // below do restart the wait.
    if (now - nInterval < 2) {
        showToast("录音间隔太短, 请稍后", 1);
        return nullptr;
    }
    if (!store().getBool(permissionAskedKey)) {
        // Stored before the test, so this branch is taken once, whatever the test returns.
        store().setBool(permissionAskedKey, true);
        // The phone's own question is the answer to the first try. A device that cannot even try its recording
        // service asks nothing, so the check below tells the player instead.
        if (MultiPlatform::getInstance().testRecordService()) {
            nInterval = now;
            return nullptr;
        }
    }
    if (!MultiPlatform::getInstance().checkRecordPermission()) {
        showToast("当前未获得麦克风权限,无法进行语音聊天!", 2);
        nInterval = now;
        return nullptr;
    }
    nInterval = now;
    return create<VoiceRecorderLayer>(parent, frame);
}

// The settings are percentages and the channels take fractions: 80 becomes 0.8.
void VoiceRecorderKit::restoreVolumes() {
    audio().setVolume(AudioChannel::Music, static_cast<float>(deviceSettings().nMusic) / 100);
    audio().setVolume(AudioChannel::Effect, static_cast<float>(deviceSettings().nSound) / 100);
}

void VoiceRecorderKit::saveRecordFile(InputStream body, std::function<void(VoiceClip)> onSaved) {
    VoiceRecorder::getInstance().saveRecordFile(body, [onSaved](const SavedVoice& saved) {
        if (onSaved) {
            onSaved({saved.senderId, saved.path});
        }
    });
}

// Music and effects are muted before the clip starts and stay muted even when this returns false.
// finishPlayVoice brings them back; stopPlayVoice only stops the clip.
bool VoiceRecorderKit::startPlayVoice(const std::string& path, std::function<void()> onFinished) {
    audio().setVolume(AudioChannel::Music, 0);
    audio().setVolume(AudioChannel::Effect, 0);
    audio().setVolume(AudioChannel::Voice, 1);
    playback_ = audio().playVoice(path, std::move(onFinished));
    return playback_ != noAudio;
}

void VoiceRecorderKit::stopPlayVoice() {
    audio().stop(playback_);
    playback_ = noAudio;
}

void VoiceRecorderKit::finishPlayVoice() {
    // A recording holds the music down, so a clip that ends meanwhile leaves the volumes alone.
    // The overlay restores them when it finishes.
    if (bRecordVoice) {
        return;
    }
    restoreVolumes();
    audio().setVolume(AudioChannel::Voice, 0);
}

void VoiceRecorderKit::clear() {
    VoiceRecorder::getInstance().clear();
}

// The overlay

VoiceRecorderLayer::VoiceRecorderLayer(Node* parent, GameFrameEngine* frame) : parent_(parent), _gameFrame(frame) {}

void VoiceRecorderLayer::ctor() {
    setName("VoiceRecorderLayer");
    auto* root = ExternalFun::loadRootCSB("clientcsb/VoiceRecordLayer.csb", *this);
    tips_ = root->require<Label>("txt_tips");
    if (auto* pulse = root->find("sp_pulse")) {
        pulse->runAction(act::forever(act::sequence({act::scaleTo(0.5, 1.15F), act::scaleTo(0.5, 1)})));
    }
    showRemaining();

    auto& kit = VoiceRecorderKit::getInstance();
    auto& recorder = VoiceRecorder::getInstance();
    // The file name is the same each time, so the last recording is removed lest it be taken for
    // the new one.
    removeFile(Path(recorder.saveFolder()) / VoiceRecorderKit::recordFile);
    // Set before startRecord, so that an error raised while starting is not overwritten.
    kit.RECORD_STATE = true;
    audio().setVolume(AudioChannel::Music, recordingMusic);
    recorder.startRecord(VoiceRecorderKit::recordFile);
    m_nRecordTime = 0;
    m_bCancelRecord = false;
    kit.bRecordVoice = true;
    every(
        1.0, [this] { tick(); }, "voice_record_tick");
}

void VoiceRecorderLayer::showRemaining() {
    tips_->setText(fmt::format("剩余录音时间:{}秒", VoiceRecorderKit::MAX_RECORD_TIME - m_nRecordTime));
}

// Counts whole seconds. The twentieth tick brings the remainder to 0 and finishes the recording as
// a normal one, which sends it.
void VoiceRecorderLayer::tick() {
    ++m_nRecordTime;
    showRemaining();
    if (VoiceRecorderKit::MAX_RECORD_TIME - m_nRecordTime <= 0) {
        removeRecorde();
    }
}

// Must run before removeFromParent, because onExit treats an overlay without ended_ as abandoned
// and cancels its recording.
void VoiceRecorderLayer::end() {
    ended_ = true;
    VoiceRecorderKit::getInstance().bRecordVoice = false;
    unschedule("voice_record_tick");
}

void VoiceRecorderLayer::removeRecorde() {
    if (ended_) {
        return;
    }
    end();
    auto& kit = VoiceRecorderKit::getInstance();
    auto& recorder = VoiceRecorder::getInstance();
    // No tick has come yet, so the recording is under a second long and is dropped with a message.
    if (m_nRecordTime < 1) {
        showToast("录音的时间过短，请重试", 1);
        recorder.cancelRecord();
        VoiceRecorderKit::restoreVolumes();
        removeFromParent();
        return;
    }
    if (kit.RECORD_STATE && !m_bCancelRecord) {
        // The recording is ended before its send packets are made. It may take several, and each
        // gets the same command numbers; without a game frame they are not sent.
        recorder.endRecord();
        VoiceRecorderKit::restoreVolumes();
        for (OutPutStream& packet : recorder.createSendBuffer()) {
            packet.setcmdinfo(MDM_GF_FRAME, SUB_GF_USER_VOICE);
            if (_gameFrame) {
                _gameFrame->sendSocketData(packet);
            }
        }
    } else {
        recorder.cancelRecord();
        VoiceRecorderKit::restoreVolumes();
    }
    removeFromParent();
}

// Drops the recording and sends nothing. After a finish or an earlier cancel it does nothing, so
// calling it twice does no harm.
void VoiceRecorderLayer::cancelVoiceRecord() {
    if (ended_) {
        return;
    }
    end();
    VoiceRecorder::getInstance().cancelRecord();
    VoiceRecorderKit::restoreVolumes();
    m_bCancelRecord = true;
    removeFromParent();
}

void VoiceRecorderLayer::onExit() {
    // An overlay taken off the scene before it finished drops its recording.
    if (!ended_) {
        // Reached only when neither removeRecorde nor cancelVoiceRecord has run. It does the same
        // clean-up as a cancel, but without removeFromParent, since the overlay is already
        // leaving.
        end();
        m_bCancelRecord = true;
        VoiceRecorder::getInstance().cancelRecord();
        VoiceRecorderKit::restoreVolumes();
    }
    VoiceRecording::onExit();
}

} // namespace zandrel
