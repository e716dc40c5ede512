#include "platform/VoiceRecorder.h"

#include "engine/core/Log.h"
#include "engine/io/Disk.h"
#include "engine/io/Files.h"
#include "engine/io/Microphone.h"
#include "protocol/CMD_GameServer.h"
#include "protocol/Codec.h"

#include <fmt/format.h>

namespace zandrel {

namespace {

MicrophoneDevice* microphone() {
    return runtime().find<MicrophoneDevice>();
}

/// A folder that `init` has not named yet lies in the writable folder, as the kit's do: a relative path would land
/// in whatever folder the program was started from.
Path folderOf(const std::string& given, std::string_view fallback) {
    Path folder = given.empty() ? Path(files().writablePath()) / fallback : Path(given);
    createDirectories(folder);
    return folder;
}

template <typename Number>
void append(std::string& out, Number value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

} // namespace

std::string waveFileOf(const std::vector<std::uint8_t>& samples, int sampleRate) {
    std::string out = "RIFF";
    append(out, static_cast<std::uint32_t>(36 + samples.size()));
    out += "WAVEfmt ";
    append(out, std::uint32_t{16});
    append(out, std::uint16_t{1}); // PCM
    append(out, std::uint16_t{1}); // mono
    append(out, static_cast<std::uint32_t>(sampleRate));
    append(out, static_cast<std::uint32_t>(sampleRate)); // bytes a second
    append(out, std::uint16_t{1});
    append(out, std::uint16_t{8});
    out += "data";
    append(out, static_cast<std::uint32_t>(samples.size()));
    out.append(samples.begin(), samples.end());
    return out;
}

void VoiceRecorder::init(std::string saveFolder, std::string downloadFolder) {
    saveFolder_ = std::move(saveFolder);
    downloadFolder_ = std::move(downloadFolder);
    createDirectories(Path(saveFolder_));
    createDirectories(Path(downloadFolder_));
}

bool VoiceRecorder::startRecord(const std::string& fileName) {
    cancelRecord();
    fileName_ = fileName;
    MicrophoneDevice* device = microphone();
    if (!device || !device->start(sampleRate)) {
        onNativeRecord.emit("record error");
        return false;
    }
    recording_ = true;
    polling_ = scheduler().everyFrame([this](double) { poll(); });
    return true;
}

void VoiceRecorder::poll() {
    if (MicrophoneDevice* device = microphone(); device && recording_) {
        const auto taken = device->take();
        samples_.insert(samples_.end(), taken.begin(), taken.end());
    }
}

void VoiceRecorder::endRecord() {
    if (!recording_) {
        return;
    }
    poll();
    recording_ = false;
    polling_.cancel();
    if (MicrophoneDevice* device = microphone()) {
        device->stop();
    }
    kept_ = std::exchange(samples_, {});
    if (!writeFile(folderOf(saveFolder_, "saverec") / fileName_, waveFileOf(kept_, sampleRate))) {
        log::warn("voice: the recording could not be kept");
    }
}

void VoiceRecorder::cancelRecord() {
    if (recording_) {
        recording_ = false;
        polling_.cancel();
        if (MicrophoneDevice* device = microphone()) {
            device->stop();
        }
    }
    samples_.clear();
}

std::vector<OutPutStream> VoiceRecorder::createSendBuffer() {
    std::vector<OutPutStream> packets;
    const std::uint32_t clip = nextClip_++;
    const std::size_t count = std::max<std::size_t>(1, (kept_.size() + partBytes - 1) / partBytes);
    for (std::size_t part = 0; part < count; ++part) {
        const std::size_t begin = part * partBytes;
        const std::size_t size = std::min(partBytes, kept_.size() - std::min(begin, kept_.size()));
        OutPutStream packet;
        write_netdata(packet,
                      CMD_GF_C_UserVoice{clip, static_cast<std::uint16_t>(part), static_cast<std::uint16_t>(count),
                                         sampleRate, static_cast<std::uint16_t>(size)});
        packet.pushbytes(std::span(kept_).subspan(begin, size));
        packets.push_back(std::move(packet));
    }
    return packets;
}

void VoiceRecorder::saveRecordFile(InputStream body, const std::function<void(SavedVoice)>& onSaved) {
    const auto head = read_netdata<CMD_GF_S_UserVoice>(body);
    const auto& voice = head.voice;
    if (voice.wPartCount == 0 || voice.wPart >= voice.wPartCount || voice.wDataSize > body.remaining() ||
        voice.wSampleRate == 0 ||
        static_cast<std::size_t>(voice.wPartCount) * partBytes > longestClipBytes + partBytes) {
        log::warn("voice: a piece of a clip that does not fit together was dropped");
        return;
    }
    const auto key = std::pair(head.dwSendUserID, voice.dwClipID);
    Partial& partial = partials_[key];
    if (partial.parts.empty()) {
        partial.parts.resize(voice.wPartCount);
    }
    if (partial.parts.size() != voice.wPartCount || !partial.parts[voice.wPart].empty()) {
        partials_.erase(key);
        log::warn("voice: a clip's pieces disagree");
        return;
    }
    const auto bytes = body.readbytes(voice.wDataSize);
    partial.parts[voice.wPart].assign(bytes.begin(), bytes.end());
    partial.parts[voice.wPart].push_back(0x80); // marks the piece as come, even an empty one
    if (++partial.received < partial.parts.size()) {
        return;
    }
    std::vector<std::uint8_t> samples;
    for (auto& part : partial.parts) {
        samples.insert(samples.end(), part.begin(), part.end() - 1);
    }
    partials_.erase(key);
    if (samples.size() > longestClipBytes) {
        log::warn("voice: a clip longer than a recording may be was dropped");
        return;
    }
    // The file's name is ours: nothing of the packet goes into a path.
    const std::string path = (folderOf(downloadFolder_, "downrec") / fmt::format("clip_{}.wav", nextFile_++)).string();
    if (!writeFile(Path(path), waveFileOf(samples, voice.wSampleRate))) {
        log::warn("voice: a clip could not be saved");
        return;
    }
    if (onSaved) {
        onSaved({head.dwSendUserID, voice.dwClipID, path});
    }
}

void VoiceRecorder::clear() {
    partials_.clear();
}

} // namespace zandrel
