/*
 * Collects stream bytes and hands out one whole frame per `next`, so callers repeat it after each
 * `feed` until nothing comes.
 */
#include "engine/io/FrameReader.h"

namespace zandrel {

void FrameReader::feed(ByteView bytes) {
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(std::exchange(start_, 0)));
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

std::optional<Bytes> FrameReader::next() {
    const auto waiting = ByteView(buffer_).subspan(start_);
    if (broken_ || waiting.size() < framing_.sizeOffset + 2) {
        return std::nullopt;
    }
    // Low byte first: 0x10, 0x01 means 272 bytes. An impossible size is caught before the rest of
    // the frame arrives.
    const std::size_t size = waiting[framing_.sizeOffset] | waiting[framing_.sizeOffset + 1] << 8;
    broken_ = size < framing_.headerSize || size > framing_.maxFrameSize;
    if (broken_ || waiting.size() < size) {
        return std::nullopt;
    }
    start_ += size;
    return Bytes(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(size));
}

} // namespace zandrel
