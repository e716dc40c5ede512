#pragma once

#include "protocol/CMD_Struct.h"

namespace zandrel {

/// Replays: which recorded games a player has, what each round of a private-room game scored, and the playback codes
/// that let others watch a record. All of it is on the login connection, with the replay server's own sub commands.
/// The recorded rounds themselves are files, fetched over HTTP.
inline namespace CMD_Video {

inline constexpr std::uint16_t MDM_MB_VIDEO_PLAY_BACK_INFO = 102;

// Requests.
inline constexpr std::uint16_t SUB_MB_QUERY_VIDEO_INFO = 1;
inline constexpr std::uint16_t SUB_MB_QUERY_VIDEO_DETAILS = 2;
inline constexpr std::uint16_t SUB_MB_QUERY_PLAYBACK_CODE_YZ = 3;
inline constexpr std::uint16_t SUB_MB_QUERY_PLAYBACK_CODE = 4;
inline constexpr std::uint16_t SUB_MB_QUERY_VIDEO_DETAILS_BY_ROOMID = 5;
inline constexpr std::uint16_t SUB_MB_QUERY_VIDEO_INFOEX = 6;

// Replies. A list is any number of pages, each with its own count, closed by its end message.
inline constexpr std::uint16_t SUB_MB_QUERY_VIDEO_INFO_RESULT = 101;
inline constexpr std::uint16_t SUB_MB_QUERY_VIDEO_INFO_END = 102;
inline constexpr std::uint16_t SUB_MB_QUERY_VIDEO_DETAILS_RESULT = 103;
inline constexpr std::uint16_t SUB_MB_QUERY_VIDEO_DETAILS_END = 104;
inline constexpr std::uint16_t SUB_MB_QUERY_PLAYBACK_YZ_CODE_RESULT = 105;
inline constexpr std::uint16_t SUB_MB_QUERY_PLAYBACK_CODE_RESULT = 106;

// Widths, in characters unless said.
inline constexpr std::size_t PERSONAL_ROOM_GUID = 32;
inline constexpr std::size_t LEN_VIDEO_NUMBER = 22;
inline constexpr std::size_t LEN_GAMEOVER_DATA = 50; ///< Bytes of a round's settlement that a replay skips.

/// Asks for a page of records.
struct CMD_MB_C_QueryVideoInfo {
    std::int32_t iVideoType{}; ///< A `Define_Video::tabQueryType`.
    std::uint32_t dwUserID{};
    std::uint32_t dwPlayBack{};       ///< 0 for the player's own records, else the playback code of one.
    std::uint32_t dwPersonalRoomID{}; ///< 0 for every room.
    std::uint16_t wIndexBegin{};      ///< From 0.
    std::uint16_t wIndexEnd{};        ///< Past the last record wanted.

    static constexpr auto fields = descriptors(field("iVideoType", &CMD_MB_C_QueryVideoInfo::iVideoType),
                                               field("dwUserID", &CMD_MB_C_QueryVideoInfo::dwUserID),
                                               field("dwPlayBack", &CMD_MB_C_QueryVideoInfo::dwPlayBack),
                                               field("dwPersonalRoomID", &CMD_MB_C_QueryVideoInfo::dwPersonalRoomID),
                                               field("wIndexBegin", &CMD_MB_C_QueryVideoInfo::wIndexBegin),
                                               field("wIndexEnd", &CMD_MB_C_QueryVideoInfo::wIndexEnd));
};

/// Asks for a page of the records of one private-room game.
struct CMD_MB_C_QueryVideoInfoEX {
    std::int32_t iVideoType{};
    std::uint32_t dwUserID{};
    std::uint32_t dwPlayBack{};
    std::string szdwPersonalGUID;
    std::uint32_t dwPersonalRoomID{};
    std::uint16_t wIndexBegin{};
    std::uint16_t wIndexEnd{};

    static constexpr auto fields =
        descriptors(field("iVideoType", &CMD_MB_C_QueryVideoInfoEX::iVideoType),
                    field("dwUserID", &CMD_MB_C_QueryVideoInfoEX::dwUserID),
                    field("dwPlayBack", &CMD_MB_C_QueryVideoInfoEX::dwPlayBack),
                    field("szdwPersonalGUID", &CMD_MB_C_QueryVideoInfoEX::szdwPersonalGUID, PERSONAL_ROOM_GUID),
                    field("dwPersonalRoomID", &CMD_MB_C_QueryVideoInfoEX::dwPersonalRoomID),
                    field("wIndexBegin", &CMD_MB_C_QueryVideoInfoEX::wIndexBegin),
                    field("wIndexEnd", &CMD_MB_C_QueryVideoInfoEX::wIndexEnd));
};

struct CMD_MB_C_QueryVideoDetails {
    std::string szPersonalGUID;

    static constexpr auto fields =
        descriptors(field("szPersonalGUID", &CMD_MB_C_QueryVideoDetails::szPersonalGUID, PERSONAL_ROOM_GUID));
};

struct CMD_MB_C_QueryVideoDetailsByRoomID {
    std::uint32_t dwPersonalRoomID{};

    static constexpr auto fields =
        descriptors(field("dwPersonalRoomID", &CMD_MB_C_QueryVideoDetailsByRoomID::dwPersonalRoomID));
};

/// Asks for the playback code of a private-room game.
struct CMD_MB_C_QueryPlayBackCode_YZ {
    std::uint32_t dwUserID{};
    std::string szPersonalGUID;

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_MB_C_QueryPlayBackCode_YZ::dwUserID),
                    field("szPersonalGUID", &CMD_MB_C_QueryPlayBackCode_YZ::szPersonalGUID, PERSONAL_ROOM_GUID));
};

/// Asks for the playback code of a record of a normal room.
struct CMD_MB_C_QueryPlayBackCode {
    std::uint32_t dwUserID{};
    std::string szVideoNumber;

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_MB_C_QueryPlayBackCode::dwUserID),
                    field("szVideoNumber", &CMD_MB_C_QueryPlayBackCode::szVideoNumber, LEN_VIDEO_NUMBER));
};

/// One player's line of a record.
struct CMD_MB_S_QueryVideoInfoResult {
    std::int32_t iVideoType{};
    std::uint32_t dwUserID{};
    std::uint32_t dwPersonalRoomID{};
    std::string szNickName;
    std::string szPersonalGUID;
    std::uint32_t dwGameID{};
    std::uint16_t wFaceID{};
    std::uint32_t dwCustomID{};
    std::uint8_t cbCreateRoom{}; ///< 1 when this player created the room.
    std::int64_t dwTotalScore{}; ///< Signed, whatever its prefix says.
    SYSTEMTIME CreateDate;
    std::string szVideoNumber;
    std::uint16_t wChairID{};
    std::uint16_t wKindID{};
    std::uint8_t cbGender{};
    std::uint32_t dwPlayBackUserID{}; ///< Whose seat a playback code shows.
    std::int32_t lCellScore{};        ///< Hundredths, in 32 bits.
    std::int32_t nGameNum{};          ///< The round that the line belongs to.

    static constexpr auto fields =
        descriptors(field("iVideoType", &CMD_MB_S_QueryVideoInfoResult::iVideoType),
                    field("dwUserID", &CMD_MB_S_QueryVideoInfoResult::dwUserID),
                    field("dwPersonalRoomID", &CMD_MB_S_QueryVideoInfoResult::dwPersonalRoomID),
                    field("szNickName", &CMD_MB_S_QueryVideoInfoResult::szNickName, yl::LEN_NICKNAME),
                    field("szPersonalGUID", &CMD_MB_S_QueryVideoInfoResult::szPersonalGUID, PERSONAL_ROOM_GUID),
                    field("dwGameID", &CMD_MB_S_QueryVideoInfoResult::dwGameID),
                    field("wFaceID", &CMD_MB_S_QueryVideoInfoResult::wFaceID),
                    field("dwCustomID", &CMD_MB_S_QueryVideoInfoResult::dwCustomID),
                    field("cbCreateRoom", &CMD_MB_S_QueryVideoInfoResult::cbCreateRoom),
                    field("dwTotalScore", &CMD_MB_S_QueryVideoInfoResult::dwTotalScore),
                    field("CreateDate", &CMD_MB_S_QueryVideoInfoResult::CreateDate),
                    field("szVideoNumber", &CMD_MB_S_QueryVideoInfoResult::szVideoNumber, LEN_VIDEO_NUMBER),
                    field("wChairID", &CMD_MB_S_QueryVideoInfoResult::wChairID),
                    field("wKindID", &CMD_MB_S_QueryVideoInfoResult::wKindID),
                    field("cbGender", &CMD_MB_S_QueryVideoInfoResult::cbGender),
                    field("dwPlayBackUserID", &CMD_MB_S_QueryVideoInfoResult::dwPlayBackUserID),
                    field("lCellScore", &CMD_MB_S_QueryVideoInfoResult::lCellScore),
                    field("nGameNum", &CMD_MB_S_QueryVideoInfoResult::nGameNum));
};

/// One player's result in one round.
struct CMD_MB_S_QueryVideoDetailsResult {
    std::uint32_t dwUserID{};
    std::string szPersonalGUID;
    std::string szVideoNumber; ///< Empty after the last usable row of a page.
    std::string szNickName;
    std::uint16_t dwGamesNum{}; ///< The round, in 16 bits.
    std::uint8_t cbGameMode{};
    std::uint8_t cbLoopCount{};
    std::int64_t lScore{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_MB_S_QueryVideoDetailsResult::dwUserID),
                    field("szPersonalGUID", &CMD_MB_S_QueryVideoDetailsResult::szPersonalGUID, PERSONAL_ROOM_GUID),
                    field("szVideoNumber", &CMD_MB_S_QueryVideoDetailsResult::szVideoNumber, LEN_VIDEO_NUMBER),
                    field("szNickName", &CMD_MB_S_QueryVideoDetailsResult::szNickName, yl::LEN_NICKNAME),
                    field("dwGamesNum", &CMD_MB_S_QueryVideoDetailsResult::dwGamesNum),
                    field("cbGameMode", &CMD_MB_S_QueryVideoDetailsResult::cbGameMode),
                    field("cbLoopCount", &CMD_MB_S_QueryVideoDetailsResult::cbLoopCount),
                    field("lScore", &CMD_MB_S_QueryVideoDetailsResult::lScore));
};

/// A page of record lines: `CMD_MB_S_QueryListCount` and its rows.
struct CMD_MB_S_QueryVideoInfoList {
    std::uint16_t wListCount{};
    std::vector<CMD_MB_S_QueryVideoInfoResult> VideoInfo;

    static constexpr auto fields = descriptors(
        field("wListCount", &CMD_MB_S_QueryVideoInfoList::wListCount),
        countedField("VideoInfo", &CMD_MB_S_QueryVideoInfoList::VideoInfo, &CMD_MB_S_QueryVideoInfoList::wListCount));
};

/// A page of round results: `CMD_MB_S_QueryListCount` and its rows.
struct CMD_MB_S_QueryVideoDetailsList {
    std::uint16_t wListCount{};
    std::vector<CMD_MB_S_QueryVideoDetailsResult> VideoDetails;

    static constexpr auto fields =
        descriptors(field("wListCount", &CMD_MB_S_QueryVideoDetailsList::wListCount),
                    countedField("VideoDetails", &CMD_MB_S_QueryVideoDetailsList::VideoDetails,
                                 &CMD_MB_S_QueryVideoDetailsList::wListCount));
};

struct CMD_MB_S_QueryPlayBackCode_YZ_Result {
    std::uint32_t dwUserID{};
    std::string szPersonalGUID;
    std::uint32_t dwPlayBackCode{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_MB_S_QueryPlayBackCode_YZ_Result::dwUserID),
                    field("szPersonalGUID", &CMD_MB_S_QueryPlayBackCode_YZ_Result::szPersonalGUID, PERSONAL_ROOM_GUID),
                    field("dwPlayBackCode", &CMD_MB_S_QueryPlayBackCode_YZ_Result::dwPlayBackCode));
};

struct CMD_MB_S_QueryPlayBackCode_Result {
    std::uint32_t dwUserID{};
    std::string szVideoNumber;
    std::uint32_t dwPlayBackCode{};

    static constexpr auto fields =
        descriptors(field("dwUserID", &CMD_MB_S_QueryPlayBackCode_Result::dwUserID),
                    field("szVideoNumber", &CMD_MB_S_QueryPlayBackCode_Result::szVideoNumber, LEN_VIDEO_NUMBER),
                    field("dwPlayBackCode", &CMD_MB_S_QueryPlayBackCode_Result::dwPlayBackCode));
};

} // namespace CMD_Video

/// The query types, screen tags and playback errors of replays.
namespace Define_Video {

/// Which records a list asks for.
enum tabQueryType : std::int32_t {
    QUERY_PRIVATE_VIDEO = 0,
    QUERY_NORMAL_VIDEO = 1, ///< Grouped by video number; the others by private room.
    QUERY_PRIVATE_SCORE_VIDEO = 2,
    QUERY_PRIVATE_GOLD_VIDEO = 3,
};

/// Tags of the replay screens.
enum tabLayTag : int {
    LAYER_BEGIN = 4000,
    LAYER_VIDEOCONTROL = 4001,
    LAYER_VIDEOLIST = 4002,
    LAYER_VIDEOINFO = 4003,
    LAYER_END = 4004,
};

/// Why a playback stopped. The code is shown after the text, with no blank between.
enum tabErrorCode : int {
    CODE_NO_DEFINE = 5001,          ///< The game's replay reported an error with no text.
    CODE_REPLAYLOADER_ERROR = 5002, ///< The game has no replay.
    CODE_CACHE_ERROR = 5003,        ///< A step back found no cached step.
    CODE_VIEW_ERROR = 5004,         ///< The replay has no game view.
    CODE_RES_MISSING = 5005,        ///< A round's record file cannot be read.
};

} // namespace Define_Video
} // namespace zandrel
