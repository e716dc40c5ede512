/*
 * Holds the rules of the create-room dialog as plain functions that keep no state of their own.
 * The caller owns one CreateChoices; applyGoldInput adjusts its gold-room scores against the
 * limits, and makeCreateTable copies the choices into the request body.
 */
#include "games/rummy/play/privateroom/CreateChoices.h"

#include <algorithm>

#include <fmt/format.h>

namespace zandrel::rummy {

CMD_Game::CMD_GR_CreateTable makeCreateTable(const CreateChoices& choices, std::uint32_t clubId) {
    CMD_Game::CMD_GR_CreateTable body;
    body.lCellScore = choices.m_dwCellScore;
    body.dwDrawCountLimit = choices.m_dwDrawCountLimit;
    // The chosen fee configuration supplies both the time limit and, further down, the game mode;
    // without one they are defaultDrawTimeLimit and 0.
    body.dwDrawTimeLimit =
        choices.m_tabSelectConfig ? choices.m_tabSelectConfig->dwDrawTimeLimit : defaultDrawTimeLimit;
    body.wJoinGamePeopleCount = choices.m_PlayCount;
    body.cbPasswdMode = choices.m_nSelectPasswd;
    body.cbPayMode = choices.m_nSelectPayMode;
    body.cbGameRule[0] = 1;
    // rulePlayers reads the player count back from byte 1, so the two must change together.
    body.cbGameRule[1] = static_cast<std::uint8_t>(choices.m_PlayCount);
    body.cbGameRule[2] = static_cast<std::uint8_t>(choices.m_PlayCount);
    body.cbGameMode = choices.m_tabSelectConfig ? choices.m_tabSelectConfig->cbGameMode : 0;
    body.lEnterScore = choices.m_enterScore;
    body.lLeaveScore = choices.m_exitScore;
    body.cbOpenMode = choices.m_nOpenMode ? 1 : 0;
    body.dwGroupID = clubId;
    return body;
}

std::optional<int> rulePlayers(std::span<const std::uint8_t> rule) {
    if (rule.size() < 2 || rule[1] < 2 || rule[1] > GAME_PLAYER) {
        return std::nullopt;
    }
    return rule[1];
}

std::string copyShareText(std::uint32_t roomId) {
    return fmt::format("RoomID[{:06d}],Your friends call you to play rummy!", roomId);
}

std::int64_t leastLeaveScore(std::int64_t enterScore) {
    // Adding 1 before the division rounds up: 5 gives 3, 4 gives 2.
    return (enterScore + 1) / 2;
}

void applyGoldInput(CreateChoices& choices, const GoldLimits& limits, GoldInput input, std::int64_t value) {
    switch (input) {
    case GoldInput::CellScore:
        choices.m_cellScore = value > limits.lMaxCellScore   ? limits.lMaxCellScore
                              : value < limits.lMinCellScore ? limits.lMinCellScore
                                                             : value;
        choices.m_nSelectScore = choices.m_cellScore;
        // A new cell score overwrites both conditions. With a cell score of 100 and lMinEnterScore
        // 20, enter and exit both become 2000.
        choices.m_enterScore = choices.m_cellScore * limits.lMinEnterScore;
        choices.m_exitScore = choices.m_enterScore;
        break;
    case GoldInput::EnterCondition:
        if (value > choices.m_cellScore * limits.lMinEnterScore) {
            choices.m_enterScore = std::min(value, choices.m_cellScore * limits.lMaxEnterScore);
            choices.m_exitScore = choices.m_enterScore;
        }
        break;
    case GoldInput::ExitCondition:
        // With an enter score of 200, 150 is taken as it is, 60 is raised to 100, and 200 or more
        // changes nothing.
        if (value < choices.m_enterScore) {
            choices.m_exitScore = std::max(value, leastLeaveScore(choices.m_enterScore));
        }
        break;
    }
}

} // namespace zandrel::rummy
