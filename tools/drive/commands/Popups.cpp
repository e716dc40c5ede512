// Pop-ups that no control of the lobby opens, opened over it as another screen would open them.
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/RewardKinds.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Driver.h"
#include "ui/LobbyHost.h"
#include "ui/popups/GuideParam.h"
#include "ui/popups/KeyboardNumberLayer.h"
#include "ui/popups/Notice.h"
#include "ui/popups/PopupModule.h"
#include "ui/popups/RankRewardLayer.h"
#include "ui/popups/RewardLayer.h"

#include <fmt/format.h>

namespace zandrel::drive {
namespace {

// Finds the lobby by its node name and as the interface through which pop-ups are opened. It is
// looked up anew for each command, since the scene can change between two of them.
LobbyHost& lobby(const Driver& driver) {
    auto* scene = driver.stage().runningScene();
    auto* host = scene ? scene->find<LobbyHost>("ClientScene") : nullptr;
    if (!host) {
        throw NotYet("no lobby is running");
    }
    return *host;
}

// The guide is optional: at the end of the line the result is empty, while a word that names no
// guide is an error. `lobby` stands for ExitToLobby.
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

/// The reward bands of a ranking that has none, from first place to the band of 51 to 100.
std::vector<RankRewardTier> sampleTiers() {
    // The two arrays run in parallel and the place in them gives the tier. Index 3 becomes
    // rankType 4 with 8000 gold and 4 diamonds; the last tier, 7, gives no gold and 1 diamond.
    // Both must keep the same length, or at() throws.
    constexpr std::array<std::int64_t, 7> gold{50000, 30000, 20000, 8000, 5000, 2000, 0};
    constexpr std::array<std::int64_t, 7> diamonds{10, 8, 6, 4, 2, 0, 1};
    std::vector<RankRewardTier> tiers;
    for (std::size_t i = 0; i < gold.size(); ++i) {
        tiers.push_back({.rankType = static_cast<int>(i + 1), .Gold = gold.at(i), .Diamond = diamonds.at(i)});
    }
    return tiers;
}

/// A ranking of three other players at places 1 to 3, and the player at `place` unless it is none.
RankRewardParam sampleRanking(int type, std::optional<int> place) {
    // Type 1 is the ranking by wealth; the `rank-reward` command passes 2 for the one by wins.
    RankRewardParam param{.ntype = type};
    const std::array<const char*, 3> names{"Meera", "Arjun", "Kabir"};
    for (int rank = 1; rank <= 3; ++rank) {
        RankRewardRow row;
        row.rank = rank;
        row.dwUserID = static_cast<std::uint32_t>(900 + rank);
        row.szNickName = names.at(static_cast<std::size_t>(rank - 1));
        row.wFaceID = rank;
        // The values fall with the rank, as in a real ranking: 2000000, 1000000 and 666666 for
        // wealth, 39, 38 and 37 for wins.
        row.lRankValue = type == 1 ? 2'000'000 / rank : 40 - rank;
        param.tablist.push_back(row);
    }
    // The player's row takes its identity from the logged-in account and is appended last,
    // whatever the place. It alone carries a DateID and a TypeID. Its values, 123456 or 12, lie
    // below those of the three others.
    if (place) {
        const AccountInfo& account = loginState().tabAccountInfo;
        RankRewardRow own;
        own.rank = *place;
        own.dwUserID = account.dwUserID;
        own.szNickName = account.szNickName;
        own.wFaceID = account.wFaceID;
        own.lRankValue = type == 1 ? 123456 : 12;
        own.DateID = 20261228;
        own.TypeID = type;
        param.tablist.push_back(own);
    }
    return param;
}

/// What the number pad told its caller, one entry a call: "text 12.3" or "closed".
struct PadCalls {
    std::vector<std::string> heard;
};

} // namespace

void addPopupCommands(Driver& driver) {
    auto& commands = driver.commands();
    commands.add("popup NAME [logon|bankruptcy|lobby|TASK-ID]", [&](CommandLine& line) {
        const std::string name = line.word();
        LobbyHost& host = lobby(driver);
        // Modules are registered by name together with the type of their parameter, so the same
        // name is tried with one type after another and the first that is registered decides what
        // is passed. A new kind of parameter needs a branch of its own here.
        if (modules().has(PopupModule<>{name})) {
            host.open(PopupModule<>{name}, host.getPopLevel());
        } else if (modules().has(PopupModule<std::vector<GameEntry>>{name})) {
            // A chooser of games is given the lobby's list.
            host.open(PopupModule<std::vector<GameEntry>>{name}, loginState().gamelist, host.getPopLevel());
        } else if (modules().has(PopupModule<std::vector<Notice>>{name})) {
            // Opened with an empty list of notices.
            host.open(PopupModule<std::vector<Notice>>{name}, {}, host.getPopLevel());
        } else if (modules().has(PopupModule<GuideParam>{name})) {
            host.open(PopupModule<GuideParam>{name}, {guideOf(line)}, host.getPopLevel());
        } else if (modules().has(PopupModule<UserTask>{name})) {
            // One of the player's tasks, by its id, once the task list has come.
            const auto id = line.integer();
            const auto& tasks = loginState().tabUserTasks;
            const auto task = std::ranges::find(tasks, id, &UserTask::TaskId);
            // The task list may not have arrived yet, so a missing id is NotYet and not an error.
            if (task == tasks.end()) {
                throw NotYet(fmt::format("the player has no task {}", id));
            }
            host.open(PopupModule<UserTask>{name}, *task, host.getPopLevel());
        } else {
            throw CommandError(name + " is no pop-up that opens without a parameter, with a guide or with a task");
        }
    });
    // Asks the lobby for a pop-up by its id, as a screen of the client would.
    commands.add("request POP-LAYER [logon|bankruptcy|lobby]", [&](CommandLine& line) {
        // Called for its check alone: the request below names no host, so this makes the command
        // wait until a lobby is running.
        lobby(driver);
        const auto id = line.integer();
        // The number is checked before the cast, with both ends allowed, so that no value outside
        // the known ids becomes a POP_LAYER.
        if (id < static_cast<int>(yl::POP_LAYER::ADDCASH) || id > static_cast<int>(yl::POP_LAYER::TG_LINK)) {
            throw CommandError("no pop-up has that id");
        }
        PopLayerRequest request;
        request.popLayer = static_cast<yl::POP_LAYER>(id);
        request.GuidType = guideOf(line);
        requestPopLayer(request);
    });

    // A reward that waits, as the lobby shows one after a game: `reward spread 7 3 12 2 text...`.
    commands.add("reward spread|register|other CONFIG DIAMONDS PROP COUNT [TEXT]", [&](CommandLine& line) {
        const std::string kind = line.word();
        RewardEntry entry;
        if (kind == "spread") {
            entry.ntype = static_cast<int>(yl::REWARD_LIST::SPREAD_REWARD);
        } else if (kind == "register") {
            entry.ntype = static_cast<int>(yl::REWARD_LIST::REGISTER_REWARD);
        } else if (kind != "other") {
            // `other` passes this test without setting ntype, which keeps the default of
            // RewardEntry.
            throw CommandError("a reward is spread, register or other");
        }
        // The order of these reads is the order of the arguments: `7 3 12 2` is configuration 7, 3
        // diamonds, and property 12 twice. The remaining text becomes the tip.
        entry.nconfigid = line.integer();
        entry.ldiamond = line.integer();
        entry.npropertyid = line.integer();
        entry.npropertycount = line.integer();
        entry.sztips = line.text();
        // The lobby is looked up after the line has been read, so a malformed command is reported
        // even when no lobby is running.
        LobbyHost& host = lobby(driver);
        host.open(popups::RewardLayer, std::move(entry), host.getPopLevel());
    });
    // A ranking whose reward the player claims, with the player at that place or without a place.
    commands.add("rank-reward wealth|wins PLACE|none", [&](CommandLine& line) {
        const std::string kind = line.word();
        if (kind != "wealth" && kind != "wins") {
            throw CommandError("a ranking is wealth or wins");
        }
        // This number chooses the list of tiers here and the values of the rows in sampleRanking,
        // so the two must agree on it.
        const int type = kind == "wealth" ? 1 : 2;
        const std::optional<int> place =
            line.accept("none") ? std::nullopt : std::optional(static_cast<int>(line.integer()));
        // A reference into the client's state: sample tiers are stored there and remain for later
        // commands. Tiers that the client already holds are left alone. The list is filled before
        // the layer opens.
        auto& tiers = type == 1 ? processState().tabWeathRewardConfigList : processState().tabWinTimesRewardConfigList;
        if (tiers.empty()) {
            tiers = sampleTiers();
        }
        LobbyHost& host = lobby(driver);
        host.open(popups::RankRewardLayer, sampleRanking(type, place), host.getPopLevel());
    });

    // Shared by both commands and by the pad's callbacks. They hold it by value because this
    // function has returned, and often the command too, by the time the pad calls.
    auto pad = std::make_shared<PadCalls>();
    commands.add("numberpad [narrow] [TEXT]", [&, pad](CommandLine& line) {
        KeyboardNumberParam param;
        // `numberpad narrow 12` opens the narrow pad with the default 12, `numberpad 12` the usual
        // pad with the same default, and `numberpad` alone one with an empty default.
        std::string word = line.atEnd() ? std::string() : line.word();
        if (word == "narrow") {
            param.keyboardUIType = KeyboardNumberParam::Narrow;
            word = line.atEnd() ? std::string() : line.word();
        }
        param.defaultValue = word;
        // Emptied before the pad opens, so that `pad-heard` does not count what was recorded for
        // an earlier one.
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
        // The number of calls to compare follows from the commas: "text 12.34, closed" has one, so
        // the last two calls count. An empty expectation holds only when nothing was heard.
        const auto wanted = std::ranges::count(expected, ',') + 1;
        // With fewer calls than wanted the comparison starts at the first, as stepping back
        // further would leave the vector. After "text 1", "text 12" and "closed", two wanted calls
        // give "text 12, closed".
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
