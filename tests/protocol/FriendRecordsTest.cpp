/*
 * Pins the wire form of the records by their sizes, by bytes at fixed offsets and by reading back
 * what was written. `makePacket` puts a header before the records, `bodyHex` cuts it off again,
 * and an `InputStream` over the built packet starts reading at the body. Hex offsets are written
 * as twice the byte offset, since a byte takes two digits. Two kinds of reading are tested:
 * `read_netdata` takes a record from the front of a body, while `readExactly` also demands that
 * the body ends with it.
 */
#include "engine/io/Bytes.h"
#include "protocol/CMD_ChatServer.h"
#include "protocol/CMD_Club.h"
#include "protocol/CMD_Game.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/CMD_Match.h"
#include "protocol/CMD_Private.h"
#include "protocol/CMD_Video.h"
#include "protocol/Codec.h"
#include "protocol/MessageType.h"

namespace zandrel {
namespace {

// Two digits for each byte, with leading zeros and no separators, so that byte n starts at digit 2
// * n.
std::string hexOf(ByteView bytes) {
    return fmt::format("{:02x}", fmt::join(bytes, ""));
}

/// The body of a packet, in hex.
std::string bodyHex(const OutPutStream& out) {
    // Without the header, offsets count from the first byte of the record.
    return hexOf(out.build().subspan(PacketHeader::size));
}

// Lets an expected body be written field by field, which shows at a glance where a width is wrong.
std::string joined(std::initializer_list<std::string_view> parts) {
    return fmt::format("{}", fmt::join(parts, ""));
}

// One row of the size table: the size the codec derives from the declaration against the number
// written down here.
struct Size {
    const char* name;
    std::size_t declared;
    std::size_t expected;
};

// `#T` turns the type into text as it was written, so a failed row names its record.
#define ZANDREL_SIZE(T, bytes)                                                                                         \
    Size {                                                                                                             \
#T, wireSize < T>, bytes                                                                                       \
    }

TEST(FriendRecords, HaveTheSizesThatTheirServersUse) {
    // A record that ends in a list counts here with its fixed head alone:
    // `CMD_MB_PersonalRoomInfoList` has 9 bytes, 4 for the user, 4 for the count and 1 for the end
    // flag. The sizes are literals on purpose, so a field added to or widened in a declaration
    // fails its row.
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

             ZANDREL_SIZE(CMD_MB_C_QueryVideoInfo, 20),
             ZANDREL_SIZE(CMD_MB_C_QueryVideoDetails, 64),
             ZANDREL_SIZE(CMD_MB_C_QueryPlayBackCode_YZ, 68),
             ZANDREL_SIZE(CMD_MB_C_QueryPlayBackCode, 48),
             ZANDREL_SIZE(CMD_MB_C_QueryVideoDetailsByRoomID, 4),
             ZANDREL_SIZE(CMD_MB_C_QueryVideoInfoEX, 84),
             ZANDREL_SIZE(CMD_MB_S_QueryVideoInfoList, 2),
             ZANDREL_SIZE(CMD_MB_S_QueryVideoInfoResult, 236),
             ZANDREL_SIZE(CMD_MB_S_QueryVideoDetailsResult, 188),
             ZANDREL_SIZE(CMD_MB_S_QueryPlayBackCode_YZ_Result, 72),
             ZANDREL_SIZE(CMD_MB_S_QueryPlayBackCode_Result, 52),

             ZANDREL_SIZE(SUB_GA_LogonServer, 70),
             ZANDREL_SIZE(SUB_GA_SearchGroup, 8),
             ZANDREL_SIZE(SUB_GA_CreateGroup, 269),
             ZANDREL_SIZE(SUB_GA_UpdateGroup, 79),
             ZANDREL_SIZE(SUB_GA_DeleteGroup, 78),
             ZANDREL_SIZE(SUB_GA_DeleteMember, 78),
             ZANDREL_SIZE(SUB_GA_ApplyRequest, 78),
             ZANDREL_SIZE(SUB_GA_ApplyRespond, 83),
             ZANDREL_SIZE(SUB_GA_ApplyDelete, 75),
             ZANDREL_SIZE(SUB_GA_QueryBattle, 74),
             ZANDREL_SIZE(SUB_GA_SetSettle, 82),
             ZANDREL_SIZE(SUB_GA_EnterGroup, 8),
             ZANDREL_SIZE(CMD_GA_QueryTable, 6),
             ZANDREL_SIZE(CMD_GA_GetTableUserList, 8),
             ZANDREL_SIZE(tagIMGroupWealth, 16),
             ZANDREL_SIZE(tagIMGroupBattleRule, 3),
             ZANDREL_SIZE(tagIMGroupMemberUser, 102),
             ZANDREL_SIZE(CMD_GA_GroupMember, 4),
             ZANDREL_SIZE(CMD_GA_TableUserList, 34),

             ZANDREL_SIZE(tagClientFriendInfo, 102),
             ZANDREL_SIZE(CMD_GC_UserFriendList, 2),
             ZANDREL_SIZE(CMD_GC_SearchByGameID, 4),
             ZANDREL_SIZE(CMD_GS_S_MatchSignUpCount, 14),
             ZANDREL_SIZE(CMD_GC_MyMatchHistoryResult, 357),

             ZANDREL_SIZE(tagMatchRounds, 3),
             ZANDREL_SIZE(tagLockTimeMatch, Define_Match::LEN_MATCH_LOCKTIME),
             ZANDREL_SIZE(tagLockTimeMatch, 101),
             ZANDREL_SIZE(tagImmediateMatch, 76),
             ZANDREL_SIZE(tagMatchRewardInfo, 22),
             ZANDREL_SIZE(tagGameMatch, 160),
             ZANDREL_SIZE(CMD_GR_Match_Rule, 158),
             ZANDREL_SIZE(CMD_GR_Match_Revive, 278),
             ZANDREL_SIZE(CMD_GR_Match_SafeCard, 276),
             ZANDREL_SIZE(CMD_GR_Match_BuySafeCard, 1),
             ZANDREL_SIZE(CMD_GR_Match_Fee, 23),
             ZANDREL_SIZE(CMD_GR_Match_Num, 12),
             ZANDREL_SIZE(CMD_GR_Match_Info, 7),
             ZANDREL_SIZE(CMD_GR_Match_Wait_Tip, 20),
             ZANDREL_SIZE(CMD_GR_MatchResult, 166 + 2 * 32),
             ZANDREL_SIZE(CMD_GR_MatchDesc, 648),
             ZANDREL_SIZE(CMD_GR_MatchGoldUpdate, 8),
             ZANDREL_SIZE(CMD_GR_Match_UserRevive, 1),
             ZANDREL_SIZE(CMD_CM_SystemMessage, 4),
         }) {
        // Expects rather than asserts, so one run reports every row that is off.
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
    // Four little-endian words. The second is the length with the header, 0x9a = 154 = 146 + 8;
    // then come the main command 0xd2 = 210 and the sub command 1.
    EXPECT_EQ(hexOf(packet.build().first(PacketHeader::size)), "02009a00d2000100");
    // The cell score, rounds, time, players, the unnamed dword, the password and pay modes, the rule block, the mode,
    // the enter and leave scores, the open mode and the club.
    const std::string zeros96(2 * 96, '0');
    // Numbers are little-endian: a cell score of 10000 is 0x2710 and goes out as `1027`, and club
    // 1234 is 0x04d2 and goes out as `d204`. The parts add up to the 146 bytes of the size table.
    EXPECT_EQ(bodyHex(packet),
              joined({"1027000000000000", "19000000", "0a000000", "0600", "00000000", "00", "00", "01060600", zeros96,
                      "00", "0000000000000000", "0000000000000000", "00", "d2040000"}));
}

TEST(PrivateRooms, KeepTheNarrowCountsOfARoomInPlace) {
    tagPersonalRoomInfo room{.dwPersonalRoomID = 123456, .lNeedRoomCard = 3, .lPlayerCount = 4, .wCurSitCount = 2};
    // The last field of the last player entry. Its eight `ff` bytes must be the final ones of the
    // record, which fixes the length of all that lies before them.
    room.PersonalUserScoreInfo[15].lTaxCount = -1;
    const auto packet = makePacket(1, 1, room);
    EXPECT_EQ(bodyHex(packet).substr(0, 8), "40e20100");
    // The room cards and the player count take one byte each in spite of their `l` prefix. These 9
    // bytes start at 50 and the 16 player entries of 92 bytes follow: 50 + 9 + 16 * 92 = 1531.
    EXPECT_EQ(bodyHex(packet).substr(2 * 50, 2 * 9), joined({"03", "04", "0000", "0000", "0200", "00"}));
    EXPECT_EQ(bodyHex(packet).substr(2 * (1531 - 8)), "ffffffffffffffff");

    InputStream in(packet.build());
    const auto read = read_netdata<tagPersonalRoomInfo>(in);
    EXPECT_EQ(std::tuple(read.lNeedRoomCard, read.lPlayerCount, read.wCurSitCount, read.sysDissumeTime.wYear),
              std::tuple(3, 4, 2, 0));
    // Nothing left over means that reader and writer agree on the whole length.
    EXPECT_EQ(in.remaining(), 0U);
}

TEST(PrivateRooms, ReadNoMoreRoomsThanTheListSaysOrTheBodyHolds) {
    // The count goes out as given, although just two rooms follow it. The reader has to stop at
    // the end of the body; one that went by the count alone would look for a million.
    const auto list = makePacket(MDM_MB_PERSONAL_SERVICE, SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT,
                                 CMD_MB_PersonalRoomInfoList{.dwUserID = 7,
                                                             .nRoomCount = 1'000'000,
                                                             .bListEnd = true,
                                                             .PersonalRoomInfo = {{.dwPersonalRoomID = 1}, {}}});
    InputStream in(list.build());
    EXPECT_EQ(read_netdata<CMD_MB_PersonalRoomInfoList>(in).PersonalRoomInfo.size(), 2U);
}

/// `value` written out and read back as one whole body.
template <typename T>
void expectRoundTrip(const T& value) {
    const auto packet = makePacket(1, 1, value);
    InputStream in(packet.build());
    // Empty if bytes are missing or left over, so this also catches a writer and a reader that
    // disagree on length.
    const auto read = readExactly<T>(in);
    // Leaves the helper before the empty value below could be dereferenced; the calls that follow
    // in the test still run.
    ASSERT_TRUE(read.has_value()) << recordToJson(value).dump();
    // Comparing the records as JSON text covers the fields it lists without an `operator==`, and a
    // failure shows both sides in readable form.
    EXPECT_EQ(recordToJson(*read).dump(), recordToJson(value).dump());
}

TEST(FriendRecords, OfVariableLengthComeBackAsTheyWereSent) {
    const SYSTEMTIME date{.wYear = 2026, .wMonth = 12, .wDayOfWeek = 1, .wDay = 28, .wMilliseconds = 999};
    // Each count given in these records matches its list, as exact reading needs. The values test
    // the edges of the fields: negative scores, names in other scripts, and default records that
    // must still take up their full length.
    expectRoundTrip(CMD_MB_S_QueryVideoInfoList{
        .wListCount = 2,
        .VideoInfo = {{.dwTotalScore = -12345, .CreateDate = date, .szVideoNumber = "v1", .lCellScore = -1},
                      {.szNickName = "राज", .nGameNum = 3}}});
    // 65535 is the largest number that an unsigned field of two bytes can hold.
    expectRoundTrip(CMD_MB_S_QueryVideoDetailsList{.wListCount = 1, .VideoDetails = {{.dwGamesNum = 65535}}});
    expectRoundTrip(CMD_GA_GroupMember{
        .dwGroupID = 9, .MemberUser = {{.UserInfo = {.szNickName = "a"}, .MemberInfo = {.JoinDateTime = date}}, {}}});
    expectRoundTrip(CMD_GA_ApplyMessage{.cbMessageType = APPLY_MSG_TYPE_RESPOND,
                                        .wMessageCount = 1,
                                        .ApplyMessage = {{.dwMessageID = 5, .szGroupName = "亲友圈"}}});
    expectRoundTrip(SUB_GA_BattleResult{
        .dwCreateCount = 3, .lConsumeIngot = -7, .dwRecordCount = 2, .BattleInfo = {{.dwUserID = 1}, {.dwUserID = 2}}});
    expectRoundTrip(CMD_GA_TableList{.dwGroupID = 4, .wTableCount = 1, .TableInfo = {{.cbGameRule = {1, 3, 3}}}});
    expectRoundTrip(
        CMD_GC_UserFriendList{.wFriendCount = 2, .FriendInfo = {{.dwUserID = 8, .szServerName = "Rummy"}, {}}});
    expectRoundTrip(
        CMD_GC_Get_NearuserResult{.cbUserCount = 1, .NearUserInfo = {{.dLongitude = 77.2, .dLatitude = 28.6}}});
    // A bare list has no count in front: two records of 14 bytes are the whole body, and its
    // length alone says how many there are.
    expectRoundTrip(std::vector<CMD_GS_S_MatchSignUpCount>{{.dwMatchID = 1}, {.wSignUpCount = 40}});
    expectRoundTrip(CMD_GR_MatchDesc{.szTitle = {"1", "2", "3", "4"}, .crDescribeColor = 0xFFFFFF});
}

TEST(FriendRecords, OfAnExactLengthAreRefusedWhenTheBodyDisagrees) {
    // `record` serves only to name the type to read; its value is not used. `cutBy` drops bytes
    // from the end of the packet. Taking the record by value strips `const`, so the constant lists
    // below can be passed too.
    const auto read = [](const OutPutStream& packet, std::size_t cutBy, auto record) {
        const ByteView bytes = packet.build();
        InputStream in(bytes.first(bytes.size() - cutBy));
        return readExactly<decltype(record)>(in).has_value();
    };
    const CMD_GA_GroupMember members{.dwGroupID = 9, .MemberUser = {{}, {}}};
    // A head of 4 bytes with no members behind it is a valid, empty list.
    EXPECT_TRUE(read(makePacket(6, 105, CMD_GA_GroupMember{.dwGroupID = 9}), 0, CMD_GA_GroupMember{}));
    EXPECT_TRUE(read(makePacket(6, 105, members), 0, CMD_GA_GroupMember{}));
    EXPECT_FALSE(read(makePacket(6, 105, members), 1, CMD_GA_GroupMember{}));
    // The body is 4 + 2 * 102 = 208 bytes. Cutting exactly 102 would leave a well-formed list of
    // one member, as nothing states a count, so one byte more is cut to leave a broken record.
    EXPECT_FALSE(read(makePacket(6, 105, members), 102 + 1, CMD_GA_GroupMember{}));

    const CMD_GC_UserFriendList friends{.wFriendCount = 2, .FriendInfo = {{}, {}}};
    EXPECT_TRUE(read(makePacket(1, 303, CMD_GC_UserFriendList{}), 0, CMD_GC_UserFriendList{}));
    EXPECT_TRUE(read(makePacket(1, 303, friends), 0, CMD_GC_UserFriendList{}));
    // Both friends are complete, but a single byte beyond them is enough to refuse the body.
    EXPECT_FALSE(read(makePacket(1, 303, friends, std::uint8_t{0}), 0, CMD_GC_UserFriendList{}));
    // Here a whole record is missing, and the count of 2 gives it away; the member list above has
    // no such count.
    EXPECT_FALSE(read(makePacket(1, 303, friends), 102, CMD_GC_UserFriendList{}));
    // The largest count with no records behind it must be refused by comparing it with the bytes
    // at hand.
    EXPECT_FALSE(read(makePacket(1, 303, CMD_GC_UserFriendList{.wFriendCount = 65535}), 0, CMD_GC_UserFriendList{}));

    const std::vector<CMD_GS_S_MatchSignUpCount> counts(2);
    EXPECT_TRUE(read(makePacket(4, 7, counts), 0, counts));
    // 27 bytes are not a multiple of 14. For lists without a count this remainder is the sign of a
    // cut body.
    EXPECT_FALSE(read(makePacket(4, 7, counts), 1, counts));
    const std::vector<CMD_GC_MyMatchHistoryResult> history(1);
    EXPECT_TRUE(read(makePacket(4, 5, history), 0, history));
    EXPECT_FALSE(read(makePacket(4, 5, history), 1, history));
}

TEST(Replays, ReadSignedTotalsAndNarrowRoundsWhereTheServerPutsThem) {
    const auto row =
        makePacket(1, 1, CMD_MB_S_QueryVideoInfoResult{.dwTotalScore = -2, .lCellScore = -3, .nGameNum = 4});
    // The total is signed and 8 bytes wide despite its `dw` prefix: -2 is `fe` followed by seven
    // `ff`.
    EXPECT_EQ(bodyHex(row).substr(2 * 151, 2 * 8), "feffffffffffffff");
    // The cell score and the number of games close the record with 4 bytes each, 228 + 8 = 236.
    EXPECT_EQ(bodyHex(row).substr(2 * 228), "fdffffff04000000");

    const auto details =
        makePacket(1, 1, CMD_MB_S_QueryVideoDetailsResult{.dwGamesNum = 7, .cbLoopCount = 2, .lScore = -1});
    // The fourth byte is already the loop count of 2, so `dwGamesNum` cannot be four bytes wide,
    // whatever its prefix suggests. The score of 8 bytes ends the record at 188.
    EXPECT_EQ(bodyHex(details).substr(2 * 176), "07000002ffffffffffffffff");
}

TEST(Clubs, BuildTheRequestsThatTheClubServerReads) {
    const SUB_GA_UpdateGroup head{.dwGroupID = 77, .dwUserID = 5, .szPassword = "hash"};
    // The head leaves the kind unset; `makeUpdateGroup` fills it in from the type of the record
    // that follows.
    const auto wealth = makeUpdateGroup(head, tagIMGroupWealth{.lIngot = -100});
    // 79 bytes of head and 16 of wealth.
    EXPECT_EQ(wealth.build().size() - PacketHeader::size, 95U);
    // Club 77 is 0x4d. The byte at offset 8 is the kind, 1 for wealth.
    EXPECT_EQ(bodyHex(wealth).substr(0, 2 * 9), "4d000000"
                                                "00000000"
                                                "01");
    // The wealth record starts right behind the head, at 79, and -100 begins with 0x9c, that is
    // 256 - 100.
    EXPECT_EQ(bodyHex(wealth).substr(2 * 79, 2 * 8), "9cffffffffffffff");

    const auto rule = makeUpdateGroup(head, tagIMGroupBattleRule{.cbPayTypeMask = GROUP_PAY_PLAYERS});
    EXPECT_EQ(rule.build().size() - PacketHeader::size, 82U);
    // A rule record sets kind 4 in the same byte, and its 3 bytes bring the body to 79 + 3 = 82.
    EXPECT_EQ(bodyHex(rule).substr(2 * 8, 2), "04");

    const auto create = makePacket(MDM_GA_LOGIC_SERVICE, SUB_GA_CREATE_GROUP,
                                   SUB_GA_CreateGroup{.cbPayType = GROUP_PAY_PLAYERS, .szGroupName = "Club"});
    EXPECT_EQ(create.build().size() - PacketHeader::size, 269U);
    EXPECT_EQ(bodyHex(create).substr(0, 2), "02");
    // Text goes out in units of two bytes, low byte first, so the four letters of the name fill 8
    // bytes from offset 77.
    EXPECT_EQ(bodyHex(create).substr(2 * 77, 2 * 8), "43006c0075006200");

    const auto respond = makePacket(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_RESPOND,
                                    SUB_GA_ApplyRespond{.dwApplyerID = 3, .cbApplyStatus = APPLY_STATUS_AGREE});
    // The applicant takes 4 bytes and the status 1, which ends the record at 78 + 5 = 83.
    EXPECT_EQ(bodyHex(respond).substr(2 * 78), "0300000001");
}

TEST(Clubs, ReadTheRecordsOfAChangeByItsKindBits) {
    OutPutStream out(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_UPDATE);
    // 0x05 is 1 for wealth plus 4 for the rule. The head is written by hand, so its bits must name
    // exactly the records handed to `writeGroupChange`; a reader goes by these bits to know what
    // follows.
    write_netdata(out, CMD_GA_GroupUpdate{.dwGroupID = 1, .cbUpdateKind = 0x05});
    writeGroupChange(out,
                     {.wealth = tagIMGroupWealth{.lIngot = 50}, .battleRule = tagIMGroupBattleRule{.cbBattleMask = 1}});
    InputStream in(out.build());
    const auto head = read_netdata<CMD_GA_GroupUpdate>(in);
    const auto change = readGroupChange(in, head.cbUpdateKind);
    ASSERT_TRUE(change.wealth && change.battleRule);
    // The middle value shows that bit 2, which was not set, leaves `property` empty instead of
    // taking bytes from the rule record.
    EXPECT_EQ(std::tuple(change.wealth->lIngot, change.property.has_value(), change.battleRule->cbBattleMask),
              std::tuple(50, false, 1));
    EXPECT_EQ(in.remaining(), 0U);

    // A bit with no known record is passed over: the reader takes nothing and reports no kinds.
    const auto unknownBit = makePacket(6, 108, CMD_GA_GroupUpdate{.cbUpdateKind = 0x80});
    InputStream none(unknownBit.build());
    const auto noneHead = read_netdata<CMD_GA_GroupUpdate>(none);
    EXPECT_EQ(readGroupChange(none, noneHead.cbUpdateKind).kindBits(), 0);

    // The bit announces a wealth record of 16 bytes, but 4 follow. The reader must throw and not
    // hand back a half-filled record.
    const auto shortWealth = makePacket(6, 108, CMD_GA_GroupUpdate{.cbUpdateKind = 0x01}, std::uint32_t{0});
    InputStream cut(shortWealth.build());
    const auto cutHead = read_netdata<CMD_GA_GroupUpdate>(cut);
    EXPECT_THROW(readGroupChange(cut, cutHead.cbUpdateKind), TruncatedPacket);
}

TEST(Chat, CarriesWideRoomNumbersAndOneBasedEmoji) {
    const auto invite = makePacket(MDM_GC_USER, SUB_GC_INVITE_PERSONAL,
                                   CMD_GC_InvitePersonalGame{.wKindID = 57, .dwServerNumber = 654321});
    // Kind 57 is 0x39 in two bytes. Room 654321 is 0x09fbf1, too large for 16 bits, so it needs
    // the four bytes that follow.
    EXPECT_EQ(bodyHex(invite).substr(2 * 8, 2 * 6), "3900"
                                                    "f1fb0900");

    const auto emoji = makePacket(MDM_GF_FRAME, SUB_GF_USER_EXPRESSION,
                                  CMD_GF_C_UserExpressio{.wItemIndex = 1, .dwTargetUserID = yl::INVALID_USERID});
    // The index goes out unchanged in two bytes, and the invalid user as four zero bytes.
    EXPECT_EQ(bodyHex(emoji), "010000000000");
}

TEST(Matches, ReadTheRoundInformationByteByByte) {
    OutPutStream out(MDM_GR_MATCH, SUB_GR_MATCH_INFO);
    // Each byte holds its own position, counted from 1, so the value read into a field tells where
    // that field lies: the rank is the fifth byte and the promotion the seventh and last.
    for (std::uint8_t value = 1; value <= 7; ++value) {
        out.pushbyte(value);
    }
    InputStream in(out.build());
    const auto info = read_netdata<CMD_GR_Match_Info>(in);
    EXPECT_EQ(std::tuple(info.cbTotalRounds, info.cbCurMatchRank, info.cbPromotion), std::tuple(1, 5, 7));
}

} // namespace
} // namespace zandrel
