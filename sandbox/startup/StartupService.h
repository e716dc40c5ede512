#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// Answers what the client asks before it logs in: the server configuration and the limit gate's check. Left alone,
/// it offers no update and refuses nobody.
class StartupService : public Module {
public:
    explicit StartupService(Sandbox& sandbox);

private:
    Json configuration() const;
    Json gameList() const;

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
