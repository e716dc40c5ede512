/*
 * Writes the inputs that the live fuzzers read back, and lists the messages that a packet input's
 * second byte indexes. The feed found by `packetFeed` goes to `feedMessages`, whose list
 * `packetInput` then needs: the index it writes holds only for a fuzzer that reads with the same
 * list in the same order.
 */
#include "tools/fuzz/support/Inputs.h"

#include "protocol/CMD_TicketServer.h"

namespace zandrel::fuzz {

std::vector<MessageType> serverMessages(std::string_view server) {
    const MessageTable table = server == "login"     ? logonMessages()
                               : server == "game"    ? gameMessages()
                               : server == "lottery" ? CMD_TicketServer::ticketMessages()
                               : server == "club"    ? clubMessages()
                               : server == "chat"    ? chatMessages()
                                                     : throw std::invalid_argument("no server " + std::string(server));
    std::vector<MessageType> messages;
    std::ranges::copy_if(table, std::back_inserter(messages),
                         [](const MessageType& message) { return message.sender == Sender::Server; });
    // The second byte of an input chooses one.
    if (messages.size() > 256) {
        // The index is cast to one byte in `packetInput`: 256 messages still fit as 0 to 255, but
        // a 257th would wrap to 0 and name the first.
        throw std::logic_error("more messages than a byte can choose");
    }
    return messages;
}

const PacketFeed& packetFeed(std::string_view fuzzer) {
    const auto found = std::ranges::find(packetFeeds, fuzzer, &PacketFeed::fuzzer);
    if (found == packetFeeds.end()) {
        throw std::invalid_argument("no packet fuzzer " + std::string(fuzzer));
    }
    return *found;
}

std::vector<MessageType> feedMessages(const PacketFeed& feed) {
    auto messages = serverMessages(feed.server);
    if (feed.main) {
        // Erasing moves the later messages up, so an index counts among the kept ones and differs
        // from the one in the server's full list.
        std::erase_if(messages, [&](const MessageType& message) { return message.main != *feed.main; });
    }
    return messages;
}

Bytes packetInput(const std::vector<MessageType>& messages, ByteView packet, std::span<const std::uint16_t> answers) {
    const InputStream stream(packet);
    const auto found = std::ranges::find_if(messages, [&](const MessageType& message) {
        return message.main == stream.getmain() && message.sub == stream.getsub();
    });
    if (found == messages.end()) {
        // The zero only holds the second byte's place: `feedPacket` skips two bytes in every form,
        // so the packet must start at the third.
        Bytes input{static_cast<std::uint8_t>(PacketForm::Raw), 0};
        input.insert(input.end(), packet.begin(), packet.end());
        return input;
    }
    const auto answer = std::ranges::find(answers, found->sub);
    const std::size_t request = answer == answers.end() ? 0 : static_cast<std::size_t>(answer - answers.begin()) + 1;
    // The remainder by `packetForms` gives the form and the quotient the request. For the second
    // of five answers, request is 2 and the byte 1 + 2 * 3 = 7; reading it, 7 % 3 is Body and
    // `requestOf` gives 7 / 3 % 6 = 2.
    Bytes input{static_cast<std::uint8_t>(static_cast<std::size_t>(PacketForm::Body) + request * packetForms),
                static_cast<std::uint8_t>(found - messages.begin())};
    // The header is left out because `feedPacket` builds a new one from the chosen message's main
    // and sub commands.
    input.insert(input.end(), packet.begin() + PacketHeader::size, packet.end());
    return input;
}

Bytes chatActionInput(std::size_t action, ByteView rest) {
    Bytes input{chatActionMark, static_cast<std::uint8_t>(action)};
    input.insert(input.end(), rest.begin(), rest.end());
    return input;
}

Bytes webInput(std::size_t action, std::string_view body) {
    Bytes input{static_cast<std::uint8_t>(action)};
    input.insert(input.end(), body.begin(), body.end());
    return input;
}

// Searches the text without parsing it, so a malformed body still gets a tab; one without "sList"
// goes to the gold tab.
Bytes recordsInput(std::string_view body) {
    // An ordinary tab's reply lists its tables under "sList", a gold tab's its rooms under "bList".
    return webInput(body.find("\"sList\"") != std::string_view::npos ? 1 : 0, body);
}

Bytes downloadInput(DownloadKind kind, std::string_view reply) {
    return webInput(static_cast<std::size_t>(kind), reply);
}

} // namespace zandrel::fuzz
