#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The catalog's "share": the reward of the first share of each day, `gold` in hundredths and `diamonds`.
class ShareService : public Module {
public:
    explicit ShareService(Sandbox& sandbox);

private:
    Json pay(Account& account);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
