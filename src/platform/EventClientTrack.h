#pragma once

#include "engine/core/Singleton.h"
#include "platform/ClientPoint.h"

#include <fmt/core.h>

#include <cstdint>
#include <map>
#include <string>

namespace zandrel {

/// Reports the client's usage events to the web API, one request each. Nothing comes back and nothing is retried.
class EventClientTrack : public Singleton<EventClientTrack> {
public:
    /// The phone and guest values are the ids of their login buttons.
    enum class LoginType { None = -1, Automatic = 1, Phone = 106, Guest = 107 };

    /// `info` is a text or a number. Pass it unescaped.
    template <typename Info = int>
    static void record(ClientPoint id, const Info& info = 0) {
        getInstance().send(id, fmt::format("{}", info));
    }
    static std::string getMachineId();

    /// Set by the login screen; the lobby resets it after its arrival events.
    LoginType loginType = LoginType::None;
    /// When the automatic login began, in seconds since the epoch.
    std::int64_t loginAutoBeTime = 0;
    /// When the phone binding was confirmed, in seconds since the epoch.
    std::int64_t nBandingSureBegTime = 0;
    /// A first-charge payment has started and its deposit has not arrived.
    bool bFistPay = false;
    /// A room was chosen, so a failed room logon is to be recorded.
    bool bClickEnterRoom = false;

private:
    void send(ClientPoint id, std::string info);
    [[nodiscard]] std::optional<std::int64_t> startOf(ClientPoint end) const;

    std::map<ClientPoint, std::int64_t> recordStamp_;
};

} // namespace zandrel
