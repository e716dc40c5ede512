#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// Takes what the client reports: tracking events, error logs and event-log files. The journal is their record; a
/// report that a real server could not read is flagged.
class Reports : public Module {
public:
    explicit Reports(Sandbox& sandbox);

private:
    Json track(const WebCall& call);
    Json logError(const WebCall& call);
    Json refuse(const WebCall& call, std::string_view why);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
