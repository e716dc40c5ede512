/*
 * Defines the command numbers and message bodies that the client and the chat server exchange. A
 * message is told first by its main command and then by its sub command, because the same sub
 * numbers occur under several mains. The pair decides which struct describes the body, and the
 * struct's `fields` list gives the members in wire order, packed, with a width for each text of
 * fixed length. Lists either follow a count or simply fill the body, and a text marked
 * `restOfBody` takes what is left. The structs hold data only, so a change of layout is made in
 * the members and in `fields` together.
 */
#pragma once

#include "protocol/CMD_Struct.h"

namespace zandrel {

/// The chat server, on a connection of its own: friends, friend requests, private chat, invitations, trumpets,
/// positions, shares and the match relays. Where the chat server leaves a number to the client, the number is ours and
/// the sandbox speaks it; docs/protocol.md lists them.
inline namespace CMD_ChatServer {

// Zero is success here, as in the `lErrorCode` of a `CMD_GC_ECHO`.
inline constexpr std::uint8_t CHAT_MSG_OK = 0;
inline constexpr std::uint8_t CHAT_MSG_ERR = 1;

// A friend's `cbMainStatus`.
inline constexpr std::uint8_t FRIEND_US_OFFLINE = 0;
inline constexpr std::uint8_t FRIEND_US_ONLINE = 1;

// Widths, in characters.
inline constexpr std::size_t LEN_PHONE_MODE = 32;
// A character takes two bytes on the wire, so this width fills 32 bytes. The widths below count in
// the same way.
inline constexpr std::size_t LEN_FONT_NAME = 16;
inline constexpr std::size_t LEN_MESSAGE_CONTENT = 256; ///< Chat, trumpet and share texts, and an image's address.
inline constexpr std::size_t LEN_INVITE_MESSAGE = 128;
// An odd width is no trouble, as the fields are packed: 33 characters take 66 bytes.
inline constexpr std::size_t LEN_PLACE_NAME = 33;
inline constexpr std::size_t LEN_SERVER_NAME = 13;
inline constexpr std::size_t LEN_CHAT_DESCRIBE = 128;
inline constexpr std::size_t LEN_MATCH_NAME = 64;
inline constexpr std::size_t LEN_MATCH_REWARD = 75;

/// The phone model that a login names.
inline constexpr const char* PHONE_MODE = "手机型号";
/// The prop that a trumpet uses.
inline constexpr std::uint16_t TRUMPET_PROPERTY_ID = 306;

// Main commands. None is `yl::MAIN_SOCKET_INFO`, under which the socket reports its own state.
inline constexpr std::uint16_t MDM_GC_LOGON = 1;
// Numbers are unique only within one main command. 200, for example, is a successful login under
// `MDM_GC_LOGON` and a chat line under this one, so a reader must look at the main first.
inline constexpr std::uint16_t MDM_GC_USER = 3;
inline constexpr std::uint16_t MDM_GC_MATCH = 4;

// MDM_GC_LOGON.
inline constexpr std::uint16_t SUB_GC_PC_LOGON_USERID = 100;
inline constexpr std::uint16_t SUB_GC_MB_LOGON_USERID = 101;
inline constexpr std::uint16_t SUB_GC_LOGON_SUCCESS = 200;
inline constexpr std::uint16_t SUB_GC_LOGON_FAILURE = 210;
// 302 to 307 are all used again under `MDM_GC_USER` for replies with other bodies.
inline constexpr std::uint16_t SUB_S_USER_GROUP = 302;
inline constexpr std::uint16_t SUB_S_USER_FRIEND = 303;
inline constexpr std::uint16_t SUB_S_USER_REMARKS = 304;
inline constexpr std::uint16_t SUB_S_USER_SINDIVIDUAL = 305;
inline constexpr std::uint16_t SUB_S_LOGON_AFRESH = 306; ///< The account has logged in elsewhere.
inline constexpr std::uint16_t SUB_S_LOGON_FINISH = 307;

// MDM_GC_USER: pushes about friends.
inline constexpr std::uint16_t SUB_GC_USER_STATUS_NOTIFY = 1;
// This and the number above are pushes although they lie below the requests, so the range of a
// number alone does not tell its direction.
inline constexpr std::uint16_t SUB_GC_GAME_STATUS_NOTIFY = 2;

// MDM_GC_USER: requests.
inline constexpr std::uint16_t SUB_GC_USER_CHAT = 100;
inline constexpr std::uint16_t SUB_GC_APPLYFOR_FRIEND = 101;
inline constexpr std::uint16_t SUB_GC_RESPOND_FRIEND = 102;
inline constexpr std::uint16_t SUB_GC_SEARCH_USER = 103;
inline constexpr std::uint16_t SUB_GC_INVITE_GAME = 104;
inline constexpr std::uint16_t SUB_GC_TRUMPET = 105;
inline constexpr std::uint16_t SUB_GC_DELETE_FRIEND = 106;
inline constexpr std::uint16_t SUB_GC_INVITE_PERSONAL = 107;
// The number 108 is left out here; the requests go on from 109.
inline constexpr std::uint16_t SUB_GC_UPDATE_COORDINATE = 109;
inline constexpr std::uint16_t SUB_GC_GET_NEARUSER = 110;
inline constexpr std::uint16_t SUB_GC_QUERY_NEARUSER = 111;
inline constexpr std::uint16_t SUB_GC_USER_SHARE = 112;

// MDM_GC_USER: pushes.
inline constexpr std::uint16_t SUB_GC_USER_CHAT_NOTIFY = 200;
inline constexpr std::uint16_t SUB_GC_APPLYFOR_NOTIFY = 201;
inline constexpr std::uint16_t SUB_GC_RESPOND_NOTIFY = 202;
inline constexpr std::uint16_t SUB_GC_INVITE_GAME_NOTIFY = 203;
inline constexpr std::uint16_t SUB_GC_INVITE_PERSONAL_NOTIFY = 204;
inline constexpr std::uint16_t SUB_GC_TRUMPET_NOTIFY = 205;
inline constexpr std::uint16_t SUB_GC_SYSTEM_MESSAGE = 206;
inline constexpr std::uint16_t SUB_GC_MATCH_SIGNUP_COUNT = 207;
inline constexpr std::uint16_t SUB_GC_DELETE_FRIEND_NOTIFY = 208;
inline constexpr std::uint16_t SUB_GC_MODIFY_FRIEND_NOTIFY = 209;
inline constexpr std::uint16_t SUB_GC_MODIFY_GROUP_NOTIFY = 210;
inline constexpr std::uint16_t SUB_GC_UPDATE_COORDINATE_NOTIFY = 211;
inline constexpr std::uint16_t SUB_GC_USER_SHARE_NOTIFY = 212;

// MDM_GC_USER: replies. Any other sub command of this main carries a `CMD_GC_ECHO`.
inline constexpr std::uint16_t SUB_GC_SEARCH_USER_RESULT = 300;
inline constexpr std::uint16_t SUB_GC_GET_NEARUSER_RESULT = 301;
inline constexpr std::uint16_t SUB_GC_QUERY_NEARUSER_RESULT = 302;
inline constexpr std::uint16_t SUB_GC_QUERY_NEARUSER_ECHO = 303;
inline constexpr std::uint16_t SUB_GC_UPDATE_COORDINATE_ECHO = 304;
inline constexpr std::uint16_t SUB_GC_OPERATE_SUCCESS = 305;
// It belongs to this list and this main command in spite of its different prefix. 306 under the
// login means instead that the account has logged in elsewhere.
inline constexpr std::uint16_t SUB_GP_OPERATE_FAILURE = 306;
inline constexpr std::uint16_t SUB_GC_TRUMPET_ECHO = 307;

// MDM_GC_MATCH.
inline constexpr std::uint16_t SUB_GC_MY_MATCH_HISTORY = 4;
// The two history results differ by number alone, and only this one is meant for a screen.
inline constexpr std::uint16_t SUB_GC_MY_MATCH_HISTORY_RESULT_T = 5; ///< For the match screens.
inline constexpr std::uint16_t SUB_GC_MY_MATCH_HISTORY_RESULT_F = 6; ///< Read and dropped.
inline constexpr std::uint16_t SUB_GC_MY_MATCH_PLAYER_COUNT = 7;     ///< An empty request, and its reply.

// Requests.

/// The phone's login.
struct CMD_GC_MB_LogonByUserID {
    // Identifies the account together with the password's hash; the server is given no account
    // name here.
    std::uint32_t dwUserID{};
    std::string szPassword; ///< `md5Passwd`.
    // Takes `PHONE_MODE`, four characters, which leaves the rest of the 32 for padding.
    std::string szPhoneMode;

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GC_MB_LogonByUserID::dwUserID),
                    field("szPassword", &CMD_GC_MB_LogonByUserID::szPassword, yl::LEN_PASSWORD),
                    field("szPhoneMode", &CMD_GC_MB_LogonByUserID::szPhoneMode, LEN_PHONE_MODE));
};

// The body is 4 + 4 + 1 = 9 bytes. Both ids are user ids, so a friend found by game id has to be
// turned into a user id first, as the search does.
struct CMD_GC_ApplyForFriend {
    std::uint32_t dwUserID{};
    std::uint32_t dwFriendID{};
    std::uint8_t cbGroupID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GC_ApplyForFriend::dwUserID),
                                               field("dwFriendID", &CMD_GC_ApplyForFriend::dwFriendID),
                                               field("cbGroupID", &CMD_GC_ApplyForFriend::cbGroupID));
};

// Answers a `CMD_GC_ApplyForNotify`: that record's `dwRequestID` is the one to send back here. The
// two group ids are both one byte and stand side by side, so swapping them would go unnoticed by
// the layout.
struct CMD_GC_RespondFriend {
    std::uint32_t dwUserID{};
    std::uint32_t dwRequestID{}; ///< Who asked.
    std::uint8_t cbMainGroupID{};
    std::uint8_t cbRequestGroupID{};
    // Starts as false, so an answer in which nobody sets it is a refusal.
    bool bAccepted{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GC_RespondFriend::dwUserID),
                                               field("dwRequestID", &CMD_GC_RespondFriend::dwRequestID),
                                               field("cbMainGroupID", &CMD_GC_RespondFriend::cbMainGroupID),
                                               field("cbRequestGroupID", &CMD_GC_RespondFriend::cbRequestGroupID),
                                               field("bAccepted", &CMD_GC_RespondFriend::bAccepted));
};

// Takes the game id, not the user id that the other friend requests use. The friends' records that
// come back carry the user id.
struct CMD_GC_SearchByGameID {
    std::uint32_t dwSearchByGameID{};

    static constexpr auto fields = descriptors(field("dwSearchByGameID", &CMD_GC_SearchByGameID::dwSearchByGameID));
};

// Names a table by kind, server and table, each 16 bits. The text always fills its full width, so
// the body is 4 + 4 + 3 * 2 + 256 = 270 bytes.
struct CMD_GC_InviteGame {
    std::uint32_t dwUserID{};
    std::uint32_t dwInvitedUserID{};
    std::uint16_t wKindID{};
    std::uint16_t wServerID{};
    std::uint16_t wTableID{};
    std::string szInviteMsg;

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_GC_InviteGame::dwUserID), field("dwInvitedUserID", &CMD_GC_InviteGame::dwInvitedUserID),
        field("wKindID", &CMD_GC_InviteGame::wKindID), field("wServerID", &CMD_GC_InviteGame::wServerID),
        field("wTableID", &CMD_GC_InviteGame::wTableID),
        field("szInviteMsg", &CMD_GC_InviteGame::szInviteMsg, LEN_INVITE_MESSAGE));
};

/// An invitation to a private room, whose number needs all of its 32 bits.
struct CMD_GC_InvitePersonalGame {
    std::uint32_t dwUserID{};
    std::uint32_t dwInvitedUserID{};
    std::uint16_t wKindID{};
    // A room number such as 123456 is above 65535, the most that 16 bits hold; cut to 16 bits it
    // would become 57920. The wider field also moves the table id from byte 12, where
    // `CMD_GC_InviteGame` has it, to byte 14.
    std::uint32_t dwServerNumber{}; ///< The room number.
    std::uint16_t wTableID{};
    std::string szInviteMsg;

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GC_InvitePersonalGame::dwUserID),
                    field("dwInvitedUserID", &CMD_GC_InvitePersonalGame::dwInvitedUserID),
                    field("wKindID", &CMD_GC_InvitePersonalGame::wKindID),
                    field("dwServerNumber", &CMD_GC_InvitePersonalGame::dwServerNumber),
                    field("wTableID", &CMD_GC_InvitePersonalGame::wTableID),
                    field("szInviteMsg", &CMD_GC_InvitePersonalGame::szInviteMsg, LEN_INVITE_MESSAGE));
};

/// A trumpet, in both directions.
struct CMD_GC_Trumpet {
    // The sender's id follows directly at byte 2, not at 4 as in an ordinary struct in memory, so
    // the body can't be copied as a block.
    std::uint16_t wPropertyID{}; ///< `TRUMPET_PROPERTY_ID`.
    std::uint32_t dwSenderID{};
    std::uint32_t dwFontColor{};
    std::string szNickName;
    // With 256 characters this takes 512 of the body's 586 bytes, sent in full even for a short
    // text.
    std::string szMessageContent;

    static constexpr auto fields = descriptors(
        field("wPropertyID", &CMD_GC_Trumpet::wPropertyID), field("dwSenderID", &CMD_GC_Trumpet::dwSenderID),
        field("dwFontColor", &CMD_GC_Trumpet::dwFontColor),
        field("szNickName", &CMD_GC_Trumpet::szNickName, yl::LEN_NICKNAME),
        field("szMessageContent", &CMD_GC_Trumpet::szMessageContent, LEN_MESSAGE_CONTENT));
};
using CMD_GC_Trumpet_C = CMD_GC_Trumpet;
using CMD_GC_Trumpet_S = CMD_GC_Trumpet;

// Has the same 9-byte layout as `CMD_GC_ApplyForFriend`; only the sub command tells a deletion
// from a request.
struct CMD_GC_DeleteFriend {
    std::uint32_t dwUserID{};
    std::uint32_t dwFriendUserID{};
    std::uint8_t cbGroupID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GC_DeleteFriend::dwUserID),
                                               field("dwFriendUserID", &CMD_GC_DeleteFriend::dwFriendUserID),
                                               field("cbGroupID", &CMD_GC_DeleteFriend::cbGroupID));
};

/// The player's position, and a push of another's.
struct CMD_GC_Update_Coordinate {
    // In a request this is the player's own id, in a push the id of the one who moved.
    std::uint32_t dwUserID{};
    // Longitude comes before latitude in this record and in the other records with a position.
    // Both are doubles, so swapped values would still be read without an error.
    double dLongitude{};
    double dLatitude{};
    std::string szPlaceName;

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GC_Update_Coordinate::dwUserID),
                    field("dLongitude", &CMD_GC_Update_Coordinate::dLongitude),
                    field("dLatitude", &CMD_GC_Update_Coordinate::dLatitude),
                    field("szPlaceName", &CMD_GC_Update_Coordinate::szPlaceName, LEN_PLACE_NAME));
};
using CMD_GC_Update_CoordinateNotify = CMD_GC_Update_Coordinate;

// The update of a position without its place name: 4 + 8 + 8 = 20 bytes. The position goes along
// with the question, so the request does not lean on an earlier update.
struct CMD_GC_Get_Nearuser {
    std::uint32_t dwUserID{};
    double dLongitude{};
    double dLatitude{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GC_Get_Nearuser::dwUserID),
                                               field("dLongitude", &CMD_GC_Get_Nearuser::dLongitude),
                                               field("dLatitude", &CMD_GC_Get_Nearuser::dLatitude));
};

// Asks about one user, so its answer, `CMD_GC_Query_NearuserResult`, holds one record and not a
// list.
struct CMD_GC_Query_Nearuser {
    std::uint32_t dwUserID{};
    std::uint32_t dwNearuserUserID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GC_Query_Nearuser::dwUserID),
                                               field("dwNearuserUserID", &CMD_GC_Query_Nearuser::dwNearuserUserID));
};

// The image travels as an address and not as data. Address and text have the same width, 512 bytes
// each, so the body is 8 + 1024 = 1032 bytes.
struct CMD_GC_UserShare {
    std::uint32_t dwUserID{};
    std::uint32_t dwSharedUserID{};
    std::string szShareImageAddr;
    std::string szMessageContent;

    static constexpr auto fields = descriptors(
        field("dwUserID", &CMD_GC_UserShare::dwUserID), field("dwSharedUserID", &CMD_GC_UserShare::dwSharedUserID),
        field("szShareImageAddr", &CMD_GC_UserShare::szShareImageAddr, LEN_MESSAGE_CONTENT),
        field("szMessageContent", &CMD_GC_UserShare::szMessageContent, LEN_MESSAGE_CONTENT));
};

struct CMD_GC_MyMatchHistory {
    std::uint32_t dwUserID{};
    std::string szPassword; ///< `md5Passwd`.

    // The hash has the width `yl::LEN_MD5` here but `yl::LEN_PASSWORD` in the login, so a change
    // to one constant leaves the other record as it is.
    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GC_MyMatchHistory::dwUserID),
                                               field("szPassword", &CMD_GC_MyMatchHistory::szPassword, yl::LEN_MD5));
};

// Replies and pushes.

struct tagClientFriendInfo {
    // The user id is the key by which the later status pushes name a friend of this list.
    std::uint32_t dwUserID{};
    std::string szNickName;
    std::uint8_t cbMainStatus{}; ///< A `FRIEND_US_`.
    std::uint8_t cbGameStatus{}; ///< A `US_`.
    // These three and `szServerName` say where the friend plays; a `CMD_GC_UserGameStatusNotify`
    // brings them anew.
    std::uint16_t wKindID{};
    std::uint16_t wServerID{};
    std::uint16_t wTableID{};
    std::string szServerName;

    static constexpr auto fields = descriptors(
        field("dwUserID", &tagClientFriendInfo::dwUserID),
        field("szNickName", &tagClientFriendInfo::szNickName, yl::LEN_NICKNAME),
        field("cbMainStatus", &tagClientFriendInfo::cbMainStatus),
        field("cbGameStatus", &tagClientFriendInfo::cbGameStatus), field("wKindID", &tagClientFriendInfo::wKindID),
        field("wServerID", &tagClientFriendInfo::wServerID), field("wTableID", &tagClientFriendInfo::wTableID),
        field("szServerName", &tagClientFriendInfo::szServerName, LEN_SERVER_NAME));
};
// 4 for the id, 64 for a nickname of 32 characters, 2 for the states, 6 for the three places and
// 26 for the server's name make 102. The lists that repeat this record depend on the size, as a
// wrong one would shift each friend after the first.
static_assert(wireSize<tagClientFriendInfo> == 102);

/// The friend list: read only when the body is exactly its count of friends.
struct CMD_GC_UserFriendList {
    // Must stand before the list in `fields`, since the reader needs the count first. Three
    // friends make a body of 2 + 3 * 102 = 308 bytes.
    std::uint16_t wFriendCount{};
    std::vector<tagClientFriendInfo> FriendInfo;

    static constexpr auto fields = descriptors(
        field("wFriendCount", &CMD_GC_UserFriendList::wFriendCount),
        countedField("FriendInfo", &CMD_GC_UserFriendList::FriendInfo, &CMD_GC_UserFriendList::wFriendCount));
};

// Repeats the friend's record after a one-byte count, so an answer holds at most 255 users, while
// the friend list counts in 16 bits. One hit makes 1 + 102 = 103 bytes, and none leaves the count
// alone.
struct CMD_GC_SearchUserResult {
    std::uint8_t cbUserCount{};
    std::vector<tagClientFriendInfo> FriendInfo;

    static constexpr auto fields = descriptors(
        field("cbUserCount", &CMD_GC_SearchUserResult::cbUserCount),
        countedField("FriendInfo", &CMD_GC_SearchUserResult::FriendInfo, &CMD_GC_SearchUserResult::cbUserCount));
};

// Says only whether the friend is there, with a `FRIEND_US_` value; where the friend plays comes
// in a push of its own.
struct CMD_GC_UserOnlineStatusNotify {
    std::uint32_t dwUserID{};
    std::uint8_t cbMainStatus{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GC_UserOnlineStatusNotify::dwUserID),
                                               field("cbMainStatus", &CMD_GC_UserOnlineStatusNotify::cbMainStatus));
};

// Holds the fields of a `tagClientFriendInfo` from `cbGameStatus` on, in the same order, so that
// part of the friend's entry can be replaced as a whole. The body is 4 + 33 = 37 bytes.
struct CMD_GC_UserGameStatusNotify {
    std::uint32_t dwUserID{};
    std::uint8_t cbGameStatus{};
    std::uint16_t wKindID{};
    std::uint16_t wServerID{};
    std::uint16_t wTableID{};
    std::string szServerName;

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_GC_UserGameStatusNotify::dwUserID),
                    field("cbGameStatus", &CMD_GC_UserGameStatusNotify::cbGameStatus),
                    field("wKindID", &CMD_GC_UserGameStatusNotify::wKindID),
                    field("wServerID", &CMD_GC_UserGameStatusNotify::wServerID),
                    field("wTableID", &CMD_GC_UserGameStatusNotify::wTableID),
                    field("szServerName", &CMD_GC_UserGameStatusNotify::szServerName, LEN_SERVER_NAME));
};

/// A private chat line, in both directions.
struct CMD_GC_UserChat {
    // In a line that arrives this is the other side and `dwTargetUserID` the player; in a line
    // that is sent it is the other way round. A conversation is therefore filed under whichever of
    // the two is not the player.
    std::uint32_t dwSenderID{};
    std::uint32_t dwTargetUserID{};
    std::uint32_t dwFontColor{};
    // The two one-byte fields leave the font's name at byte 14, and the text after it at byte 46.
    std::uint8_t cbFontSize{};
    std::uint8_t cbFontAttri{};
    std::string szFontName;
    // The text always fills 512 bytes, which makes the body 4 * 3 + 2 + 32 + 512 = 558 bytes.
    std::string szMessageContent;

    static constexpr auto fields = descriptors(
        field("dwSenderID", &CMD_GC_UserChat::dwSenderID), field("dwTargetUserID", &CMD_GC_UserChat::dwTargetUserID),
        field("dwFontColor", &CMD_GC_UserChat::dwFontColor), field("cbFontSize", &CMD_GC_UserChat::cbFontSize),
        field("cbFontAttri", &CMD_GC_UserChat::cbFontAttri),
        field("szFontName", &CMD_GC_UserChat::szFontName, LEN_FONT_NAME),
        field("szMessageContent", &CMD_GC_UserChat::szMessageContent, LEN_MESSAGE_CONTENT));
};
using CMD_GC_UserChat_C = CMD_GC_UserChat;

// Brings the nickname along because the one who asks need not be in the friend list yet. The id is
// what `CMD_GC_RespondFriend` has to name in the answer.
struct CMD_GC_ApplyForNotify {
    std::uint32_t dwRequestID{}; ///< Who asks.
    std::string szNickName;
    std::uint8_t cbGroupID{};

    static constexpr auto fields =
        descriptors(field("dwRequestID", &CMD_GC_ApplyForNotify::dwRequestID),
                    field("szNickName", &CMD_GC_ApplyForNotify::szNickName, yl::LEN_NICKNAME),
                    field("cbGroupID", &CMD_GC_ApplyForNotify::cbGroupID));
};

/// The text of an answer to a friend request.
struct CMD_GC_RespondNotify {
    // The whole body is this text, with no width and no length before it, so its size is known
    // only from the body. It tells nothing in numbers: neither who answered nor how.
    std::string szNotifyContent;

    static constexpr auto fields =
        descriptors(field("szNotifyContent", &CMD_GC_RespondNotify::szNotifyContent, restOfBody));
};

// The request without `dwInvitedUserID`, as the receiver is the player. All later fields thus lie
// 4 bytes earlier, and the body is 266 bytes instead of 270.
struct CMD_GC_InviteGameNotify {
    std::uint32_t dwSenderID{};
    std::uint16_t wKindID{};
    std::uint16_t wServerID{};
    std::uint16_t wTableID{};
    std::string szInviteMsg;

    static constexpr auto fields = descriptors(
        field("dwSenderID", &CMD_GC_InviteGameNotify::dwSenderID), field("wKindID", &CMD_GC_InviteGameNotify::wKindID),
        field("wServerID", &CMD_GC_InviteGameNotify::wServerID), field("wTableID", &CMD_GC_InviteGameNotify::wTableID),
        field("szInviteMsg", &CMD_GC_InviteGameNotify::szInviteMsg, LEN_INVITE_MESSAGE));
};

// Mirrors `CMD_GC_InvitePersonalGame` in the same way, with the room number still in 32 bits. Its
// 268 bytes are two more than those of a `CMD_GC_InviteGameNotify`, so one can't be read as the
// other.
struct CMD_GC_InvitePersonalGameNotify {
    std::uint32_t dwSenderID{};
    std::uint16_t wKindID{};
    std::uint32_t dwServerNumber{}; ///< The room number.
    std::uint16_t wTableID{};
    std::string szInviteMsg;

    static constexpr auto fields =
        descriptors(field("dwSenderID", &CMD_GC_InvitePersonalGameNotify::dwSenderID),
                    field("wKindID", &CMD_GC_InvitePersonalGameNotify::wKindID),
                    field("dwServerNumber", &CMD_GC_InvitePersonalGameNotify::dwServerNumber),
                    field("wTableID", &CMD_GC_InvitePersonalGameNotify::wTableID),
                    field("szInviteMsg", &CMD_GC_InvitePersonalGameNotify::szInviteMsg, LEN_INVITE_MESSAGE));
};

/// A message of the chat server. Its text is `wLength` units, or what of them the body holds.
struct CMD_GC_SystemMessage {
    std::uint16_t wType{};
    // Counts characters, not bytes: a length of 5 means 10 bytes after the 4-byte head. Nothing in
    // `fields` ties the text to it, so `szString` is read to the end of the body and has to be cut
    // to this length afterwards.
    std::uint16_t wLength{};
    std::string szString;

    static constexpr auto fields =
        descriptors(field("wType", &CMD_GC_SystemMessage::wType), field("wLength", &CMD_GC_SystemMessage::wLength),
                    field("szString", &CMD_GC_SystemMessage::szString, restOfBody));
};

/// How many have signed up for a match. A reply holds as many as fill its body, with no count.
struct CMD_GS_S_MatchSignUpCount {
    std::uint32_t dwMatchID{};
    // Together with `dwMatchID` this tells one match from another; it needs 64 bits and so must
    // not be narrowed to the id's type.
    std::int64_t lMatchNO{};
    std::uint16_t wSignUpCount{};

    static constexpr auto fields = descriptors(field("dwMatchID", &CMD_GS_S_MatchSignUpCount::dwMatchID),
                                               field("lMatchNO", &CMD_GS_S_MatchSignUpCount::lMatchNO),
                                               field("wSignUpCount", &CMD_GS_S_MatchSignUpCount::wSignUpCount));
};
// 4 + 8 + 2 = 14, where a struct in memory would usually be padded to 24. The size also gives the
// number of entries: a body of 42 bytes holds 42 / 14 = 3.
static_assert(wireSize<CMD_GS_S_MatchSignUpCount> == 14);

/// One match that the player took part in. A reply holds as many as fill its body, with no count.
struct CMD_GC_MyMatchHistoryResult {
    std::uint32_t dwMatchID{};
    std::int64_t lMatchNO{};
    // One byte among wider fields, so the name after it begins at the odd byte 13.
    std::uint8_t cbMatchType{};
    std::string szMatchName;
    std::uint16_t wServerID{};
    std::uint16_t wKindID{};
    std::uint16_t wRank{};
    // Score and both rewards are signed 64-bit values, so a loss can be told as a negative score.
    std::int64_t lScore{};
    std::int64_t lRewardGold{};
    std::int64_t lRewardIngot{};
    std::uint32_t dwTicket{};
    // Each time takes 16 bytes, eight 16-bit values, and so has to be split into its parts and not
    // read as a count of seconds.
    SYSTEMTIME MatchStartTime;
    SYSTEMTIME MatchEndTime;
    // Always fills its 75 characters, 150 bytes, so an entry's size does not depend on the text.
    // That is what allows a list without a count.
    std::string szRewardDescribe;

    static constexpr auto fields = descriptors(
        field("dwMatchID", &CMD_GC_MyMatchHistoryResult::dwMatchID),
        field("lMatchNO", &CMD_GC_MyMatchHistoryResult::lMatchNO),
        field("cbMatchType", &CMD_GC_MyMatchHistoryResult::cbMatchType),
        field("szMatchName", &CMD_GC_MyMatchHistoryResult::szMatchName, LEN_MATCH_NAME),
        field("wServerID", &CMD_GC_MyMatchHistoryResult::wServerID),
        field("wKindID", &CMD_GC_MyMatchHistoryResult::wKindID), field("wRank", &CMD_GC_MyMatchHistoryResult::wRank),
        field("lScore", &CMD_GC_MyMatchHistoryResult::lScore),
        field("lRewardGold", &CMD_GC_MyMatchHistoryResult::lRewardGold),
        field("lRewardIngot", &CMD_GC_MyMatchHistoryResult::lRewardIngot),
        field("dwTicket", &CMD_GC_MyMatchHistoryResult::dwTicket),
        field("MatchStartTime", &CMD_GC_MyMatchHistoryResult::MatchStartTime),
        field("MatchEndTime", &CMD_GC_MyMatchHistoryResult::MatchEndTime),
        field("szRewardDescribe", &CMD_GC_MyMatchHistoryResult::szRewardDescribe, LEN_MATCH_REWARD));
};
// 4 + 8 + 1 + 128 + 3 * 2 + 3 * 8 + 4 + 2 * 16 + 150 = 357. Two matches thus fill a body of 714
// bytes, and an entry of the wrong size would spoil both the number of entries and the place of
// each one after the first.
static_assert(wireSize<CMD_GC_MyMatchHistoryResult> == 357);

// Names the friend alone, as the player is the receiver. The group that the request carries does
// not come back, so the entry has to be found by user id.
struct CMD_GC_DeleteFriendNotify {
    std::uint32_t dwFriendUserID{};

    static constexpr auto fields = descriptors(field("dwFriendUserID", &CMD_GC_DeleteFriendNotify::dwFriendUserID));
};

/// A user near the player.
struct tagNearUserInfo {
    // Both ids are here: the user id serves a friend request or a question about this user, the
    // game id a search.
    std::uint32_t dwUserID{};
    std::uint32_t dwGameID{};
    std::string szNickName;
    std::uint16_t wFaceID{};
    std::uint8_t cbGender{};
    // Begins at the odd byte 75, after 4 + 4 + 64 + 2 + 1, so it can't be read in place as an
    // aligned double.
    double dLongitude{};
    double dLatitude{};
    // A whole number, so parts of a metre are lost. It comes from the server beside the position
    // and need not be worked out from it.
    std::uint32_t dwDistance{}; ///< Metres.
    std::string szPlaceName;

    static constexpr auto fields =
        descriptors(field("dwUserID", &tagNearUserInfo::dwUserID), field("dwGameID", &tagNearUserInfo::dwGameID),
                    field("szNickName", &tagNearUserInfo::szNickName, yl::LEN_NICKNAME),
                    field("wFaceID", &tagNearUserInfo::wFaceID), field("cbGender", &tagNearUserInfo::cbGender),
                    field("dLongitude", &tagNearUserInfo::dLongitude), field("dLatitude", &tagNearUserInfo::dLatitude),
                    field("dwDistance", &tagNearUserInfo::dwDistance),
                    field("szPlaceName", &tagNearUserInfo::szPlaceName, LEN_PLACE_NAME));
};

// A count of one byte and then the users, 161 bytes each: two of them make 1 + 2 * 161 = 323
// bytes. At most 255 fit the count.
struct CMD_GC_Get_NearuserResult {
    std::uint8_t cbUserCount{};
    std::vector<tagNearUserInfo> NearUserInfo;

    static constexpr auto fields = descriptors(field("cbUserCount", &CMD_GC_Get_NearuserResult::cbUserCount),
                                               countedField("NearUserInfo", &CMD_GC_Get_NearuserResult::NearUserInfo,
                                                            &CMD_GC_Get_NearuserResult::cbUserCount));
};

// Has a count like the list above, but a single record of fixed place, so the body described is
// always 1 + 161 = 162 bytes. The count has to be looked at before the record is used: with 0
// there is no user in it.
struct CMD_GC_Query_NearuserResult {
    std::uint8_t cbUserCount{};
    tagNearUserInfo NearUserInfo;

    static constexpr auto fields = descriptors(field("cbUserCount", &CMD_GC_Query_NearuserResult::cbUserCount),
                                               field("NearUserInfo", &CMD_GC_Query_NearuserResult::NearUserInfo));
};

/// The outcome of an operation: the echoes, and every sub command of `MDM_GC_USER` that has no record of its own.
struct CMD_GC_ECHO {
    // Signed, so a failure may also be negative; test for 0 and not for a value above it.
    std::int32_t lErrorCode{}; ///< 0 for success.
    // 128 characters, so the whole record is 4 + 256 = 260 bytes. The success and failure names
    // below share this layout, which leaves the sub command and the code to tell them apart.
    std::string szDescribeString;

    static constexpr auto fields =
        descriptors(field("lErrorCode", &CMD_GC_ECHO::lErrorCode),
                    field("szDescribeString", &CMD_GC_ECHO::szDescribeString, LEN_CHAT_DESCRIBE));
};
using CMD_GC_OperateSuccess = CMD_GC_ECHO;
using CMD_GC_OperateFailure = CMD_GC_ECHO;

// `CMD_GC_UserShare` as its receiver sees it: the first id is the sender's, and the receiver's own
// is left out. The address thus begins at byte 4 instead of 8, and the body is 4 + 1024 = 1028
// bytes.
struct CMD_GC_UserShareNotify {
    std::uint32_t dwSenderID{};
    std::string szShareImageAddr;
    std::string szMessageContent;

    static constexpr auto fields =
        descriptors(field("dwSenderID", &CMD_GC_UserShareNotify::dwSenderID),
                    field("szShareImageAddr", &CMD_GC_UserShareNotify::szShareImageAddr, LEN_MESSAGE_CONTENT),
                    field("szMessageContent", &CMD_GC_UserShareNotify::szMessageContent, LEN_MESSAGE_CONTENT));
};

} // namespace CMD_ChatServer
} // namespace zandrel
