#pragma once

#include "platform/PlatformUser.h"

namespace zandrel {

/// What the transport needs of the user record, which lies above it.
class NetUser : public PlatformUser {
public:
    /// 0 while nobody is logged in.
    static std::uint32_t currentUserId();
    static bool currentIsInGame();

    /// Whether a game's screen is showing.
    [[nodiscard]] virtual bool isInGame() const = 0;
};

} // namespace zandrel
