#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The master path: steps of games to play, each with a reward, counted in the account's "state.rummy.hands". The
/// rewards of the steps done and not yet collected wait as one bonus of gold type 38; "state.masterPath.collected"
/// is what has been paid.
class MasterPath : public Module {
public:
    explicit MasterPath(Sandbox& sandbox);
};

} // namespace zandrel::sandbox
