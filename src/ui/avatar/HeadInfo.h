#pragma once

#include <cstdint>
#include <string>

namespace zandrel {

/// What an avatar and its pop-up need to know of a player.
struct HeadInfo {
    std::uint32_t dwUserID = 0;
    std::uint32_t dwCustomID = 0; ///< Names an uploaded picture; 0 for none.
    int wFaceID = 0;
    std::string szNickName{};
    bool bThirdPartyLogin = false; ///< `szThirdPartyUrl` holds the picture's address.
    std::string szThirdPartyUrl{};

    /// From any record with members of these names, such as the account or a room's user.
    template <typename Record>
    static HeadInfo of(const Record& record) {
        HeadInfo info{.dwUserID = record.dwUserID, .wFaceID = record.wFaceID};
        if constexpr (requires { record.dwCustomID; }) {
            info.dwCustomID = record.dwCustomID;
        }
        if constexpr (requires { record.szNickName; }) {
            info.szNickName = record.szNickName;
        }
        if constexpr (requires { record.szThirdPartyUrl; }) {
            info.bThirdPartyLogin = record.bThirdPartyLogin;
            info.szThirdPartyUrl = record.szThirdPartyUrl;
        }
        return info;
    }
};

} // namespace zandrel
