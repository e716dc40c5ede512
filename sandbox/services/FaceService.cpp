/*
 * Gives out players' pictures over the web: one action returns the link to an account's picture,
 * and a route paints the image. The id in the account's state decides whether there is a link and
 * how it ends, but the painted image is the same for every id. The `face` command sets the id, and
 * each logon reply carries it.
 */
#include "sandbox/services/FaceService.h"

#include "sandbox/login/LoginService.h"

#include <cmath>

namespace zandrel::sandbox {
namespace {

// Zero means no picture, and an account without a stored id counts as zero.
std::uint32_t customIdOf(const Account& account) {
    return static_cast<std::uint32_t>(account.state["face"]["customId"].integer().value_or(0));
}

/// A head and shoulders against a sunset, as a portable pixmap.
ServedReply portrait(const WebCall& /*call*/) {
    constexpr int side = 240;
    auto body = fmt::format("P6 {0} {0} 255\n", side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Two circles: a head of radius 46 around (120, 96), and shoulders of radius 88 around
            // the middle of the bottom edge.
            const bool figure = std::hypot(x - side / 2, y - 96) < 46 || std::hypot(x - side / 2, y - side) < 88;
            // Green fades down the sky, from 214 in the top row to 95 in the bottom one (239 / 2
            // is 119).
            for (const int channel : figure ? std::array{46, 26, 94} : std::array{255, 214 - y / 2, 110}) {
                body += static_cast<char>(channel);
            }
        }
    }
    return {.body = std::move(body), .contentType = "image/x-portable-pixmap"};
}

} // namespace

FaceService::FaceService(Sandbox& sandbox) : sandbox_(sandbox) {
    sandbox.web().action("getuserface", std::bind_front(&FaceService::faceOf, this));
    sandbox.web().route("/faces/", portrait);
    sandbox.commands().add("face CUSTOM-ID", [this](CommandLine& line) {
        sandbox_.accounts().playerOrNewcomer().state.at("face").set("customId", line.integer());
    });
    sandbox.get<LoginService>()
        .onLogon.connect([](Account& account, CMD_MB_LogonSuccess& reply) { reply.dwCustomID = customIdOf(account); })
        .detach();
}

Json FaceService::faceOf(const WebCall& call) {
    const auto* account =
        sandbox_.accounts().find(static_cast<std::uint32_t>(call.params["userid"].integer().value_or(0)));
    if (!account || customIdOf(*account) == 0) {
        return failure("That player has no picture.");
    }
    const auto url = fmt::format("{}/faces/{}", sandbox_.web().url(), customIdOf(*account));
    return success(Json::object({{"UserID", account->userId}, {"FaceUrl", url}}));
}

} // namespace zandrel::sandbox
