/*
 * Sends the replay queries over the session and turns the replies into rows and reports for the
 * owner. Each request stores its arguments and an operation code, then onConnectCompeleted picks
 * the sender that builds the packet from those fields. Replies enter through onSocketEvent: list
 * and detail rows go to the owner one by one, while ends, codes and failures go through tell.
 * Playback codes are counted when asked for, so that a reply without a request is dropped.
 */
#include "table/VideoFrame.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Log.h"
#include "protocol/Codec.h"

#include <ctime>
#include <limits>

namespace zandrel {
namespace {

constexpr const char* listFailure = "Failed to send and load video list!";
constexpr const char* detailFailure = "Sending video details query failed!";
constexpr const char* codeFailure = "Send playback code query failed!";

/// What a request for a playback code hears when its answer cannot be read.
VideoOutcome unreadableCode() {
    log::warn("a playback code of the wrong size");
    return VideoReport::PlaybackCodeUnreadable{};
}

template <WireRecord Record>
OutPutStream videoRequest(std::uint16_t sub, const Record& record) {
    OutPutStream packet(MDM_MB_VIDEO_PLAY_BACK_INFO, sub, wireSize<Record>);
    write_netdata(packet, record);
    return packet;
}

std::uint32_t ownUserId() {
    return loginState().tabAccountInfo.dwUserID;
}

/// How many records of `T` the rest of the body can hold, of the `count` it claims.
template <WireRecord T>
std::size_t boundedCount(const InputStream& body, std::size_t count) {
    // The division drops a partial record: if the packet claims 500 and holds three and a half, 3
    // are read.
    return std::min(count, body.remaining() / wireSize<T>);
}

} // namespace

// Reads the date as local time and gives 0 for one outside the ranges. The day is checked against
// 31 only, so 31 April passes and mktime carries it over to 1 May.
std::int64_t localTimestamp(const SYSTEMTIME& date) {
    if (date.wYear < 1970 || date.wMonth < 1 || date.wMonth > 12 || date.wDay < 1 || date.wDay > 31 ||
        date.wHour > 23 || date.wMinute > 59 || date.wSecond > 60) {
        return 0;
    }
    std::tm moment{};
    // std::tm counts years from 1900 and months from 0, so March 2024 becomes 124 and 2.
    moment.tm_year = date.wYear - 1900;
    moment.tm_mon = date.wMonth - 1;
    moment.tm_mday = date.wDay;
    moment.tm_hour = date.wHour;
    moment.tm_min = date.wMinute;
    moment.tm_sec = date.wSecond;
    // A negative value lets mktime work out whether daylight saving applied on that date.
    moment.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&moment);
    return seconds == static_cast<std::time_t>(-1) ? 0 : static_cast<std::int64_t>(seconds);
}

// The arguments wait in fields because the senders take none. The next request overwrites them,
// and the room id field is shared with the other list request and the details query by room.
void VideoFrame::onLoadVideoList(std::uint16_t begin, std::uint16_t end, std::uint32_t playbackCode,
                                 std::int32_t queryType, std::uint32_t roomId) {
    _nStartIdx = begin;
    _nEndIdx = end;
    _dwPlayback = playbackCode;
    _nQueryType = queryType;
    _dwRoomID = roomId;
    _oprateCode = OP_LOADVIDEOLIST;
    onConnectCompeleted();
}

void VideoFrame::onLoadVideoListEX(std::uint16_t begin, std::uint16_t end, std::uint32_t playbackCode,
                                   std::int32_t queryType, std::uint32_t roomId, std::string guid) {
    _nStartIdx = begin;
    _nEndIdx = end;
    _dwPlayback = playbackCode;
    _nQueryType = queryType;
    _dwRoomID = roomId;
    _szGUID = std::move(guid);
    _oprateCode = OP_LOADVIDEOLISTEX;
    onConnectCompeleted();
}

void VideoFrame::onQueryVideoDetail(std::string guid) {
    // The same field serves the request for a YZ playback code; the extended list keeps its guid
    // in another.
    _szVideoGUID = std::move(guid);
    _oprateCode = OP_GETVIDEODETAIL;
    onConnectCompeleted();
}

void VideoFrame::onQueryVideoDetailByRoomID(std::uint32_t roomId) {
    _dwRoomID = roomId;
    _oprateCode = OP_GETVIDEODETAILBYROOMID;
    onConnectCompeleted();
}

void VideoFrame::onRequestPlayBackCode_YZ(std::string guid) {
    _szVideoGUID = std::move(guid);
    _oprateCode = OP_QUERYPLAYBACKCODE_YZ;
    onConnectCompeleted();
}

void VideoFrame::onRequestPlayBackCode(std::string videoNumber) {
    _szVideoNumber = std::move(videoNumber);
    _oprateCode = OP_QUERYPLAYBACKCODE;
    onConnectCompeleted();
}

// The operation code is not cleared after sending, so a further call repeats the last request with
// the fields as they then stand. An unknown code sends nothing.
void VideoFrame::onConnectCompeleted() {
    switch (_oprateCode) {
    case OP_LOADVIDEOLIST: return sendLoadVideoList();
    case OP_GETVIDEODETAIL: return sendGetVideoDetail();
    case OP_QUERYPLAYBACKCODE_YZ: return sendQueryPlayBackCode_YZ();
    case OP_QUERYPLAYBACKCODE: return sendQueryPlayBackCode();
    case OP_GETVIDEODETAILBYROOMID: return sendGetVideoDetailByRoomID();
    case OP_LOADVIDEOLISTEX: return sendLoadVideoListEX();
    default: return;
    }
}

void VideoFrame::sendLoadVideoList() {
    send(videoRequest(SUB_MB_QUERY_VIDEO_INFO,
                      CMD_MB_C_QueryVideoInfo{_nQueryType, ownUserId(), _dwPlayback, _dwRoomID, _nStartIdx, _nEndIdx}),
         listFailure);
}

void VideoFrame::sendLoadVideoListEX() {
    send(videoRequest(SUB_MB_QUERY_VIDEO_INFOEX, CMD_MB_C_QueryVideoInfoEX{_nQueryType, ownUserId(), _dwPlayback,
                                                                           _szGUID, _dwRoomID, _nStartIdx, _nEndIdx}),
         listFailure);
}

void VideoFrame::sendGetVideoDetail() {
    send(videoRequest(SUB_MB_QUERY_VIDEO_DETAILS, CMD_MB_C_QueryVideoDetails{_szVideoGUID}), detailFailure);
}

void VideoFrame::sendGetVideoDetailByRoomID() {
    send(videoRequest(SUB_MB_QUERY_VIDEO_DETAILS_BY_ROOMID, CMD_MB_C_QueryVideoDetailsByRoomID{_dwRoomID}),
         detailFailure);
}

void VideoFrame::sendQueryPlayBackCode_YZ() {
    // Counted only once the send has succeeded, as a failed one will bring no reply. The limit
    // keeps the counter from wrapping round to 0, which would make every awaited reply look
    // unasked.
    if (send(videoRequest(SUB_MB_QUERY_PLAYBACK_CODE_YZ, CMD_MB_C_QueryPlayBackCode_YZ{ownUserId(), _szVideoGUID}),
             codeFailure) &&
        askedCodesYZ_ < std::numeric_limits<std::uint32_t>::max()) {
        ++askedCodesYZ_;
    }
}

void VideoFrame::sendQueryPlayBackCode() {
    if (send(videoRequest(SUB_MB_QUERY_PLAYBACK_CODE, CMD_MB_C_QueryPlayBackCode{ownUserId(), _szVideoNumber}),
             codeFailure) &&
        askedCodes_ < std::numeric_limits<std::uint32_t>::max()) {
        ++askedCodes_;
    }
}

bool VideoFrame::send(const OutPutStream& packet, const char* failure) {
    if (sendSocketData(packet)) {
        return true;
    }
    // The owner hears of the failure before the caller gets false, so callers need not report it
    // again.
    tell(SessionFailed{failure});
    return false;
}

// Uses up one outstanding request per reply. After one request and two replies, the first takes
// the count from 1 to 0 and passes, and the second is logged and refused.
bool VideoFrame::answers(std::uint32_t& asked) {
    if (asked == 0) {
        log::warn("a playback code that no request asked for");
        return false;
    }
    --asked;
    return true;
}

bool VideoFrame::tell(const VideoOutcome& outcome) {
    if (!owner_ || isDie()) {
        // With nobody to tell, the packet counts as dealt with.
        return true;
    }
    return owner_->onVideoReport(outcome);
}

// False means the packet was not for this session's replay queries. Only the end of a list passes
// on the owner's own answer; the other known replies count as handled whatever the owner says.
bool VideoFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    if (main != MDM_MB_VIDEO_PLAY_BACK_INFO) {
        return false;
    }
    switch (sub) {
    case SUB_MB_QUERY_VIDEO_INFO_RESULT: readRows(body); return true;
    case SUB_MB_QUERY_VIDEO_INFO_END: return tell(VideoReport::ListEnd{});
    case SUB_MB_QUERY_VIDEO_DETAILS_RESULT: readDetails(body); return true;
    case SUB_MB_QUERY_VIDEO_DETAILS_END: tell(VideoReport::DetailsEnd{}); return true;
    case SUB_MB_QUERY_PLAYBACK_YZ_CODE_RESULT:
        // The body is read before the count is checked, so even an unasked reply is consumed. An
        // unreadable reply still uses up its request, and the owner is told so instead of being
        // left waiting.
        if (const auto code = readExactly<CMD_MB_S_QueryPlayBackCode_YZ_Result>(body); answers(askedCodesYZ_)) {
            tell(code ? VideoOutcome(VideoReport::PlaybackCodeYZ{*code}) : unreadableCode());
        }
        return true;
    case SUB_MB_QUERY_PLAYBACK_CODE_RESULT:
        if (const auto code = readExactly<CMD_MB_S_QueryPlayBackCode_Result>(body); answers(askedCodes_)) {
            tell(code ? VideoOutcome(VideoReport::PlaybackCode{*code}) : unreadableCode());
        }
        return true;
    default: return false;
    }
}

void VideoFrame::readRows(InputStream& body) {
    const auto count = body.readword();
    if (!count) {
        return;
    }
    for (std::size_t i = 0, n = boundedCount<CMD_MB_S_QueryVideoInfoResult>(body, *count); i < n; ++i) {
        VideoInfoRow row;
        static_cast<CMD_MB_S_QueryVideoInfoResult&>(row) = read_netdata<CMD_MB_S_QueryVideoInfoResult>(body);
        row.lCreateTimestamp = localTimestamp(row.CreateDate);
        // Checked again for every row, since the owner's code runs between rows.
        if (owner_ && !isDie()) {
            owner_->addVideoInfoToList(row);
        }
    }
}

void VideoFrame::readDetails(InputStream& body) {
    const auto count = body.readword();
    if (!count || !owner_ || isDie()) {
        return;
    }
    std::optional<std::string> lastGuid;
    for (std::size_t i = 0, n = boundedCount<CMD_MB_S_QueryVideoDetailsResult>(body, *count); i < n; ++i) {
        const auto row = read_netdata<CMD_MB_S_QueryVideoDetailsResult>(body);
        // A row without a video number ends the batch, and whatever follows it is ignored.
        if (row.szVideoNumber.empty()) {
            break;
        }
        owner_->addVideoDetail(row);
        lastGuid = row.szPersonalGUID;
    }
    if (lastGuid) {
        // Sorting waits until the whole batch is in, and goes by the guid of the last row handed
        // over. If the first row already has no number, nothing is sorted.
        owner_->sortVideoRounds(*lastGuid);
    }
}

} // namespace zandrel
