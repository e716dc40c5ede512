#pragma once

#include <string>

namespace zandrel {

/// The phone's UUID; empty when there is none.
std::string deviceUuid();

/// The MD5 of `uuid` or, when that is empty, of a random identity that is made once and stored.
std::string machineIdOf(const std::string& uuid);

/// What the host answers to the limit gate's questions to vouch for the device. Both sides derive it from the channel.
std::string limitGateToken();

} // namespace zandrel
