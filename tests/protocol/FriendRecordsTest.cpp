#include "engine/io/Bytes.h"
#include "protocol/CMD_Game.h"
#include "protocol/CMD_Private.h"
#include "protocol/Codec.h"
#include "protocol/MessageType.h"

namespace zandrel {
namespace {

std::string hexOf(ByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

/// The body of a packet, in hex.
std::string bodyHex(const OutPutStream& out) {
    return hexOf(out.build().subspan(PacketHeader::size));
}

std::string joined(std::initializer_list<std::string_view> parts) {
    return fmt::format("{}", fmt::join(parts, ""));
}

struct Size {
    const char* name;
    std::size_t declared;
    std::size_t expected;
};

#define ZANDREL_SIZE(T, bytes)                                                                                         \
    Size {                                                                                                             \
#T, wireSize < T>, bytes                                                                                       \
    }

TEST(FriendRecords, HaveTheSizesThatTheirServersUse) {
    for (const auto& [name, declared, expected] : {
             ZANDREL_SIZE(CMD_MB_QueryGameServer, 14),
             ZANDREL_SIZE(CMD_MB_QueryGameServerResult, 525),
             ZANDREL_SIZE(CMD_MB_SerchServerTable, 8),
             ZANDREL_SIZE(CMD_MB_SearchServerTable, 4),
             ZANDREL_SIZE(CMD_MB_SearchResult, 12),
             ZANDREL_SIZE(CMD_MB_GetPersonalParameter, 4),
             ZANDREL_SIZE(CMD_MB_QeuryPersonalRoomList, 4),
             ZANDREL_SIZE(CMD_MB_PersonalRoomInfoList, 9),
             ZANDREL_SIZE(CMD_MB_DissumeSearchResult, 8),
             ZANDREL_SIZE(CMD_GP_ExchangeScoreByRoomCard, 12 + 2 * 33),
             ZANDREL_SIZE(CMD_GP_ExchangeRoomCardResult, 17),
             ZANDREL_SIZE(CMD_MB_QueryRoomPwdResult, 4),
             ZANDREL_SIZE(CMD_MB_S_C_QueryGameServer, 7),
             ZANDREL_SIZE(tagPersonalTableParameter, 28),
             ZANDREL_SIZE(tagPersonalUserScoreInfo, 92),
             ZANDREL_SIZE(tagPersonalRoomInfo, 1531),
             ZANDREL_SIZE(tagQueryPersonalRoomUserScore, 844),
             ZANDREL_SIZE(tagPersonalRoomOption, 74),
             ZANDREL_SIZE(tagPersonalCellScore, 20),
             ZANDREL_SIZE(tagPersonalGeneralRule, 28),
             ZANDREL_SIZE(tagPersonalRuleNormal, 161),
             ZANDREL_SIZE(tagPersonalRule, 1000),
             ZANDREL_SIZE(tagGoldPersonalRoomInfo, 52),
             ZANDREL_SIZE(tagGoldPersonalRoomItem, 216),
             ZANDREL_SIZE(rummy::CMD_GR_CreateTable, 146),
             ZANDREL_SIZE(CMD_GR_HostDissumeGame, 8),
             ZANDREL_SIZE(CMD_GR_CancelRequest, 12),
             ZANDREL_SIZE(CMD_GR_RequestReply, 9),
             ZANDREL_SIZE(CMD_GR_QueryJoinInfo, 8),
             ZANDREL_SIZE(CMD_GF_C_UserExpressio, 6),
         }) {
        EXPECT_EQ(declared, expected) << name;
    }
}

TEST(PrivateRooms, CreateARummyTableWithTheBytesThatTheServerReads) {
    rummy::CMD_GR_CreateTable table{.lCellScore = 10000,
                                    .dwDrawCountLimit = 25,
                                    .dwDrawTimeLimit = 10,
                                    .wJoinGamePeopleCount = 6,
                                    .cbGameRule = {1, 6, 6},
                                    .dwGroupID = 1234};
    const auto packet = makePacket(MDM_GR_PERSONAL_TABLE, SUB_GR_CREATE_TABLE, table);
    EXPECT_EQ(hexOf(packet.build().first(PacketHeader::size)), "02009a00d2000100");
    // The cell score, rounds, time, players, the unnamed dword, the password and pay modes, the rule block, the mode,
    // the enter and leave scores, the open mode and the club.
    const std::string zeros96(2 * 96, '0');
    EXPECT_EQ(bodyHex(packet),
              joined({"1027000000000000", "19000000", "0a000000", "0600", "00000000", "00", "00", "01060600", zeros96,
                      "00", "0000000000000000", "0000000000000000", "00", "d2040000"}));
}

TEST(PrivateRooms, KeepTheNarrowCountsOfARoomInPlace) {
    tagPersonalRoomInfo room{.dwPersonalRoomID = 123456, .lNeedRoomCard = 3, .lPlayerCount = 4, .wCurSitCount = 2};
    room.PersonalUserScoreInfo[15].lTaxCount = -1;
    const auto packet = makePacket(1, 1, room);
    EXPECT_EQ(bodyHex(packet).substr(0, 8), "40e20100");
    EXPECT_EQ(bodyHex(packet).substr(2 * 50, 2 * 9), joined({"03", "04", "0000", "0000", "0200", "00"}));
    EXPECT_EQ(bodyHex(packet).substr(2 * (1531 - 8)), "ffffffffffffffff");

    InputStream in(packet.build());
    const auto read = read_netdata<tagPersonalRoomInfo>(in);
    EXPECT_EQ(std::tuple(read.lNeedRoomCard, read.lPlayerCount, read.wCurSitCount, read.sysDissumeTime.wYear),
              std::tuple(3, 4, 2, 0));
    EXPECT_EQ(in.remaining(), 0U);
}

TEST(PrivateRooms, ReadNoMoreRoomsThanTheListSaysOrTheBodyHolds) {
    const auto list = makePacket(MDM_MB_PERSONAL_SERVICE, SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT,
                                 CMD_MB_PersonalRoomInfoList{.dwUserID = 7,
                                                             .nRoomCount = 1'000'000,
                                                             .bListEnd = true,
                                                             .PersonalRoomInfo = {{.dwPersonalRoomID = 1}, {}}});
    InputStream in(list.build());
    EXPECT_EQ(read_netdata<CMD_MB_PersonalRoomInfoList>(in).PersonalRoomInfo.size(), 2U);
}

} // namespace
} // namespace zandrel
