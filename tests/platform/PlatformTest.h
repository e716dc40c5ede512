#pragma once

#include "engine/io/Encoding.h"
#include "engine/io/HttpClient.h"
#include "foundation/Settings.h"
#include "platform/MultiPlatform.h"
#include "platform/PlatformUser.h"
#include "presentation/StageScreen.h"
#include "sandbox/core/HttpServer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedHost.h"

namespace zandrel {

struct TestUser : PlatformUser {
    std::optional<PlatformAccount> account = PlatformAccount{.dwUserID = 7, .dwGameID = 100007};
    std::string machineCode = "cafe";
    bool vibration = true;

    std::optional<PlatformAccount> platformAccount() const override { return account; }
    std::string platformMachineCode() const override { return machineCode; }
    bool wantsVibration() const override { return vibration; }
};

/// An Android phone with a scripted host, and a web API that records its requests.
class PlatformTest : public EngineTest {
protected:
    PlatformTest() {
        settings().URL_REQUEST_PHP = server_.url();
        settings().crashReportUrl = server_.url();
        installStageScreen();
    }

    static MultiPlatform& phone() { return MultiPlatform::getInstance(); }

    /// Runs frames until every request has been answered, and takes the requests.
    std::vector<ServedRequest> exchange() {
        do {
            pollNetwork();
            serverLoop_.poll();
            runtime().frame(0);
        } while (http().pendingCount() > 0);
        return std::exchange(requests_, {});
    }

    /// The query of the one request that has been made since the last exchange.
    std::map<std::string, std::string> sentQuery() {
        const auto sent = exchange();
        EXPECT_EQ(sent.size(), 1U);
        return sent.empty() ? std::map<std::string, std::string>() : parseQuery(sent.front().query);
    }

    NativeCallback listener() {
        return [this](const std::string& text) { heard_.push_back(text); };
    }

    std::shared_ptr<ScriptedHost> host_ = ScriptedHost::attach();
    std::vector<std::string> heard_;
    ServedReply reply_;

private:
    std::vector<ServedRequest> requests_;
    Reactor serverLoop_;
    HttpServer server_{serverLoop_, 0, [this](const ServedRequest& request, const HttpServer::Respond& respond) {
                           requests_.push_back(request);
                           respond(reply_);
                       }};
};

} // namespace zandrel
