#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace zandrel {

struct PlatformAccount {
    std::uint32_t dwUserID = 0;
    std::uint32_t dwGameID = 0;
    std::optional<std::chrono::year_month_day> RegisterDate{};
};

/// What tracking and the facade need of the user record, which lies above them. The newest one is the current one
/// for as long as it lives.
class PlatformUser {
public:
    PlatformUser(const PlatformUser&) = delete;
    PlatformUser& operator=(const PlatformUser&) = delete;

    /// Null during start-up, before there is a user record.
    static const PlatformUser* current();
    /// Nothing while nobody is logged in.
    static std::optional<PlatformAccount> currentAccount();

    [[nodiscard]] virtual std::optional<PlatformAccount> platformAccount() const = 0;
    [[nodiscard]] virtual std::string platformMachineCode() const = 0;
    [[nodiscard]] virtual bool wantsVibration() const = 0;

protected:
    PlatformUser();
    virtual ~PlatformUser();
};

} // namespace zandrel
