#pragma once

#include "net/ReportingSession.h"
#include "protocol/CMD_Video.h"

#include <variant>

namespace zandrel {

/// A list row as the replay manager keeps it: the line and the moment it was made.
struct VideoInfoRow : CMD_MB_S_QueryVideoInfoResult {
    /// `CreateDate` as seconds since the epoch, read as local time; 0 when it is no date.
    std::int64_t lCreateTimestamp = 0;
};

/// The seconds since the epoch of a record's date, read as local time; 0 when it is no date.
[[nodiscard]] std::int64_t localTimestamp(const SYSTEMTIME& date);

/// What the replay session tells its owner.
namespace VideoReport {
/// A record list is complete in the owner's page.
struct ListEnd {
    static constexpr int code = SUB_MB_QUERY_VIDEO_INFO_END;
};
/// The round details are complete in the owner's cache.
struct DetailsEnd {
    static constexpr int code = SUB_MB_QUERY_VIDEO_DETAILS_END;
};
struct PlaybackCodeYZ {
    static constexpr int code = SUB_MB_QUERY_PLAYBACK_YZ_CODE_RESULT;
    CMD_MB_S_QueryPlayBackCode_YZ_Result result;
};
struct PlaybackCode {
    static constexpr int code = SUB_MB_QUERY_PLAYBACK_CODE_RESULT;
    CMD_MB_S_QueryPlayBackCode_Result result;
};
/// The answer to a request for a playback code, of either kind, could not be read.
struct PlaybackCodeUnreadable {
    static constexpr int code = SUB_MB_QUERY_PLAYBACK_CODE_RESULT;
};
} // namespace VideoReport

/// `SessionFailed`: a request could not be sent. `SessionClosed`: the login connection closed.
using VideoOutcome =
    std::variant<SessionClosed, SessionFailed, VideoReport::ListEnd, VideoReport::DetailsEnd,
                 VideoReport::PlaybackCodeYZ, VideoReport::PlaybackCode, VideoReport::PlaybackCodeUnreadable>;

/// The replay manager's half of the session: where the rows go and who hears the reports.
class VideoFrameOwner {
public:
    virtual void addVideoInfoToList(const VideoInfoRow& row) = 0;
    virtual void addVideoDetail(const CMD_MB_S_QueryVideoDetailsResult& row) = 0;
    /// After the rows of a detail packet: the rounds of that game in order, highest first.
    virtual void sortVideoRounds(const std::string& guid) = 0;
    /// Whether the report was dealt with; a list end that is not lets the packet go on to older sessions.
    virtual bool onVideoReport(const VideoOutcome& outcome) = 0;

protected:
    ~VideoFrameOwner() = default;
};

/// The session on the login connection that asks for record lists, round details and playback codes, and decodes the
/// answers. Requests go at once, without waiting for the connection; they never carry the session credential.
class VideoFrame : public ReportingSession<VideoOutcome> {
public:
    enum OperateCode : int {
        OP_LOADVIDEOLIST = SUB_MB_QUERY_VIDEO_INFO,
        OP_GETVIDEODETAIL = SUB_MB_QUERY_VIDEO_DETAILS,
        OP_QUERYPLAYBACKCODE_YZ = SUB_MB_QUERY_PLAYBACK_CODE_YZ,
        OP_QUERYPLAYBACKCODE = SUB_MB_QUERY_PLAYBACK_CODE,
        OP_GETVIDEODETAILBYROOMID = SUB_MB_QUERY_VIDEO_DETAILS_BY_ROOMID,
        OP_LOADVIDEOLISTEX = SUB_MB_QUERY_VIDEO_INFOEX,
    };

    using ReportingSession::ReportingSession;

    /// The owner must outlive the session, or unset itself first.
    void setOwner(VideoFrameOwner* owner) { owner_ = owner; }

    void onLoadVideoList(std::uint16_t begin, std::uint16_t end, std::uint32_t playbackCode, std::int32_t queryType,
                         std::uint32_t roomId);
    void onLoadVideoListEX(std::uint16_t begin, std::uint16_t end, std::uint32_t playbackCode, std::int32_t queryType,
                           std::uint32_t roomId, std::string guid);
    void onQueryVideoDetail(std::string guid);
    void onQueryVideoDetailByRoomID(std::uint32_t roomId);
    void onRequestPlayBackCode_YZ(std::string guid);
    void onRequestPlayBackCode(std::string videoNumber);

    /// Sends the request of the latest operation.
    void onConnectCompeleted() override;
    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;

    void sendLoadVideoList();
    void sendLoadVideoListEX();
    void sendGetVideoDetail();
    void sendGetVideoDetailByRoomID();
    void sendQueryPlayBackCode_YZ();
    void sendQueryPlayBackCode();

    [[nodiscard]] int operateCode() const { return _oprateCode; }

    /// A screen may set it and call `sendGetVideoDetail` itself.
    std::string _szVideoGUID;

private:
    /// Whether the packet was taken, to go now or after the next reconnect.
    bool send(const OutPutStream& packet, const char* failure);
    bool tell(const VideoOutcome& outcome);
    /// A code reply is shown only in answer to a request of its kind: the share offer it opens would otherwise pop
    /// up over whatever the player is doing.
    static bool answers(std::uint32_t& asked);
    void readRows(InputStream& body);
    void readDetails(InputStream& body);

    VideoFrameOwner* owner_ = nullptr;
    int _oprateCode = 0;
    std::uint16_t _nStartIdx = 0;
    std::uint16_t _nEndIdx = 0;
    std::uint32_t _dwPlayback = 0;
    std::int32_t _nQueryType = 0;
    std::uint32_t _dwRoomID = 0;
    std::string _szGUID;
    std::string _szVideoNumber;
    /// Code requests sent and not yet answered, of each kind.
    std::uint32_t askedCodesYZ_ = 0;
    std::uint32_t askedCodes_ = 0;
};

} // namespace zandrel
