#pragma once

#include <string>

namespace zandrel {

/// The phone's UUID; empty when there is none.
std::string deviceUuid();

/// The MD5 of `uuid` or, when that is empty, of a random identity that is made once and stored.
std::string machineIdOf(const std::string& uuid);

/// Whether the next start finds the same machine id: the host has a UUID, or the stored identity is on the disk. A
/// guest's account is the machine id's, so a guest on an identity that is lost at the end is an account lost too.
bool isMachineIdKept();

/// What the host answers to the limit gate's questions to vouch for the device. Both sides derive it from the channel.
std::string limitGateToken();

} // namespace zandrel
