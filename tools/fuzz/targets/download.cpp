// Raw HTTP replies, status line, headers and body, to the client's downloads: a picture that a friend shares in the
// chat, which the client keeps beside the chat's lines, and the file of a recorded round, which the replay reads. The
// client shows the list of a finished private room, whose game's replay script reads the rounds.
#include "features/friends/FriendMgr.h"
#include "foundation/Settings.h"
#include "protocol/CMD_ChatServer.h"
#include "protocol/Codec.h"
#include "sandbox/records/Records.h"
#include "table/GameVideo.h"
#include "tools/fuzz/support/Inputs.h"
#include "tools/fuzz/support/LiveClient.h"

namespace {

using namespace zandrel;

constexpr std::string_view picturePath = "/fuzz/shared.png";
/// How long a download may take on the client's clock once its reply has gone, and after that for what it does next.
constexpr double downloadSeconds = 2;
constexpr double handlingSeconds = 0.2;
/// Rounds read before the replay's cache of them is emptied, as a new session of the lobby does.
constexpr std::uint64_t roundsKept = 500;

/// The reply to the next download, and whether it has gone.
struct Reply {
    std::string raw;
    bool served = false;
};
Reply reply;

void serve(drive::Driver& driver) {
    const auto answer = [](const sandbox::WebCall&) {
        reply.served = true;
        return ServedReply{.raw = reply.raw};
    };
    driver.sandbox().web().route(std::string(picturePath), answer);
    driver.sandbox().web().route(std::string(sandbox::Records::filePath), answer);
}

void sharePicture(drive::Driver& driver) {
    // The sandbox serves from this machine, which a shared picture may come from only when the settings say so.
    settings().localSharedPictures = true;
    const auto& friends = friendMgr().getFriendList();
    const std::uint32_t sender = friends.empty() ? 1 : friends.front().dwUserID;
    const auto packet = makePacket(CMD_ChatServer::MDM_GC_USER, CMD_ChatServer::SUB_GC_USER_SHARE_NOTIFY,
                                   CMD_ChatServer::CMD_GC_UserShareNotify{
                                       sender, driver.sandbox().web().url() + std::string(picturePath), "look"});
    InputStream in(packet.build());
    friendMgr().onSocketEvent(in);
}

void readRound() {
    static std::uint64_t rounds = 0;
    if (++rounds % roundsKept == 0) {
        GameVideo::getInstance().reSet();
    }
    // A number that no file holds yet, so that the round is fetched.
    GameVideo::getInstance().getVideoNetMessage(fmt::format("fuzz{}", rounds), false, [](auto&&...) {});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto& client = fuzz::clientAt({.steps = "replay/list.steps", .server = "login"});
    if (size == 0) {
        return 0;
    }
    auto& driver = client.driver();
    serve(driver);
    reply = {.raw = std::string(asText({data + 1, size - 1}))};
    if (static_cast<fuzz::DownloadKind>(data[0] % fuzz::downloadKinds) == fuzz::DownloadKind::SharedPicture) {
        sharePicture(driver);
    } else {
        readRound();
    }
    try {
        const double began = driver.clock().monotonic();
        while (!reply.served && driver.clock().monotonic() - began < downloadSeconds) {
            driver.frame();
        }
        driver.wait(handlingSeconds);
    } catch (const drive::CommandError&) {
        client.discard();
    }
    return 0;
}
