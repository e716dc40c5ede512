/*
 * Checks what the create-table dialog produces: the packet for the server, the text for sharing a
 * room and the limits on typed scores. The packet tests turn the dialog's choices into a body,
 * wrap it with its header and compare every byte as hex, so a field that moves or changes its
 * width shows at once. The score tests apply inputs one after another to the same choices.
 */
#include "games/rummy/play/privateroom/CreateChoices.h"
#include "protocol/CMD_Private.h"
#include "protocol/Codec.h"

#include <gtest/gtest.h>

namespace zandrel::rummy {
namespace {

/// The create-table packet as it goes out, in hex: header, then body.
std::string packetHex(const CMD_Game::CMD_GR_CreateTable& body) {
    const auto packet = makePacket(MDM_GR_PERSONAL_TABLE, SUB_GR_CREATE_TABLE, body);
    return fmt::format("{:02x}", fmt::join(packet.build(), ""));
}

std::string joined(std::initializer_list<std::string_view> parts) {
    return fmt::format("{}", fmt::join(parts, ""));
}

// Two hex digits for each of 96 zero bytes.
const std::string zeros96(2 * 96, '0');

TEST(CreateChoicesTest, SixPlayersTwentyFiveRoundsAtOneHundredMakeTheServersBytes) {
    CreateChoices choices;
    choices.m_PlayCount = static_cast<std::uint16_t>(playerOptions[4].value);
    choices.m_dwDrawCountLimit = static_cast<std::uint32_t>(roundOptions[4].value);
    choices.m_dwCellScore = cellScoreOptions[4].value;
    ASSERT_STREQ(playerOptions[4].label, "6 Player");
    ASSERT_STREQ(roundOptions[4].label, "25 Rounds");
    ASSERT_STREQ(cellScoreOptions[4].label, "100");

    const std::string hex = packetHex(makeCreateTable(choices, 0));
    // Eight bytes of header and 146 of body make 154, or 9a, the size written in the header.
    // Numbers go out with the low byte first: the option labelled 100 holds 10000, hex 2710, and
    // appears as 1027.
    ASSERT_EQ(hex.size(), 2u * (8 + 146));
    // Size 154, main 210, sub 1; then cell score, rounds, time, players, the unnamed dword, password and pay modes,
    // the rule block, the mode, enter and leave scores, the open mode and the club.
    EXPECT_EQ(hex, joined({"02009a00d2000100", "1027000000000000", "19000000", "0a000000", "0600", "00000000", "00",
                           "00", "01060600", zeros96, "00", "0000000000000000", "0000000000000000", "00", "00000000"}));
}

TEST(CreateChoicesTest, UntouchedDialogAndClubRoom) {
    // The defaults are cell score 1, five rounds and two players; the player count also appears
    // twice in the rule block. Club 1234 is hex 4d2 and closes the packet.
    const std::string hex = packetHex(makeCreateTable(CreateChoices{}, 1234));
    EXPECT_EQ(hex, joined({"02009a00d2000100", "0100000000000000", "05000000", "0a000000", "0200", "00000000", "00",
                           "00", "01020200", zeros96, "00", "0000000000000000", "0000000000000000", "00", "d2040000"}));
}

TEST(CreateChoicesTest, CopyTextPadsTheRoomToSixDigits) {
    EXPECT_EQ(copyShareText(42), "RoomID[000042],Your friends call you to play rummy!");
    // Six digits are a minimum, so a longer number is not cut.
    EXPECT_EQ(copyShareText(1234567), "RoomID[1234567],Your friends call you to play rummy!");
}

TEST(CreateChoicesTest, GoldInputsKeepToTheirLimits) {
    const GoldLimits limits{.lMinCellScore = 10, .lMaxCellScore = 100, .lMinEnterScore = 20, .lMaxEnterScore = 50};
    CreateChoices choices;
    // The 500 is cut to 100, and the enter score follows as 100 * 20 = 2000. Its upper limit
    // becomes 100 * 50 = 5000.
    applyGoldInput(choices, limits, GoldInput::CellScore, 500);
    EXPECT_EQ(choices.m_cellScore, 100);
    EXPECT_EQ(choices.m_nSelectScore, 100);
    EXPECT_EQ(choices.m_enterScore, 2000);
    EXPECT_EQ(choices.m_exitScore, 2000);

    for (std::int64_t unchanged : {2000, 1500}) {
        applyGoldInput(choices, limits, GoldInput::EnterCondition, unchanged);
        EXPECT_EQ(choices.m_enterScore, 2000) << unchanged;
    }
    // Raising the enter score takes the leave score along with it.
    applyGoldInput(choices, limits, GoldInput::EnterCondition, 9000);
    EXPECT_EQ(choices.m_enterScore, 5000);
    EXPECT_EQ(choices.m_exitScore, 5000);

    struct Case {
        std::int64_t value;
        std::int64_t leave;
    };
    // The cases build on each other. The least leave score is half the enter score, so 2000
    // becomes 2500; 5000, the enter score itself, ends at the 4000 of the step before.
    for (const Case& each : {Case{2000, 2500}, Case{4000, 4000}, Case{5000, 4000}}) {
        applyGoldInput(choices, limits, GoldInput::ExitCondition, each.value);
        EXPECT_EQ(choices.m_exitScore, each.leave) << each.value;
    }
    // An odd enter score is halved upwards.
    EXPECT_EQ(leastLeaveScore(7), 4);
}

} // namespace
} // namespace zandrel::rummy
