#pragma once

#include "foundation/MoneyType.h"
#include "protocol/CMD_TicketServer.h"

namespace zandrel::lottery {

using namespace CMD_TicketServer;

/// The logical name of one of the lottery's resources.
inline std::string resource(std::string_view name) {
    return "resource/tinyGames/lotteryTicket/" + std::string(name);
}

} // namespace zandrel::lottery
