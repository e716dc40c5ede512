#pragma once

#include "account/GlobalUserItem.h"
#include "account/LogonFrame.h"
#include "net/SessionManager.h"
#include "presentation/StageScreen.h"
#include "protocol/CMD_LogonServer.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SandboxTest.h"

namespace zandrel {

/// The engine and a sandbox, for tests of what a player does on the login connection.
class LoginTest : public WithSandbox<EngineTest> {
protected:
    LoginTest() { installStageScreen(); }

    /// A session and all that it has reported.
    template <typename Frame>
    struct Watched {
        std::shared_ptr<Frame> session;
        std::shared_ptr<std::vector<typename Frame::Outcome>> reports;

        Frame* operator->() const { return session.get(); }
        /// The codes reported since the last call.
        std::vector<int> takeCodes() const {
            std::vector<int> codes;
            for (const auto& outcome : std::exchange(*reports, {})) {
                codes.push_back(codeOf(outcome));
            }
            return codes;
        }
    };

    /// Reports about the connection itself are left out.
    template <typename Frame>
    Watched<Frame> open(Node* view = &scene()) {
        using Outcome = typename Frame::Outcome;
        auto reports = std::make_shared<std::vector<Outcome>>();
        const auto note = [reports](const Outcome& outcome) {
            const int code = codeOf(outcome);
            if (code != SessionConnected::code && code != SessionClosed::code) {
                reports->push_back(outcome);
            }
        };
        return {SessionManager::getInstance().createLoginSession<Frame>(note, view), reports};
    }

    /// Waits for the session's next report. Throws when none comes.
    template <typename Frame>
    typename Frame::Outcome next(const Watched<Frame>& watched) {
        if (!stepUntil([&] { return !watched.reports->empty(); })) {
            throw std::runtime_error("the session reported nothing");
        }
        auto outcome = std::move(watched.reports->front());
        watched.reports->erase(watched.reports->begin());
        return outcome;
    }
    /// The next report, which must be an `Alternative`.
    template <typename Alternative, typename Frame>
    Alternative nextAs(const Watched<Frame>& watched) {
        return std::get<Alternative>(next(watched));
    }

    /// The number of a code that a session names in an enumeration of its own.
    template <typename Code>
    requires std::is_enum_v<Code>
    static constexpr int asCode(Code code) { return static_cast<int>(code); }

    /// Logs in as a guest, and leaves the connection open.
    void logIn() {
        const auto logon = open<LogonFrame>();
        logon->onLogonByVisitor("password");
        ASSERT_EQ(codeOf(next(logon)), SUB_MB_LIST_FINISH);
        logon->unsubscribe();
    }

    /// Long enough for whatever is on its way to be handled.
    void exchange() { step(0.3); }

    /// Sends `packet` as the login server, and lets the client handle it.
    void receive(const OutPutStream& packet) {
        server.login().links().at(0)->send(packet);
        exchange();
    }

    sandbox::Account& player() { return *server.accounts().player(); }
};

} // namespace zandrel
