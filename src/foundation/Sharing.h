#pragma once

#include "foundation/ConstantTypes.h"

#include <cstdint>

namespace zandrel::yl {

/// Share and login targets, as the native calls take them.
enum class ThirdParty { FACEBOOK = 1, WHATSAPP, SMS };

/// The platform code that a third-party login sends.
constexpr std::uint8_t PLATFORM_LIST(ThirdParty party) {
    return static_cast<std::uint8_t>(party);
}

/// The saved login type, stored under "logontype".
enum LogonType { enLogonType_account = 1, enLogonType_facebook };

namespace SocialShare {
inline constexpr const char* title = "Zandrel Rummy";
inline constexpr const char* content = "Come and play rummy with me!";
} // namespace SocialShare

namespace ShareErrorCode {
inline constexpr int NOT_CONFIG = 1;
} // namespace ShareErrorCode

} // namespace zandrel::yl
