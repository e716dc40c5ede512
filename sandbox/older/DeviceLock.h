#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// Locks an account to a device with a password, kept in the account's "state.machineLock" as "locked" (0 or 1) and
/// the password's digest; the next login reports the lock. Unlocking takes the same password.
class DeviceLock : public Module {
public:
    explicit DeviceLock(Sandbox& sandbox);
};

} // namespace zandrel::sandbox
