/*
 * Derives a player's place on a fixed list of steps from the hands counted in the account, and
 * pays for the steps done. One hook adds the steps and a waiting bonus to the lobby's user type,
 * the other pays that bonus when the bonus service is asked for its kind. Both rest on
 * progressOf() and waiting(), and the only thing stored here is the sum collected.
 */
#include "sandbox/older/MasterPath.h"

#include "sandbox/cash/BonusService.h"
#include "sandbox/login/LobbyService.h"
#include "sandbox/login/Requests.h"

namespace zandrel::sandbox {
namespace {

constexpr std::uint32_t masterPathKind = 38;
constexpr std::uint32_t masterPathBonusId = 3801;

struct Step {
    const char* task;
    std::int64_t reward; ///< hundredths
    int innings;
};

constexpr std::array<Step, 3> steps{
    {{"Play 3 games of rummy", 500, 3}, {"Play 10 more games", 1000, 10}, {"Play 30 more games", 2000, 30}}};

struct Progress {
    int step = 0; ///< from 1; beyond the last when all are done
    int innings = 0;
    std::int64_t earned = 0;
};

// Each step uses up its innings before the next is looked at. With 8 hands, step 1 takes 3 and
// leaves 5 of the 10 for step 2: step 2, innings 5, earned 500. From 43 hands on the result is
// step 4, innings 0, earned 3500.
Progress progressOf(const Account& account) {
    std::int64_t hands = account.state["rummy"]["hands"].integer().value_or(0);
    Progress progress{.step = 1};
    for (const Step& step : steps) {
        if (hands < step.innings) {
            progress.innings = static_cast<int>(hands);
            return progress;
        }
        hands -= step.innings;
        progress.earned += step.reward;
        ++progress.step;
    }
    return progress;
}

std::int64_t waiting(const Account& account) {
    return progressOf(account).earned - account.state["masterPath"]["collected"].integer().value_or(0);
}

} // namespace

MasterPath::MasterPath(Sandbox& sandbox) {
    sandbox.get<LobbyService>()
        .onUserType
        .connect([](Account& account, Json& userType) {
            const Progress progress = progressOf(account);
            Json config = Json::array();
            for (const Step& step : steps) {
                config.push(Json::object(
                    {{"TaskDescription", step.task}, {"RewardGold", step.reward}, {"Innings", step.innings}}));
            }
            userType.set("MasterPathConfig", config)
                .set("MasterPathStep", progress.step)
                .set("MasterPathInnings", progress.innings);
            if (const std::int64_t amount = waiting(account); amount > 0) {
                userType.at("AccountBonus")
                    .push(Json::object({{"BonusID", masterPathBonusId},
                                        {"GoldType", masterPathKind},
                                        {"IsReceive", 0},
                                        {"RewardCount", amount}}));
            }
        })
        .detach();
    sandbox.get<BonusService>().serveKind(
        masterPathKind, [](Account& account, std::uint32_t bonusId) -> std::optional<std::int64_t> {
            const std::int64_t amount = waiting(account);
            if (bonusId != masterPathBonusId || amount <= 0) {
                return std::nullopt;
            }
            // Stores the running total, not this payment. With 500 collected and 1500 earned it
            // pays 1000 and stores 1500, so a repeated claim finds nothing waiting.
            account.state.at("masterPath").set("collected", progressOf(account).earned);
            return amount;
        });
}

} // namespace zandrel::sandbox
