/*
 * Gives the login server's messages and extension blocks their numbers, as compile-time constants
 * with no state and no functions. The sub commands are grouped by the main command they travel
 * under and, below MDM_GP_USER_SERVICE, by feature, so the heading of a group and not the prefix
 * of a name tells which main command to send with it. An owner that gets a number back in a
 * callback compares it with these names. The block types at the end are a separate series, used
 * inside a body. The namespace is inline, so code in zandrel writes the names bare, and yl takes
 * in four names as the same constants, not as copies.
 */
#pragma once

#include "protocol/LogonMainCommands.h"

#include <cstdint>

namespace zandrel {

/// The sub commands of the login server and the numbers of its blocks; its main commands are in LogonMainCommands.h,
/// which this includes. Sessions hand sub commands to their owners as callback codes, without the main command, so no
/// two share a number. From 1000 to 1999 is this table's; docs/protocol.md has the bodies.
/// The records lie apart, in the headers of their services, so that a new number rebuilds only the files that name one.
inline namespace CMD_LogonServer {

// MDM_MB_LOGON.
inline constexpr std::uint16_t SUB_MB_LOGON_VISITOR = 1000;
// Being inline constexpr, a number has one definition however many files include it, and can serve
// as a case label. Its type holds at most 65535, and a larger value would wrap without an error
// from the language: 65536 would become 0.
inline constexpr std::uint16_t SUB_MB_LOGON_PHONE = 1001;
inline constexpr std::uint16_t SUB_MB_LOGON_ACCOUNTS = 1002;
inline constexpr std::uint16_t SUB_MB_LOGON_OTHERPLATFORM = 1003;
inline constexpr std::uint16_t SUB_MB_REGISTER_ACCOUNTS = 1004;
inline constexpr std::uint16_t SUB_MB_LOGON_SUCCESS = 1005;
inline constexpr std::uint16_t SUB_MB_LOGON_FAILURE = 1006;
// The last number of the logon group. 1008 to 1019 are unused in this table, so a new logon
// message fits here without touching its neighbours.
inline constexpr std::uint16_t SUB_MB_UPDATE_NOTIFY = 1007;

// MDM_MB_SERVER_LIST.
inline constexpr std::uint16_t SUB_MB_LIST_SERVER = 1020;
inline constexpr std::uint16_t SUB_MB_LIST_GAME_ITEM = 1021;
inline constexpr std::uint16_t SUB_MB_LIST_MATCH = 1022;
inline constexpr std::uint16_t SUB_MB_AGENT_KIND = 1023;
inline constexpr std::uint16_t SUB_MB_LIST_CONFIG = 1024;
// Has a number of its own, apart from the list entries above, so the end of the lists can be
// handled without counting entries.
inline constexpr std::uint16_t SUB_MB_LIST_FINISH = 1025;
inline constexpr std::uint16_t SUB_MB_GET_ONLINE = 1026;
inline constexpr std::uint16_t SUB_MB_KIND_ONLINE = 1027;
inline constexpr std::uint16_t SUB_MB_SERVER_ONLINE = 1028;

// MDM_GP_PROPERTY_LIST.
inline constexpr std::uint16_t SUB_GP_QUERY_PROPERTY_LIST_RESULT = 1040;

// MDM_MB_PERSONAL_SERVICE. The private rooms' own sub commands are in CMD_Private.h.
inline constexpr std::uint16_t SUB_MB_PERSONAL_GET_OFFLINE_INFO = 1050;
inline constexpr std::uint16_t SUB_MB_PERSONAL_GET_OFFLINE_INFO_RESULT = 1051;

// MDM_GP_USER_SERVICE: the heartbeat and the generic results.
inline constexpr std::uint16_t SUB_GP_HEARTBEAT_PACK = 1060;
// Lies outside the thousands, while its request is 1060. A reply's number can't be worked out from
// its request's, so look up both names: 1050 is answered by the next number, 1051, but 1060 by
// 601.
inline constexpr std::uint16_t SUB_GP_HEARTBEAT_RESULT = 601;
// This number and the next name no request. An owner with several requests under way can't tell
// from the number alone which of them was answered.
inline constexpr std::uint16_t SUB_GP_OPERATE_SUCCESS = 1061;
inline constexpr std::uint16_t SUB_GP_OPERATE_FAILURE = 1062;

// MDM_GP_USER_SERVICE: the lobby.
inline constexpr std::uint16_t SUB_GP_QUERY_USER_TYPE = 1100;
inline constexpr std::uint16_t SUB_GP_GET_USER_TYPE_RESULT = 1101;
inline constexpr std::uint16_t SUB_GP_QUERY_USER_SCORE = 1102;
inline constexpr std::uint16_t SUB_GP_QUERY_USER_SCORE_RESULT = 1103;
inline constexpr std::uint16_t SUB_GP_QUERY_USER_ROOM_DATA = 1104;
inline constexpr std::uint16_t SUB_GP_QUERY_USER_ROOM_DATA_2 = 1105;
// The two room data queries above, 1104 and 1105, have no result names of their own. This is the
// next result in the run, and its name speaks of game data, so a search for the query's name does
// not find it.
inline constexpr std::uint16_t SUB_GP_QUERY_USER_GAME_DATA_RESULT = 1106;
inline constexpr std::uint16_t SUB_GP_QUERY_ADD_SCORE = 1107;
inline constexpr std::uint16_t SUB_GP_QUERY_ADDSCORE_RESULT = 1108;
inline constexpr std::uint16_t SUB_GP_BASEENSURE_QUERY = 1109;
inline constexpr std::uint16_t SUB_GP_QUERY_BASEENSURE_RESULT = 1110;
inline constexpr std::uint16_t SUB_GP_BASEENSURE_TAKE = 1111;
inline constexpr std::uint16_t SUB_GP_BASEENSURE_RESULT = 1112;
inline constexpr std::uint16_t SUB_GP_GET_BONUS = 1113;
inline constexpr std::uint16_t SUB_GP_GET_BONUS_RESULT = 1114;
inline constexpr std::uint16_t SUB_GP_GET_SVIP_BONUS = 1115;
inline constexpr std::uint16_t SUB_GP_GET_SVIP_BONUS_RESUL = 1116;
inline constexpr std::uint16_t SUB_GP_GET_USER_FIRST_CASH = 1117;
inline constexpr std::uint16_t SUB_GP_GET_USER_FIRST_CASH_RESULT = 1118;
inline constexpr std::uint16_t SUB_GP_RECEIVE_USER_FIRST_CASH = 1119;
inline constexpr std::uint16_t SUB_GP_RECEIVE_USER_FIRST_CASH_RESULT = 1120;
inline constexpr std::uint16_t SUB_GP_REQUEST_REDEMPTION_CODE = 1121;
inline constexpr std::uint16_t SUB_GP_REDEMPTION_CODE_RESULT = 1122;
inline constexpr std::uint16_t SUB_GP_TASK_PERFORM = 1123;
inline constexpr std::uint16_t SUB_GP_EVENT_TRACK = 1124;
inline constexpr std::uint16_t SUB_GP_WATCHAD_PRIZE = 1125;
// Has the MB prefix in a group of GP names, yet goes with MDM_GP_USER_SERVICE like its neighbours.
// Choosing the main command by prefix would send it under the wrong one.
inline constexpr std::uint16_t SUB_MB_QUERY_SCORE_NOTIFY = 1126;

// MDM_GP_USER_SERVICE: pushes.
inline constexpr std::uint16_t SUB_GP_NEW_MESSAGE = 1150;
inline constexpr std::uint16_t SUB_GP_REFRESH_SCORE = 1151;
// This group mixes the prefixes GP, MB and GC under one main command. As pushes, they can arrive
// while no request is pending, so their handling can't rest on a request having been sent first.
inline constexpr std::uint16_t SUB_MB_UPDATE_SCORE_RESULT = 1152;
inline constexpr std::uint16_t SUB_MB_TRANSFORM_SCORE_NOTIFY_RESULT = 1153;
inline constexpr std::uint16_t SUB_GC_PAOMADENG_SYSTEM_MESSAGE = 1154;

// MDM_GP_USER_SERVICE: mail.
inline constexpr std::uint16_t SUB_GP_GET_ACCOUNT_MESSAGE = 1200;
inline constexpr std::uint16_t SUB_GP_GET_ACCOUNT_MESSAGE_RESULT = 1201;
// Has no result number here, and neither have 1207 and 1208. Adding one to the request fails for
// these: 1202 + 1 is 1203, which is another request.
inline constexpr std::uint16_t SUB_GP_UPDATE_ACCOUNT_MESSAGE = 1202;
inline constexpr std::uint16_t SUB_GP_GET_MESSAGE_CONTENT = 1203;
inline constexpr std::uint16_t SUB_GP_GET_MESSAGE_CONTENT_RESULT = 1204;
inline constexpr std::uint16_t SUB_GP_GET_MESSAGE_REWARD = 1205;
inline constexpr std::uint16_t SUB_GP_GET_MESSAGE_REWARD_RESULT = 1206;
inline constexpr std::uint16_t SUB_GP_GET_ALL_MESSAGE_REWARD = 1207;
inline constexpr std::uint16_t SUB_GP_REMOVE_ALL_MESSAGE = 1208;

// MDM_GP_USER_SERVICE: the profile and customer service.
inline constexpr std::uint16_t SUB_GP_MODIFY_MACHINE = 100;
// The numbers of this group start below 1000 and share the hundreds with the bank's. 102 is
// missing between this line and the next because the bank has it, along with 106 and 160 to 166.
// Look through both groups before taking a free number there.
inline constexpr std::uint16_t SUB_GP_MODIFY_LOGON_PASS = 101;
inline constexpr std::uint16_t SUB_GP_MODIFY_UNDER_WRITE = 103;
inline constexpr std::uint16_t SUB_GP_USER_FACE_INFO = 120;
inline constexpr std::uint16_t SUB_GP_SYSTEM_FACE_INFO = 122;
inline constexpr std::uint16_t SUB_GP_CUSTOM_FACE_INFO = 123;
inline constexpr std::uint16_t SUB_GP_VERIFY_PHONE = 124;
inline constexpr std::uint16_t SUB_GP_VERIFY_PHONE_RESULT = 125;
inline constexpr std::uint16_t SUB_GP_MODIFY_WITHDRAW = 126;
inline constexpr std::uint16_t SUB_GP_MODIFY_WITHDRAW_RESULT = 127;
inline constexpr std::uint16_t SUB_GP_USER_INDIVIDUAL = 140;
inline constexpr std::uint16_t SUB_GP_QUERY_INDIVIDUAL = 141;
// There are two pairs of turnover queries, 150 with 151 and 157 with 158, besides 1220 below. The
// pair with NEW in its name has the lower numbers, so the order of the numbers says nothing about
// which is which.
inline constexpr std::uint16_t SUB_GP_QUERY_TURNOVER_NEW = 150;
inline constexpr std::uint16_t SUB_GP_QUERY_TURNOVER_RESULT_NEW = 151;
inline constexpr std::uint16_t SUB_GP_MODIFY_INDIVIDUAL = 152;
inline constexpr std::uint16_t SUB_GP_INDIVIDUAL_RESULT = 153;
inline constexpr std::uint16_t SUB_GP_REAL_AUTH_QUERY = 154;
inline constexpr std::uint16_t SUB_GP_REAL_AUTH_RESULT = 155;
inline constexpr std::uint16_t SUB_GP_BIND_SPREADER = 156;
inline constexpr std::uint16_t SUB_GP_QUERY_TURNOVER = 157;
inline constexpr std::uint16_t SUB_GP_QUERY_TURNOVER_RESULT = 158;
// From here the group goes on above 1000. A range test such as "code >= 1000" would therefore
// split it in two.
inline constexpr std::uint16_t SUB_GP_GET_TURNOVER = 1220;
// The result of 156, which lies in the lower part of the group. The two belong together by name
// only.
inline constexpr std::uint16_t SUB_GP_BIND_SPREADER_RESULT = 1221;
inline constexpr std::uint16_t SUB_GP_KEFU_CHAT = 1222;
inline constexpr std::uint16_t SUB_GP_KEFU_CHAT_RESULT = 1223;
inline constexpr std::uint16_t SUB_GP_NET_GETSHORTMESSAGE = 1224;
inline constexpr std::uint16_t SUB_GP_NET_GETSHORTMESSAGE_RESULT = 1225;
inline constexpr std::uint16_t SUB_GP_NET_UPDATESHORTMESSAGE = 1226;

// MDM_GP_USER_SERVICE: the agent and sharing.
inline constexpr std::uint16_t SUB_GP_AGENT_INFO = 1240;
inline constexpr std::uint16_t SUB_GP_GET_AGENT_RESULT = 1241;
// Failure has its own number beside the result, 1241. An owner that waits for 1241 alone would
// keep waiting after a failure sent as 1242, so handle both.
inline constexpr std::uint16_t SUB_GP_GET_AGENT_FAILURE = 1242;
inline constexpr std::uint16_t SUB_GP_GET_AGENT_REWARD = 1243;
inline constexpr std::uint16_t SUB_GP_GET_AGENT_REWARDRESULT = 1244;
inline constexpr std::uint16_t SUB_GP_TEAM_RECOD = 1245;
inline constexpr std::uint16_t SUB_GP_TEAM_RECOD_RESULT = 1246;
inline constexpr std::uint16_t SUB_GP_DETAIDED_RECORDS = 1247;
inline constexpr std::uint16_t SUB_GP_DETAIDED_RECORDS_RESULT = 1248;
inline constexpr std::uint16_t SUB_GP_SHARE_INFO = 1249;
inline constexpr std::uint16_t SUB_GP_SHARE_INFO_RESULT = 1250;
inline constexpr std::uint16_t SUB_GP_GET_PACKAGE = 1251;
// The result's name has SHARE in it and that of the request, 1251, has not. 1253 to 1259 are
// unused before the bank's upper numbers begin.
inline constexpr std::uint16_t SUB_GP_GET_SHARE_PACKAGE_RESULT = 1252;

// MDM_GP_USER_SERVICE: the bank.
inline constexpr std::uint16_t SUB_GP_MODIFY_INSURE_PASS = 102;
// Four above its request, 102, and not one: 103 already belongs to the profile group.
inline constexpr std::uint16_t SUB_GP_MODIFY_INSURE_PASS_RESULT = 106;
inline constexpr std::uint16_t SUB_GP_USER_ENABLE_INSURE = 160;
inline constexpr std::uint16_t SUB_GP_USER_SAVE_SCORE = 161;
inline constexpr std::uint16_t SUB_GP_USER_TAKE_SCORE = 162;
inline constexpr std::uint16_t SUB_GP_USER_TRANSFER_SCORE = 163;
inline constexpr std::uint16_t SUB_GP_USER_INSURE_INFO = 164;
inline constexpr std::uint16_t SUB_GP_QUERY_INSURE_INFO = 165;
inline constexpr std::uint16_t SUB_GP_USER_INSURE_SUCCESS = 166;
inline constexpr std::uint16_t SUB_GP_USER_INSURE_ENABLE_RESULT = 1260;
// The bank's outcomes lie far apart, success at 166 and failure at 1261. Code that sorts results
// by range would send the two to different places, so name each one.
inline constexpr std::uint16_t SUB_GP_USER_INSURE_FAILURE = 1261;
inline constexpr std::uint16_t SUB_GP_QUERY_USER_INFO_REQUEST = 1262;
inline constexpr std::uint16_t SUB_GP_QUERY_USER_INFO_RESULT = 1263;

// MDM_GP_USER_SERVICE: the daily check-in.
inline constexpr std::uint16_t SUB_GP_CHECKIN_QUERY = 1280;
inline constexpr std::uint16_t SUB_GP_CHECKIN_INFO = 1281;
inline constexpr std::uint16_t SUB_GP_CHECKIN_INFO_END = 1282;
inline constexpr std::uint16_t SUB_GP_CHECKIN_DONE = 1283;
inline constexpr std::uint16_t SUB_GP_CHECKIN_RESULT = 1284;
// The last check-in number, and one without a result name of its own. 1286 to 1299 are unused
// before the props.
inline constexpr std::uint16_t SUB_GP_CHECKIN_GETCYCREWARD = 1285;

// MDM_GP_PROPERTY: props and device ids.
inline constexpr std::uint16_t SUB_GP_PROPERTY_BUY = 1300;
inline constexpr std::uint16_t SUB_GP_PROPERTY_BUY_RESULT = 1301;
inline constexpr std::uint16_t SUB_GP_PROPERTY_USE = 1302;
inline constexpr std::uint16_t SUB_GP_PROPERTY_USE_RESULT = 1303;
// A single failure number stands beside separate results for buying, 1301, and using, 1303. The
// number doesn't say which of the two failed.
inline constexpr std::uint16_t SUB_GP_PROPERTY_FAILURE = 1304;
inline constexpr std::uint16_t SUB_GP_QUERY_BACKPACKET = 1305;
inline constexpr std::uint16_t SUB_GP_QUERY_BACKPACKET_RESULT = 1306;
inline constexpr std::uint16_t SUB_GP_QUERY_SINGLE = 1307;
inline constexpr std::uint16_t SUB_GP_QUERY_SINGLE_RESULT = 1308;
inline constexpr std::uint16_t SUB_GP_SEND_FCMTOKEN = 1309;
inline constexpr std::uint16_t SUB_GP_SEND_ADID = 1310;

// MDM_GP_PROPERTY: withdrawals and deposits.
inline constexpr std::uint16_t SUB_GP_GET_WITHDRAWINFO = 1320;
inline constexpr std::uint16_t SUB_GP_GET_WITHDRAWINFO_RESULT = 1321;
inline constexpr std::uint16_t SUB_GP_ASK_WITHDRAW = 1322;
inline constexpr std::uint16_t SUB_GP_ASK_WITHDRAW_RESULT = 1323;
inline constexpr std::uint16_t SUB_GP_GET_WITHDRAWRECORD = 1324;
inline constexpr std::uint16_t SUB_GP_GET_WITHDRAWRECORD_RESULT = 1325;
inline constexpr std::uint16_t SUB_GP_GET_ADDCASHRECORD = 1326;
inline constexpr std::uint16_t SUB_GP_GET_ADDCASHRECORD_RESULT = 1327;
inline constexpr std::uint16_t SUB_GP_GET_LATPAYINFO = 1328;
// The highest number of the table. 1330 to 1999 are unused here, so a new group can start there
// without a clash.
inline constexpr std::uint16_t SUB_GP_GET_LATPAYINFO_RESULT = 1329;

// Types of extension blocks. 0 ends the blocks.
inline constexpr std::uint16_t DTP_GP_GROUP_INFO = 1;
// Block types are a series of their own and need to be unique only among themselves, since they
// are read inside a body and not handed out as callback codes. A new type can't be 0, which would
// read as the end of the blocks and hide what follows it.
inline constexpr std::uint16_t DTP_GP_MEMBER_INFO = 2;
inline constexpr std::uint16_t DTP_GP_UNDER_WRITE = 3;
inline constexpr std::uint16_t DTP_GP_STATION_URL = 4;
inline constexpr std::uint16_t DTP_GP_UI_NICKNAME = 5;
// Not the same type as DTP_GP_UNDER_WRITE, which is 3. The names differ by UI alone, and mixing
// them up compiles without complaint.
inline constexpr std::uint16_t DTP_GP_UI_UNDER_WRITE = 6;
inline constexpr std::uint16_t DTP_GP_UI_COMPELLATION = 7;
inline constexpr std::uint16_t DTP_GP_UI_DWELLING_PLACE = 8;
inline constexpr std::uint16_t DTP_GP_UI_EMAIL = 9;
inline constexpr std::uint16_t DTP_GP_UI_MOBILE_PHONE = 10;
inline constexpr std::uint16_t DTP_GP_UI_PASSPORTID = 11;
inline constexpr std::uint16_t DTP_GP_UI_QQ = 12;
inline constexpr std::uint16_t DTP_GP_UI_SEAT_PHONE = 13;
// The highest block type, so the next free one is 15.
inline constexpr std::uint16_t DTP_GP_UI_SPREADER = 14;

} // namespace CMD_LogonServer

namespace yl {
using CMD_LogonServer::MDM_GP_PROPERTY;
using CMD_LogonServer::SUB_GP_PROPERTY_USE;
using CMD_LogonServer::SUB_GP_QUERY_BACKPACKET;
using CMD_LogonServer::SUB_GP_QUERY_BACKPACKET_RESULT;
} // namespace yl

} // namespace zandrel
