// Pop-ups that no control of the lobby opens, opened over it as another screen would open them.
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

/// What the number pad told its caller, one entry a call: "text 12.3" or "closed".
struct PadCalls {
    std::vector<std::string> heard;
};

} // namespace

void addPopupCommands(Driver& driver) {
    auto& commands = driver.commands();
    commands.add("popup NAME", [&](CommandLine& line) {
        const std::string name = line.word();
        LobbyHost& host = lobby(driver);
        if (!host.open(PopupModule<>{name}, host.getPopLevel())) {
            throw CommandError(name + " is no pop-up that opens without a parameter");
        }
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
        const auto from = pad->heard.size() > static_cast<std::size_t>(wanted)
                              ? pad->heard.end() - wanted
                              : pad->heard.begin();
        for (auto call = from; call != pad->heard.end(); ++call) {
            last += (last.empty() ? "" : ", ") + *call;
        }
        if (last != expected) {
            throw NotYet(fmt::format("the pad's last calls were \"{}\"", last));
        }
    });
}

} // namespace zandrel::drive
