#pragma once

#include <cstdint>
#include <vector>

namespace zandrel {

/// The microphone: mono samples of 8 bits, offset by 128, at the rate asked for. The window installs one in the
/// runtime, and tests a fake.
class MicrophoneDevice {
public:
    virtual ~MicrophoneDevice() = default;

    /// False when no capture device can be opened.
    virtual bool start(int sampleRate) = 0;
    /// What has been captured since the last call.
    virtual std::vector<std::uint8_t> take() = 0;
    virtual void stop() = 0;
};

} // namespace zandrel
