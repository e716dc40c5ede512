#pragma once

#include "foundation/ResourceNames.h"
#include "table/GameVideo.h"
#include "ui/PopupLayer.h"
#include "ui/popups/VideoMarkDetailLayer.h"

namespace zandrel {

class Label;
class ListView;
class TextInput;
class Widget;

namespace yl::csbName {
inline constexpr const char* VideoMarkListLayer = "video/VideoMarkListLayer.csb";
inline constexpr const char* VideoMarkDetailLayer = "video/VideoMarkDetailLayer_6.csb";
inline constexpr const char* VideoCodeEditLayer = "video/VideoCodeEditLayer.csb";
inline constexpr const char* VideoRecordNode = "video/VideoRecordNode.csb";
inline constexpr const char* VideoRecordNodeNormal = "video/VideoRecordNode_normal.csb";
} // namespace yl::csbName

/// A game of an ordinary gold room, as the web's battle list gives it.
struct NormalBattleEntry {
    std::string gameName;
    std::string playTime;
    std::int64_t markScore = 0;
    int PlayerCount = 0;
};

/// The player's records: private rooms over the login connection, one row a room and the newest first; gold rooms
/// and ordinary tables from the web.
class VideoMarkListLayer final : public PopupLayer, public VideoView {
public:
    enum Tag {
        BTN_CLOSE = 100,
        TAG_MASK,
        BTN_SEARCH,
        BTN_LAST_PAGE = 104,
        BTN_NEXT_PAGE,
        BTN_CREATE_ROOM,
        BTN_SCORE = 109,
        BTN_GOLD,
        BTN_NORMAL
    };

    VideoMarkListLayer(Node* scene, int level);

    std::optional<bool> onRefreshList() override;
    void onQueryLastPageVideo();
    void onQueryNextPageVideo();
    /// 1 for the gold rooms, 2 for the ordinary tables.
    void onRequestRecord(int type);
    void selectTab(Tag tab);
    void onCreateRoom();

    [[nodiscard]] const std::vector<GameVideo::Group>& scoreRows() const { return scoreRows_; }
    [[nodiscard]] const std::vector<GoldBattleEntry>& goldList() const { return goldList_; }
    [[nodiscard]] const std::vector<NormalBattleEntry>& normalList() const { return normalList_; }

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onTransitionOutFinish() override;

    void showPage(const std::vector<GameVideo::Group>& groups);
    void redrawScore();
    void redrawGold();
    void redrawNormal();
    void openDetail(VideoMarkDetailParam param, bool click);
    void openCodeEntry();

    int queryType_ = Define_Video::QUERY_PRIVATE_SCORE_VIDEO;
    Tag currentTab_ = BTN_SCORE;
    std::vector<GameVideo::Group> scoreRows_;
    std::vector<GoldBattleEntry> goldList_;
    std::vector<NormalBattleEntry> normalList_;
    std::map<Tag, Widget*> tabs_;
    std::map<Tag, Node*> contents_;
    ListView* scoreList_ = nullptr;
    ListView* goldView_ = nullptr;
    ListView* normalView_ = nullptr;
    Node* noRecords_ = nullptr;
};

/// The rounds of one recorded room: a column for each player with the total and the winner's flag, and a row for
/// each round with its scores and a replay button.
class VideoMarkDetailLayer final : public PopupLayer, public VideoView {
public:
    enum Tag {
        BTN_CLOSE = 100,
        TAG_MASK,
        BTN_SEARCH,
        BTN_DETAIL,
        BTN_REPLAY,
        BTN_SHARE,
        QUERY_VIDEO_LIST,
        QUERY_VIDEO_DETAIL,
        FROM_MARKLIST,
        FROM_PRIVATE,
        FROM_BACKCODE,
        FROM_GOLDLIST,
        QUERY_VIDEO_USERINFO
    };
    static constexpr std::size_t MAX_COLUMNS = 6;

    VideoMarkDetailLayer(Node* scene, VideoMarkDetailParam param, int level);

    std::optional<bool> onRefreshList() override;
    void initVideoDetail();

    [[nodiscard]] int queryType() const { return m_nQueryType; }
    [[nodiscard]] const std::string& guid() const { return szPersonalGUID; }
    /// The column that carries the winner's flag, from 0.
    [[nodiscard]] std::optional<std::size_t> winner() const { return winner_; }

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onTransitionOutFinish() override;

    void notFound();
    void drawDetail();
    void drawGold();
    void replay(const std::string& videoNumber, int goldRound);
    void showResult(const std::string& videoNumber);

    VideoMarkDetailParam param_;
    int m_nFrom;
    int m_nQueryType = 0;
    std::string szPersonalGUID;
    int m_nVideoType = Define_Video::QUERY_NORMAL_VIDEO;
    std::uint32_t m_dwRoomID = 0;
    std::uint32_t m_dwRoomerUid = 0;
    int m_nKindID = 0;
    std::uint32_t m_dwPlayBackUserID = 0;
    std::vector<CMD_MB_S_QueryVideoInfoResult> m_tabItemList;
    GameVideo::DetailInfo m_tabListDetail;
    std::vector<GoldBattleRound> m_tabGoldListDetail;
    std::unique_ptr<VideoReplayModel> m_replayScript;
    int m_nCurPageIdx = GameVideo::DEFAULT_PAGE;
    std::optional<std::size_t> winner_;
    Widget* root_ = nullptr;
};

/// Where a player enters the six-digit playback code that a friend shared, to open that record.
class VideoCodeEditLayer final : public PopupLayer {
public:
    enum Tag { BTN_CLOSE = 100, TAG_MASK, BTN_SEARCH };

    VideoCodeEditLayer(Node* scene, std::string code, int level);

    /// Opens the record of a six-digit code and closes; anything else does nothing.
    void onSearch();

private:
    void ctor() override;

    TextInput* edit_ = nullptr;
    Widget* search_ = nullptr;
};

} // namespace zandrel
