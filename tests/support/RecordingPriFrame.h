/*
 * Turns each request into a line of text, kept in the order of the calls, so that a test can
 * compare what was asked for with a plain list of strings; nothing is sent and no answer comes
 * back.
 */
#pragma once

#include "account/PriRoom.h"
#include "engine/io/Bytes.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace zandrel {

/// Stands for the private-room session: notes each request in a line of its own, packets in hex.
class RecordingPriFrame final : public PriNetFrame {
public:
    void onSearchRoom(std::uint32_t roomId) override { note(fmt::format("search {}", roomId)); }
    void onDissumeRoom(std::uint32_t roomId) override { note(fmt::format("dismiss {}", roomId)); }
    void onQueryRoomList() override { note("room list"); }
    void onGetRoomParameter() override { note("parameters"); }
    void onCreateRoom() override { note("create"); }
    void sendEnterPrivateGame(std::uint32_t password) override { note(fmt::format("sit down {}", password)); }
    void sendGameServerMsg(const OutPutStream& packet) override {
        // Two digits for each byte and no gaps: the bytes 1 and 255 give "game 01ff".
        note(fmt::format("game {:02x}", fmt::join(packet.build(), "")));
    }
    void sendRequestReply(std::uint8_t answer) override { note(fmt::format("reply {}", answer)); }

    // Grows with each request until the test clears it.
    std::vector<std::string> requests;

private:
    void note(std::string request) { requests.push_back(std::move(request)); }
};

} // namespace zandrel
