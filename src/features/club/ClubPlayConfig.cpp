/*
 * Holds the rules behind the club's play configuration editor: how scores depend on each other,
 * how the contribution setting packs into one byte, and how a form is filled from a stored
 * configuration and written out as a request. The functions keep no state; they work on the
 * PlayConfigForm they are given. A change of the cell score resets the enter and leave scores, so
 * it has to come before changes to those two.
 */
#include "features/club/ClubPlayConfig.h"

#include <array>

namespace zandrel::club {
namespace {

/// A club table's seats.
constexpr std::uint16_t configPlayers = 3;
constexpr std::size_t shownOptions = 5;

} // namespace

// Mode 1 gives 1 or 2 and mode 2 gives 3 or 4, by source.
std::uint8_t taxByte(int mode, int source) {
    return static_cast<std::uint8_t>((mode == 1 ? 0 : 2) + source);
}

// Undoes taxByte for 1 to 4: 3 gives 3 / 3 + 1 = mode 2 and, being odd, source 1; 2 gives mode 1,
// source 2.
std::pair<int, int> taxOf(std::uint8_t stored) {
    return {stored / 3 + 1, stored % 2 == 1 ? 1 : 2};
}

std::string taxSourceText(int mode, int source) {
    if (source == 2) {
        return "大赢家贡献";
    }
    return mode == 1 ? "所有玩家贡献" : "所有赢家贡献";
}

void setCellScore(PlayConfigForm& form, std::int64_t value, const CellLimits& limits) {
    // The inner max keeps the upper bound from falling below the lower one, for which std::clamp
    // is undefined. With limits 10 to 100 and 20 enter times, a value of 5 becomes 10 and both
    // other scores become 200.
    form.cellScore = std::clamp(value, limits.minCell, std::max(limits.minCell, limits.maxCell));
    form.enterScore = form.cellScore * limits.minEnterTimes;
    form.leaveScore = form.enterScore;
}

bool setEnterScore(PlayConfigForm& form, std::int64_t value, const CellLimits& limits) {
    if (value < form.cellScore * limits.minEnterTimes) {
        return false;
    }
    form.enterScore = value;
    form.leaveScore = value;
    return true;
}

bool setLeaveScore(PlayConfigForm& form, std::int64_t value) {
    if (value >= form.enterScore) {
        return false;
    }
    // With an enter score of 201 the floor is (201 + 1) / 2 = 101, so 50 is stored as 101 and 150
    // stays.
    form.leaveScore = std::max(value, (form.enterScore + 1) / 2);
    return true;
}

std::optional<std::size_t> loadConfig(PlayConfigForm& form, const ClubConfigInfo& stored,
                                      const std::vector<tagPersonalTableParameter>& options) {
    form.medal = stored.cbPlayMode == 1;
    form.cellScore = stored.lCellScore;
    form.enterScore = stored.lEnterScore;
    form.leaveScore = stored.lLeaveScore;
    form.taxValue = stored.dwTaxCount;
    std::tie(form.taxMode, form.taxSource) = taxOf(stored.cbTaxMode);
    form.name = stored.szConfigName;
    form.lessScoreDismiss = stored.cbLessScoreDismiss == 1;
    std::optional<std::size_t> chosen = options.empty() ? std::nullopt : std::optional<std::size_t>(0);
    // There is no break on a match, so a later option with the same round count wins over an
    // earlier one.
    for (std::size_t index = 0; index < options.size() && index < shownOptions; ++index) {
        if (options[index].dwDrawCountLimit == stored.dwDrawCountLimit) {
            chosen = index;
        }
    }
    form.option = chosen ? std::optional(options[*chosen]) : std::nullopt;
    return chosen;
}

OutPutStream configPacket(const PlayConfigForm& form, std::optional<std::uint32_t> configId, std::uint32_t userId,
                          std::uint32_t groupId, std::uint16_t kindId) {
    OutPutStream packet(MDM_GA_LOGIC_SERVICE, configId ? SUB_GA_MODIFY_CONFIG : SUB_GA_APPEND_CONFIG);
    const tagPersonalTableParameter option = form.option.value_or(tagPersonalTableParameter{});
    // Without medals the cell score goes out as 1, whatever the form holds.
    const std::int64_t cellScore = form.medal ? form.cellScore : 1;
    packet.pushdword(userId);
    packet.pushdword(groupId);
    if (configId) {
        packet.pushdword(*configId);
    }
    packet.pushstring(form.name, configNameField);
    if (!configId) {
        packet.pushword(kindId);
    }
    packet.pushbyte(form.medal ? 1 : 0);
    packet.pushscore(cellScore);
    packet.pushdword(option.dwDrawCountLimit);
    packet.pushdword(option.dwDrawTimeLimit);
    packet.pushword(configPlayers);
    // The fields written for a new configuration alone are the kind (2 bytes), this dword (4) and
    // a byte further down (1); a change carries the configuration id (4) instead, hence the 3
    // bytes between the two sizes.
    if (!configId) {
        packet.pushdword(0);
    }
    packet.pushbyte(Define_Private::NO_PASSWD);
    packet.pushbyte(Define_Private::ONE_PAY);
    // The rules: one, the seats twice, the cell score as far as a byte holds it.
    std::array<std::uint8_t, Define_Private::RULE_LEN> rules{};
    rules[0] = 1;
    rules[1] = static_cast<std::uint8_t>(configPlayers);
    rules[2] = static_cast<std::uint8_t>(configPlayers);
    rules[3] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(cellScore, 0, UINT8_MAX));
    packet.pushbytes(rules);
    packet.pushbyte(option.cbGameMode);
    packet.pushscore(form.enterScore);
    packet.pushscore(form.leaveScore);
    if (!configId) {
        packet.pushbyte(1);
    }
    packet.pushbyte(taxByte(form.taxMode, form.taxSource));
    packet.pushdword(form.taxValue);
    packet.pushbyte(form.lessScoreDismiss ? 1 : 0);
    return packet;
}

} // namespace zandrel::club
