#pragma once

#include "account/SavedLogin.h"

#include <string>

namespace zandrel {

/// The login that was last asked for. Nothing of it is kept until the server has accepted it.
struct PendingLogin {
    enum class Mode { None, Guest, Phone, Facebook };

    Mode mode = Mode::None;
    std::string account{}; ///< "91" and ten digits; empty for a guest.
    std::string password{};
    ThirdPartyData identity{};

    /// Stores the credentials and the mode for the next start, and tells the measurement services.
    void save() const;
};

/// In memory only: the stored account stays until the next save.
void forgetSavedAccount();

} // namespace zandrel
