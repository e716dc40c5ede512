#pragma once

#include "engine/io/Bytes.h"

#include <optional>

namespace zandrel {

/// Where a frame tells its size: a little-endian 16-bit count of all its bytes, the header's included.
struct Framing {
    std::size_t headerSize = 8;
    std::size_t sizeOffset = 2;
    std::size_t maxFrameSize = 65535;
};

/// Cuts a byte stream into whole frames, however it was split or joined on its way.
class FrameReader {
public:
    explicit FrameReader(Framing framing = {}) : framing_(framing) {}

    void feed(ByteView bytes);
    /// The next frame with its header, once all of it has come.
    std::optional<Bytes> next();
    /// True once `next` has met an impossible size. Nothing after it can be trusted.
    bool broken() const { return broken_; }
    /// The bytes fed and not yet taken.
    std::size_t buffered() const { return buffer_.size() - start_; }

private:
    Framing framing_;
    Bytes buffer_;
    std::size_t start_ = 0;
    bool broken_ = false;
};

} // namespace zandrel
