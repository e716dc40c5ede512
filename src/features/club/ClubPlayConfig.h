#pragma once

#include "protocol/CMD_Club.h"
#include "protocol/Struct_Private.h"

#include <optional>
#include <string>

namespace zandrel::club {

/// A play configuration as the club server keeps it.
struct ClubConfigInfo {
    std::uint32_t dwConfigID = 0;
    std::string szConfigName;
    std::uint8_t cbPlayMode = 0; ///< 1 settles in medals.
    std::int64_t lCellScore = 0;
    std::int64_t lEnterScore = 0;
    std::int64_t lLeaveScore = 0;
    std::uint32_t dwTaxCount = 0;
    std::uint8_t cbTaxMode = 1; ///< 1 to 4: see `taxByte`.
    std::uint32_t dwDrawCountLimit = 0;
    std::uint8_t cbLessScoreDismiss = 1;
};

/// What the configuration editor holds.
struct PlayConfigForm {
    bool medal = true;
    std::int64_t cellScore = 0;
    std::int64_t enterScore = 0;
    std::int64_t leaveScore = 0;
    int taxMode = 1;   ///< 1 a fixed amount, 2 a percentage.
    int taxSource = 1; ///< 1 all players (or all winners in percentage), 2 the big winner.
    std::uint32_t taxValue = 0;
    bool lessScoreDismiss = true;
    std::string name;
    std::optional<tagPersonalTableParameter> option;
};

/// The limits of the gold rooms' option.
struct CellLimits {
    std::int64_t minCell = 0;
    std::int64_t maxCell = 0;
    std::int64_t minEnterTimes = 0; ///< The least enter score, in cell scores.
};

/// The name is shown in six characters and travels in thirteen.
inline constexpr std::size_t configNameCharacters = 6;
inline constexpr std::size_t configNameField = 13;

/// The contribution byte: 1 to 4.
std::uint8_t taxByte(int mode, int source);
/// The mode and source of a stored contribution byte.
std::pair<int, int> taxOf(std::uint8_t stored);
/// The drop-down's text for a source in a mode.
std::string taxSourceText(int mode, int source);

/// A cell score within the limits; the enter and leave scores follow it.
void setCellScore(PlayConfigForm& form, std::int64_t value, const CellLimits& limits);
/// False, and nothing changed, for an enter score under its least.
bool setEnterScore(PlayConfigForm& form, std::int64_t value, const CellLimits& limits);
/// False for a leave score at or above the enter score; one under half the enter score, rounded up, is raised to it.
bool setLeaveScore(PlayConfigForm& form, std::int64_t value);

/// A stored configuration in the form; its round count picks the last of the first five options that has it, else
/// the first. The option's place in `options`, none when there are none.
std::optional<std::size_t> loadConfig(PlayConfigForm& form, const ClubConfigInfo& stored,
                                      const std::vector<tagPersonalTableParameter>& options);

/// The request that stores a new configuration (185 bytes) or, with `configId`, changes one (182 bytes).
OutPutStream configPacket(const PlayConfigForm& form, std::optional<std::uint32_t> configId, std::uint32_t userId,
                          std::uint32_t groupId, std::uint16_t kindId);

} // namespace zandrel::club
