// Pop-ups that no control of the lobby opens, opened over it as another screen would open them.
#include "account/UserParts.h"
#include "account/UserState.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Driver.h"
#include "ui/LobbyHost.h"

#include <fmt/format.h>

namespace zandrel::drive {
namespace {

LobbyHost& lobby(const Driver& driver) {
    auto* scene = driver.stage().runningScene();
    auto* host = scene ? scene->find<LobbyHost>("ClientScene") : nullptr;
    if (!host) {
        throw NotYet("no lobby is running");
    }
    return *host;
}

std::optional<yl::Guid_Type> guideOf(CommandLine& line) {
    if (line.atEnd()) {
        return std::nullopt;
    }
    const std::string guide = line.word();
    if (guide == "logon") {
        return yl::Guid_Type::Logon;
    }
    if (guide == "bankruptcy") {
        return yl::Guid_Type::Bankruptcy;
    }
    if (guide == "lobby") {
        return yl::Guid_Type::ExitToLobby;
    }
    throw CommandError("a guide is logon, bankruptcy or lobby");
}

/// What the number pad told its caller, one entry a call: "text 12.3" or "closed".
struct PadCalls {
    std::vector<std::string> heard;
};

} // namespace

void addPopupCommands(Driver& driver) {
    auto& commands = driver.commands();
    commands.add("popup NAME [logon|bankruptcy|lobby]", [&](CommandLine& line) {
        const std::string name = line.word();
        LobbyHost& host = lobby(driver);
        if (modules().has(PopupModule<>{name})) {
            host.open(PopupModule<>{name}, host.getPopLevel());
        } else if (modules().has(PopupModule<std::vector<GameEntry>>{name})) {
            // A chooser of games is given the lobby's list.
            host.open(PopupModule<std::vector<GameEntry>>{name}, loginState().gamelist, host.getPopLevel());
        } else if (modules().has(PopupModule<std::vector<Notice>>{name})) {
            host.open(PopupModule<std::vector<Notice>>{name}, {}, host.getPopLevel());
        } else if (modules().has(PopupModule<GuideParam>{name})) {
            host.open(PopupModule<GuideParam>{name}, {guideOf(line)}, host.getPopLevel());
        } else {
            throw CommandError(name + " is no pop-up that opens without a parameter or with a guide");
        }
    });
    // Asks the lobby for a pop-up by its id, as a screen of the client would.
    commands.add("request POP-LAYER [logon|bankruptcy|lobby]", [&](CommandLine& line) {
        lobby(driver);
        const auto id = line.integer();
        if (id < static_cast<int>(yl::POP_LAYER::ADDCASH) || id > static_cast<int>(yl::POP_LAYER::TG_LINK)) {
            throw CommandError("no pop-up has that id");
        }
        PopLayerRequest request;
        request.popLayer = static_cast<yl::POP_LAYER>(id);
        request.GuidType = guideOf(line);
        requestPopLayer(request);
    });

    auto pad = std::make_shared<PadCalls>();
    commands.add("numberpad [narrow] [TEXT]", [&, pad](CommandLine& line) {
        KeyboardNumberParam param;
        std::string word = line.atEnd() ? std::string() : line.word();
        if (word == "narrow") {
            param.keyboardUIType = KeyboardNumberParam::Narrow;
            word = line.atEnd() ? std::string() : line.word();
        }
        param.defaultValue = word;
        pad->heard.clear();
        param.callBack = [pad](const std::string& text) { pad->heard.push_back("text " + text); };
        param.closeBack = [pad] { pad->heard.emplace_back("closed"); };
        LobbyHost& host = lobby(driver);
        if (!host.open(popups::KeyboardNumberLayer, std::move(param), host.getPopLevel())) {
            throw CommandError("the number pad is not registered");
        }
    });
    // The last calls, oldest first, parted by commas: `pad-heard text 12.34, closed`.
    commands.add("pad-heard CALLS", [pad](CommandLine& line) {
        const std::string expected = line.rest();
        std::string last;
        const auto wanted = std::ranges::count(expected, ',') + 1;
        const auto from =
            pad->heard.size() > static_cast<std::size_t>(wanted) ? pad->heard.end() - wanted : pad->heard.begin();
        for (auto call = from; call != pad->heard.end(); ++call) {
            last += (last.empty() ? "" : ", ") + *call;
        }
        if (last != expected) {
            throw NotYet(fmt::format("the pad's last calls were \"{}\"", last));
        }
    });
}

} // namespace zandrel::drive
