#pragma once

#include "protocol/CMD_Game.h"
#include "protocol/Struct_Private.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace zandrel::rummy {

/// One entry of a drop-down of the create dialog.
struct CreateOption {
    const char* label;
    std::int64_t value;
};

inline constexpr std::array<CreateOption, 5> playerOptions{
    {{"2 Player", 2}, {"3 Player", 3}, {"4 Player", 4}, {"5 Player", 5}, {"6 Player", 6}}};
inline constexpr std::array<CreateOption, 5> roundOptions{
    {{"5 Rounds", 5}, {"10 Rounds", 10}, {"15 Rounds", 15}, {"20 Rounds", 20}, {"25 Rounds", 25}}};
/// Cell scores in hundredths of a rupee.
inline constexpr std::array<CreateOption, 5> cellScoreOptions{
    {{"0.01", 1}, {"0.1", 10}, {"1", 100}, {"10", 1000}, {"100", 10000}}};

/// The time limit written when no fee configuration is chosen.
inline constexpr std::uint32_t defaultDrawTimeLimit = 10;

/// What the create dialog has chosen, as it starts out.
struct CreateChoices {
    std::uint16_t m_PlayCount = 2;
    std::uint32_t m_dwDrawCountLimit = 5;
    std::int64_t m_dwCellScore = 1;
    std::uint8_t m_nSelectPayMode = Define_Private::ONE_PAY;
    std::uint8_t m_nSelectPasswd = Define_Private::NO_PASSWD;
    std::optional<tagPersonalTableParameter> m_tabSelectConfig;
    std::int64_t m_enterScore = 0;
    std::int64_t m_exitScore = 0;
    bool m_nOpenMode = false;
    std::int64_t m_cellScore = 0; ///< Of a gold room.
    std::int64_t m_nSelectScore = 0;
};

/// The body of the create-table request for these choices, in a room of that club (0 for none).
CMD_Game::CMD_GR_CreateTable makeCreateTable(const CreateChoices& choices, std::uint32_t clubId);

/// The players that a room is for, as its rule bytes say: rule byte 1, from 2 to the chairs of a table. None for
/// rule bytes that say nothing of it.
std::optional<int> rulePlayers(std::span<const std::uint8_t> rule);

/// "RoomID[000042],Your friends call you to play rummy!"
std::string copyShareText(std::uint32_t roomId);

/// The gold-room limits that the score keypad's values are held to.
struct GoldLimits {
    std::int64_t lMinCellScore = 0;
    std::int64_t lMaxCellScore = 0;
    std::int64_t lMinEnterScore = 0; ///< Multiples of the cell score.
    std::int64_t lMaxEnterScore = 0;
};

/// The gold panel's three inputs, as the score keypad hands them over.
enum class GoldInput { CellScore, EnterCondition, ExitCondition };

/// Applies one value from the score keypad to the gold-room choices.
void applyGoldInput(CreateChoices& choices, const GoldLimits& limits, GoldInput input, std::int64_t value);

/// The least leave score of a gold room: half the enter score, rounded up.
std::int64_t leastLeaveScore(std::int64_t enterScore);

} // namespace zandrel::rummy
