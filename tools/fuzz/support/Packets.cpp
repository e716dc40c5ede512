/*
 * Picks the messages that a server sends out of a protocol table, keeping the table's order.
 */
#include "tools/fuzz/support/Packets.h"

namespace zandrel::fuzz {

std::vector<MessageType> fromServer(MessageTable table) {
    std::vector<MessageType> messages;
    std::ranges::copy_if(table, std::back_inserter(messages),
                         [](const MessageType& message) { return message.sender == Sender::Server; });
    return messages;
}

} // namespace zandrel::fuzz
