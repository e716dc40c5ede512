#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zandrel::yl {

inline constexpr const char* WEB_API_PATH = "/WS/NewMoblieInterface.ashx";

/// The servers' addresses, taken from the settings at first use, and the state of the login link.
struct Servers {
    Servers();

    std::vector<std::string> SERVER_LIST; ///< Never empty.
    std::uint16_t LOGONPORT;
    std::uint16_t FRIENDPORT;
    std::uint16_t CLUBPORT;

    std::string HTTP_URL_PHP;
    std::vector<std::string> HTTP_URL_LIST;
    std::string HTTP_URL;
    std::vector<std::string> HTTP_URL_SHARE_LIST;
    std::string HTTP_URL_SHARE;
    std::string HTTP_URL_PRIVACYPOLICY;

    int CURLINKCOUNT = 1;  ///< Login-connection attempts since the last success.
    int CURRENT_INDEX = 1; ///< Into `SERVER_LIST`; from 1, as it is stored under "ServerIndex".
    std::optional<int> LAST_LINK_INDEX;
    std::string LOGONSERVER; ///< The address in use.

    [[nodiscard]] int TOTAL_COUNT() const { return static_cast<int>(SERVER_LIST.size()); }

    /// Sets `CURRENT_INDEX` and `LOGONSERVER`. An index outside the list, such as one past its end, means the first.
    void selectLogonServer(int index);

    /// Moves on to the next address of the list, after the last back to the first.
    void selectNextLogonServer() { selectLogonServer(CURRENT_INDEX + 1); }
};

Servers& servers();

/// The web API's address on `HTTP_URL_PHP`.
std::string webApiUrl();

/// False on the test channel.
bool isNormal();

inline constexpr std::uint8_t DEVICE_TYPE = 0x10;

/// The device-type byte of the login requests on this platform.
std::uint8_t deviceType();

} // namespace zandrel::yl
