#pragma once

#include "protocol/MessageType.h"

namespace zandrel::fuzz {

/// The messages of `table` that a server sends.
std::vector<MessageType> fromServer(MessageTable table);

} // namespace zandrel::fuzz
