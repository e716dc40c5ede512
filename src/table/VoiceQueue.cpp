/*
 * Collects voice packets through the kit and plays the finished clips in order of completion, one
 * at a time. A completed clip joins the queue, and popVocieMsg starts it when nothing else plays.
 * The player's callback, a failed start and the watchdog all end in onVoiceFinish, which removes
 * the file and moves on to the next clip.
 */
#include "table/VoiceQueue.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"

namespace zandrel {

namespace {

// A recording lasts at most 20 s, so after 22 s the player is taken to have missed its end.
constexpr double watchdogSeconds = VoiceKit::MAX_RECORD_TIME + 2;

} // namespace

void VoiceQueue::receive(const InputStream& body) {
    // A piece names its sender first: one who is not at the table has nothing assembled or saved.
    InputStream head = body;
    // The sender is read from a copy, so the kit still receives the packet from where the caller
    // left it.
    if (const auto sender = head.readdword(); sender && atTable_ && !atTable_(*sender)) {
        log::info("voice: a piece of a clip from {}, who is not at the table, is dropped", *sender);
        return;
    }
    if (kit_) {
        kit_->saveRecordFile(body, whileAlive(lifetime_, [this](VoiceClip clip) {
                                 // Asked again on completion, because the sender may have left the
                                 // table while the pieces arrived.
                                 if (atTable_ && !atTable_(clip.uid)) {
                                     drop(clip, "its sender is not at the table");
                                 } else {
                                     clips_.push_back(std::move(clip));
                                 }
                                 popVocieMsg();
                             }));
    }
}

void VoiceQueue::popVocieMsg() {
    if (playing_ || clips_.empty() || !kit_) {
        return;
    }
    const VoiceClip clip = std::move(clips_.front());
    clips_.pop_front();
    const UserItem* sender = users_.find(clip.uid);
    if (!sender) {
        drop(clip, "its sender has left the room");
        return;
    }
    // Holds copies, since the clip is local and the user may leave the room before playback ends.
    const auto finish = [this, sender = *sender, path = clip.spath] { onVoiceFinish(sender, path); };
    events().dispatch(voiceEvent, VoiceNotify{yl::VT_MSG_VOICE_START, *sender, clip.spath});
    // The start was announced already, so a clip that fails to start still gets its matching end
    // event.
    if (!kit_->startPlayVoice(clip.spath, whileAlive(playback_, finish))) {
        finish();
        return;
    }
    playing_ = true;
    playingPath_ = clip.spath;
    watchdog_ = scheduler().after(watchdogSeconds, [this, finish] {
        kit_->stopPlayVoice();
        finish();
    });
}

void VoiceQueue::onVoiceFinish(const UserItem& sender, const std::string& path) {
    // Copied first: both arguments live in a closure that the watchdog or the player holds, and
    // cancelling or renewing may destroy it.
    const VoiceNotify ended{yl::VT_MSG_VOICE_END, sender, path};
    watchdog_.cancel();
    // Retires the player's callback, so a late one cannot end the clip that plays next.
    playback_.renew();
    playingPath_.clear();
    files().remove(ended.spath);
    kit_->finishPlayVoice();
    events().dispatch(voiceEvent, ended);
    setPlayingVoice(false);
}

void VoiceQueue::setPlayingVoice(bool playing) {
    playing_ = playing;
    popVocieMsg();
}

void VoiceQueue::drop(const VoiceClip& clip, std::string_view why) {
    log::info("voice: a clip is dropped unplayed: {}", why);
    files().remove(clip.spath);
}

void VoiceQueue::clearVoiceQueue() {
    for (const VoiceClip& clip : std::exchange(clips_, {})) {
        drop(clip, "the queue is cleared");
    }
    watchdog_.cancel();
    playback_.renew();
    const bool wasPlaying = std::exchange(playing_, false);
    if (kit_ && wasPlaying) {
        kit_->stopPlayVoice();
        kit_->finishPlayVoice();
    }
    // The playing clip left the queue when it started, so the loop above did not remove its file.
    if (!playingPath_.empty()) {
        files().remove(std::exchange(playingPath_, {}));
    }
    if (kit_) {
        kit_->clear();
    }
}

} // namespace zandrel
