#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Singleton.h"
#include "engine/core/Subscription.h"
#include "protocol/InputStream.h"
#include "protocol/OutPutStream.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zandrel {

/// A clip that has come whole.
struct SavedVoice {
    std::uint32_t senderId = 0;
    std::uint32_t clipId = 0;
    std::string path; ///< In the download folder, under a name that this recorder chose.
};

/// The voice recorder: records from the installed `MicrophoneDevice` into a file of the save folder, packs the kept
/// recording into room packets, and puts the clips that others sent together again as files of the download folder.
/// A clip is mono 8-bit sound at 8000 samples a second, kept as a WAV file; a packet holds at most `partBytes` of it.
class VoiceRecorder : public Singleton<VoiceRecorder> {
public:
    static constexpr int sampleRate = 8000;
    static constexpr std::size_t partBytes = 32'000;
    /// A clip from the room that is longer than this is refused.
    static constexpr std::size_t longestClipBytes = 30 * sampleRate;

    void init(std::string saveFolder, std::string downloadFolder);
    /// False, with an error reported, when there is no microphone.
    bool startRecord(const std::string& fileName);
    /// Stops and keeps the recording.
    void endRecord();
    void cancelRecord();
    [[nodiscard]] bool isRecording() const { return recording_; }
    /// The kept recording in sending order, each without a command.
    [[nodiscard]] std::vector<OutPutStream> createSendBuffer();
    /// Takes one received piece; `onSaved` comes when its clip is whole.
    void saveRecordFile(InputStream body, const std::function<void(SavedVoice)>& onSaved);
    void clear();

    /// "record error" when the microphone fails during a recording.
    Signal<const std::string&> onNativeRecord;

    [[nodiscard]] const std::string& saveFolder() const { return saveFolder_; }
    [[nodiscard]] const std::vector<std::uint8_t>& keptSamples() const { return kept_; }

private:
    struct Partial {
        std::vector<std::vector<std::uint8_t>> parts;
        std::size_t received = 0;
    };

    void poll();

    std::string saveFolder_;
    std::string downloadFolder_;
    std::string fileName_;
    bool recording_ = false;
    std::vector<std::uint8_t> samples_;
    std::vector<std::uint8_t> kept_;
    Subscription polling_;
    std::uint32_t nextClip_ = 1;
    std::uint64_t nextFile_ = 1;
    std::map<std::pair<std::uint32_t, std::uint32_t>, Partial> partials_;
};

/// A mono 8-bit WAV file of these samples.
std::string waveFileOf(const std::vector<std::uint8_t>& samples, int sampleRate);

} // namespace zandrel
