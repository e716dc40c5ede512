#include "sandbox/services/SupportService.h"

#include "protocol/CMD_LogonServer.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"
#include "sandbox/services/Paging.h"

namespace zandrel::sandbox {
namespace {

constexpr std::int32_t customerService = 2;
// Values of `cbRead`.
constexpr std::uint8_t wasRead = 1;
constexpr std::uint8_t playersOwn = 2;

/// A code of squares to scan, as a portable pixmap: three finder marks and a fixed scatter of modules.
ServedReply contactCode(const WebCall& /*call*/) {
    constexpr int modules = 25;
    constexpr int pixels = 8;
    constexpr int side = modules * pixels;
    const auto finder = [](int x, int y) {
        const int ring = std::max(std::abs(x - 3), std::abs(y - 3));
        return ring != 2 && ring <= 3;
    };
    const auto dark = [&](int x, int y) {
        if (x < 7 && y < 7) {
            return finder(x, y);
        }
        if (x >= modules - 7 && y < 7) {
            return finder(x - (modules - 7), y);
        }
        if (x < 7 && y >= modules - 7) {
            return finder(x, y - (modules - 7));
        }
        return x > 7 && y > 7 && ((x * 7 + y * 13 + x * y) % 5 < 2);
    };
    auto body = fmt::format("P6 {0} {0} 255\n", side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const char shade = dark(x / pixels, y / pixels) ? '\x10' : '\xff';
            body.append(3, shade);
        }
    }
    return {.body = std::move(body), .contentType = "image/x-portable-pixmap"};
}

void sendPage(Link& link, Account& account, const CMD_GP_GetShortMessage& request) {
    link.send(MDM_GP_USER_SERVICE, SUB_GP_NET_GETSHORTMESSAGE_RESULT,
              pageOf<CMD_GP_GetShortMessageResult>(newestFirst<tagShortMessage>(account.state["support"]), request));
}

void markRead(Link&, Account& account, const CMD_GP_UpdateShortMessage& request) {
    for (Json& message : account.state.at("support").editItems()) {
        if (message["nReplyID"].integer() == request.dwMessageID && message["cbRead"].integer() != playersOwn) {
            message.set("cbRead", wasRead);
        }
    }
}

} // namespace

SupportService::SupportService(Sandbox& sandbox) : sandbox_(sandbox) {
    constexpr std::uint16_t main = MDM_GP_USER_SERVICE;
    serve<CMD_GP_GetShortMessage>(sandbox, main, SUB_GP_NET_GETSHORTMESSAGE, sendPage);
    serve<CMD_GP_UpdateShortMessage>(sandbox, main, SUB_GP_NET_UPDATESHORTMESSAGE, markRead);
    serve<CMD_GP_SendKefuChat>(sandbox, main, SUB_GP_KEFU_CHAT, std::bind_front(&SupportService::takeLine, this));
    sandbox.web().action("getcustomerinfo", [this](const WebCall&) {
        return success(Json::object({{"url", sandbox_.web().url() + "/support"}}));
    });
    sandbox.web().action("getsystemnotice", [this](const WebCall&) {
        return success(Json::object({{"list", sandbox_.get<Catalog>()["notices"]}}));
    });
    sandbox.web().route("/contact/code", contactCode);
    // The login screen's contact pop-up reads a record from the contact text, with a code that this serves.
    sandbox.commands().add("contact PHONE QQ WEIXIN", [this](CommandLine& line) {
        auto contact = Json::object({{"Phone", line.word()}, {"QQ", line.word()}, {"WeiXin", line.word()}});
        contact.set("Link", sandbox_.web().url() + "/contact/code");
        sandbox_.get<Catalog>().edit("systemConfig").set("kefu", contact.dump());
    });
    sandbox.web().route("/support",
                        [](const WebCall&) { return ServedReply{.body = "This is the sandbox. Nobody is on duty."}; });
    sandbox.commands().add("support TEXT", [this](CommandLine& line) {
        append(sandbox_.accounts().playerOrNewcomer(), {.iSource = 1, .szContent = line.text()});
    });
}

void SupportService::append(Account& account, tagShortMessage message) {
    Json& messages = account.state.at("support");
    message.nReplyID = static_cast<std::uint32_t>(messages.size() + 1);
    message.nMessageType = customerService;
    message.lastPostDate = wireDate(sandbox_.clock(), sandbox_.clock().now());
    messages.push(recordToJson(message));
}

void SupportService::takeLine(Link& link, Account& account, const CMD_GP_SendKefuChat& request) {
    CMD_GP_SendKefuChatResult result;
    if (request.szContent.empty()) {
        result = {1, "Operation failed"};
    } else {
        // The player's own line, which screens read from either text.
        append(account, {.cbRead = playersOwn, .szContent = request.szContent, .szSrcContent = request.szContent});
    }
    link.send(MDM_GP_USER_SERVICE, SUB_GP_KEFU_CHAT_RESULT, result);
}

} // namespace zandrel::sandbox
