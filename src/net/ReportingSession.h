#pragma once

#include "net/Session.h"
#include "net/SessionOutcome.h"
#include "protocol/Codec.h"

#include <functional>

namespace zandrel {

/// A session that tells its owner one of `Outcomes`, a variant of small records. Every session can lose its
/// connection, so each variant holds `SessionClosed`. The owner's callback sees the variant, never a code to decode.
template <SessionOutcome Outcomes, std::derived_from<Session> Base = Session>
class ReportingSession : public Base {
    static_assert(canReport<Outcomes, SessionClosed>, "every session can lose its connection");

public:
    using Outcome = Outcomes;
    using Callback = std::function<void(const Outcome&)>;

    using Base::Base;

    void setCallBack(Callback callback) { callback_ = std::move(callback); }
    ReportingSession& subscribe(Callback callback) {
        setCallBack(std::move(callback));
        return *this;
    }

protected:
    /// Calls the owner, who may end this session or close its connection meanwhile.
    void report(Outcome outcome) {
        if (this->hasCallback()) {
            const Callback callback = callback_;
            callback(outcome);
        }
    }
    /// Reports the reply that `body` holds, which consumes the packet.
    template <typename Answer>
    bool deliver(InputStream& body) {
        report(Answer{read_netdata<decltype(Answer::record)>(body)});
        return true;
    }

    [[nodiscard]] bool hasOwner() const override { return static_cast<bool>(callback_); }
    void forgetOwner() override { callback_ = nullptr; }
    void reportClosed(std::string text) override { report(SessionClosed{std::move(text)}); }

private:
    Callback callback_;
};

} // namespace zandrel
