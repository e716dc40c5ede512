#pragma once

#include "engine/core/Singleton.h"

#include <functional>

namespace zandrel {

class Anchor;

/// The stored id of the last user who logged in on this device.
inline constexpr const char* lastUserIdKey = "MY_USER_ID";

/// Fetches the system configuration and the pay packages from the web API into the user record.
class LoginDataManager : public Singleton<LoginDataManager> {
public:
    /// `onSuccess` runs once both are stored. A failed request shows a toast on `delegate`, whose exit cancels it.
    void getLoginData(Anchor& delegate, std::function<void()> onSuccess = {});
    /// Takes only the pay packages, then announces `VT_MSG_REFRESHBTN`. It is bound to no view and fails silently.
    void refreshShopConfig(std::function<void()> onSuccess = {});
};

inline LoginDataManager& LoginDataManager_getInstance() {
    return LoginDataManager::getInstance();
}

} // namespace zandrel
