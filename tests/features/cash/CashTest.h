#pragma once

#include "account/GlobalUserItem.h"
#include "account/LoginDataManager.h"
#include "tests/support/LoginTest.h"
#include "tests/support/ScriptedHost.h"

namespace zandrel {

/// A guest who is logged in and has the pay packages, with no lobby.
class CashTest : public LoginTest {
protected:
    void SetUp() override {
        logIn();
        LoginDataManager::getInstance().getLoginData(scene());
        exchange();
    }

    std::size_t orders(const std::string& pattern = "") { return server.journal().count("/v1/payin " + pattern); }

    std::shared_ptr<ScriptedHost> host = ScriptedHost::attach();
};

} // namespace zandrel
