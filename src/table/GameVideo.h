#pragma once

#include "account/UserParts.h"
#include "engine/core/Singleton.h"
#include "foundation/GameEntry.h"
#include "table/VideoFrame.h"
#include "table/VideoReplayModel.h"

#include <map>
#include <memory>

namespace zandrel {

class Node;
class Session;
class VideoTable;

/// A screen that asks the replay manager and hears when the answer is in its caches.
class VideoView {
public:
    /// True when the answer was dealt with, false when a follow-up request went out; nothing counts as false.
    virtual std::optional<bool> onRefreshList() = 0;

protected:
    ~VideoView() = default;
};

/// What the replay manager needs of the lobby scene it is bound to.
class VideoScene {
public:
    virtual void showPopWait() = 0;
    virtual void dismissPopWait() = 0;
    [[nodiscard]] virtual const GameEntry* getGameInfo(int kindId) const = 0;
    /// The game's stored resource version; nothing when it is unknown.
    [[nodiscard]] virtual std::optional<std::int64_t> storedResVersion(int kindId) const = 0;
    /// False when the scene refuses; otherwise `done` hears whether the game is now current.
    virtual bool updateGameForReplay(int kindId, std::function<void(bool updated)> done) = 0;
    virtual void updateEnterGameInfo(const GameEntry& game) = 0;
    /// The table on which a replay seats its recorded players: the game session, made without a connection when
    /// there is none.
    virtual VideoTable* replayTable() = 0;
    /// Shows the game view of a replay.
    virtual void showVideoGame() = 0;
    /// A confirm-and-cancel dialog; `confirmed` runs on confirm only.
    virtual void showQueryDialog(const std::string& text, std::function<void()> confirmed) = 0;
    /// Offers the share targets of the chooser `targets`; `chosen` gets the one the player picks.
    virtual void offerShareTargets(int targets, std::function<void(int target)> chosen) = 0;

protected:
    ~VideoScene() = default;
};

/// The table of the game session on which a replay seats its recorded players. It has no connection.
class VideoTable {
public:
    /// Replaces the users with `players`, keyed by user id, on table 1 with as many chairs as players. The own chair
    /// becomes `ownChair` when there is one, and stays otherwise.
    virtual void seatRecordedPlayers(const std::map<std::uint32_t, CMD_MB_S_QueryVideoInfoResult>& players,
                                     std::optional<std::uint16_t> ownChair) = 0;
    /// No users, no own chair and no chairs.
    virtual void clearRecordedPlayers() = 0;

protected:
    ~VideoTable() = default;
};

/// The replay manager: the record pages and round details that the login server sends, the round record files, and
/// the playback queue that the controls step through.
class GameVideo final : public Singleton<GameVideo>, private VideoFrameOwner {
public:
    static constexpr int DEFAULT_PAGE = 2;
    static constexpr int PAGE_SIZE = 10;
    static constexpr int DOWNLOAD_RETRIES = 3;
    /// A round's file is refused, when downloaded or read, above this size or with more messages than this; a hand
    /// of six players holds a few hundred.
    static constexpr std::int64_t MAX_FILE_BYTES = 256 * 1024;
    static constexpr std::size_t MAX_ROUND_MESSAGES = 4096;
    /// Each try at a round's file may take this long in all, on top of the time-out of a stalled one.
    static constexpr double DOWNLOAD_SECONDS = 60;

    /// One player's result in one round, and who played it.
    struct RoundInfo {
        int nRound = 0;
        std::string szVideoNumber;
        std::string szPersonalGUID;
        std::map<std::uint32_t, CMD_MB_S_QueryVideoDetailsResult> list;
    };
    struct TotalInfo {
        std::int64_t lRoundTotalScore = 0;
        std::string szNickName;
    };
    /// The rounds of one private-room game.
    struct DetailInfo {
        std::map<int, RoundInfo> tabRoundInfo;
        /// The column order: user ids as each first appeared.
        std::vector<std::uint32_t> tabArrangeRule;
        std::map<std::uint32_t, TotalInfo> tabTotalInfo;
        /// Highest round first.
        std::vector<RoundInfo> tabVecRoundInfo;
    };
    using Group = std::vector<VideoInfoRow>;

    /// One round of a record to play.
    struct RecInfo {
        std::string szVideoNumber;
        int nRound = 1;
    };
    /// What the caller knows of the record's game.
    struct GameInfo {
        int nKindID = 0;
        bool bPrivateGame = false;
        std::uint32_t dwPersonalRoomID = 0;
        std::uint32_t dwMainChairUserID = 0;
        std::uint32_t dwTableOwnerUserID = 0;
    };
    /// What the cursor points at: a message, or the end of the queue.
    struct EndOfQueue {};
    using Cursor = std::variant<VideoMessage, EndOfQueue>;
    using RoundCallback = std::function<void(std::optional<std::string> videoNumber, bool isPrivate,
                                             std::optional<std::vector<VideoMessage>> messages)>;

    /// Makes the folder of the record files. Works on the login's part of the user record, which the application's one
    /// instance takes from the record.
    GameVideo() : GameVideo(loginState()) {}
    explicit GameVideo(LoginState& login);
    ~GameVideo();

    // Binding

    /// Creates the replay session on the login connection, which lives as long as `scene`.
    void initFrame(Node& scene);
    /// `scene` should be a `VideoScene` and `gameFrame` a `VideoTable`.
    void onEnterPlaza(Node& scene, std::weak_ptr<Session> gameFrame);
    void onExitPlaza();
    /// The game session on which a replay seats its recorded players: every new one is handed over.
    void onResetGameFrame(std::weak_ptr<Session> gameFrame) { gameFrame_ = std::move(gameFrame); }
    /// Empties the queue and every cache, and goes back to the first page of the default type.
    void reSet();
    [[nodiscard]] VideoFrame* getNetFrame() const { return videoFrame_.get(); }
    /// The screen that hears `onRefreshList`; null unbinds.
    void setViewFrame(Node* view);
    [[nodiscard]] Node* getViewFrame() const { return view_.get(); }
    void showPopWait();
    void dismissPopWait();
    /// A text of the session: a 2 s toast, or the log alone with `notShow` or no view bound.
    void popMessage(const std::string& text, bool notShow = false);

    // Lists and details

    void changeQueryType(int type);
    [[nodiscard]] int queryType() const { return m_nQueryType; }
    void queryPageVideoInfo(std::uint32_t playbackCode, int queryType, std::optional<std::uint32_t> roomId = {});
    void queryPageVideoInfoEX(std::uint32_t playbackCode, int queryType, std::optional<std::string> guid = {});
    void addVideoInfoToList(const VideoInfoRow& row) override;
    /// The page's groups, newest first; the current page when none is given.
    const std::vector<Group>& getVideoListInfo(std::optional<int> page = {});
    /// The game's rounds, or an empty entry.
    [[nodiscard]] DetailInfo getVideoDetailInfo(const std::optional<std::string>& guid) const;
    /// Handles one reply of the session; the answer is whether the packet is done with.
    bool onVideoReport(const VideoOutcome& outcome) override;

    int m_nPageIndex = DEFAULT_PAGE;
    std::map<int, std::map<std::string, Group>> m_tabVideoList;
    std::map<int, std::vector<Group>> m_tabVecVideoList;
    std::map<std::string, DetailInfo> m_tabVideoDetail;

    // Files and playback

    /// The folder of the record files, ending in "/".
    [[nodiscard]] const std::string& videoFilePath() const { return m_szVideoFilePath; }
    /// The replay script of `GlobalUserItem.nCurGameKind`, with its game-list entry.
    [[nodiscard]] std::pair<std::unique_ptr<VideoReplayModel>, const GameEntry*> getReplayScriptFile() const;
    void getVideoNetMessage(std::optional<std::string> videoNumber, bool isPrivate, RoundCallback callback);
    void downloadRecordFileList(const std::vector<RecInfo>& vecRecInfo,
                                const std::vector<CMD_MB_S_QueryVideoInfoResult>& userList, const GameInfo& gameInfo);
    /// Takes its arguments by value: the reset it starts with may free the rows they came from.
    void readVideoFileList(std::vector<RecInfo> vecRecInfo, std::vector<CMD_MB_S_QueryVideoInfoResult> userList,
                           GameInfo gameInfo);
    void addVideoNetMessage(const std::optional<std::string>& videoNumber, std::vector<VideoMessage> messages);
    /// The players by user id; a later record of the same user replaces an earlier one. The table that seats them
    /// gives them no money.
    static std::map<std::uint32_t, CMD_MB_S_QueryVideoInfoResult>
    getPlayer(const std::vector<CMD_MB_S_QueryVideoInfoResult>& userList);
    /// Marks the game as a replay seen by that user, which has no room to reconnect to.
    void enterGame(Node& gameLayer, std::uint32_t viewedUserId);
    /// Ends a playback when its game view closes.
    void exitGame();
    [[nodiscard]] const GameInfo& gameInfo() const { return gameInfo_; }

    [[nodiscard]] Cursor getVideoMessage() const;
    void forwardMessageIdx(int step = 1);
    void backwardMessageIdx(int step = 1);
    [[nodiscard]] int leftVideoMessageCount() const { return m_nMessageCount - m_nMessageIdx; }
    /// From 1.
    [[nodiscard]] int messageIdx() const { return m_nMessageIdx; }
    [[nodiscard]] int messageCount() const { return m_nMessageCount; }

    /// What a replay script keeps for a step back, by queue position from 1.
    std::map<int, std::shared_ptr<const VideoRecord>> m_tabStepVideoMessage;

private:
    struct Download;

    void addVideoDetail(const CMD_MB_S_QueryVideoDetailsResult& row) override;
    void sortVideoRounds(const std::string& guid) override;
    bool onVideoLoginServerMessage(const VideoOutcome& outcome);
    void offerShare(std::uint32_t code);
    [[nodiscard]] VideoScene* scene() const;
    [[nodiscard]] std::string videoFile(const std::string& videoNumber) const;
    [[nodiscard]] std::string videoAddress(const std::string& videoNumber) const;
    /// Reads one round file through the script; nothing after the toast when it cannot be read.
    std::optional<std::vector<VideoMessage>> readVideoFile(VideoReplayModel& script, const std::string& videoNumber,
                                                           int round, bool isPrivate) const;
    void downloadNext(std::shared_ptr<Download> download);
    void checkVersionAndRead(std::shared_ptr<Download> download);
    void failLoading();

    /// The current game kind and the replay's flags: `bVideo`, the viewed player, the reconnection.
    LoginState& login_;
    std::shared_ptr<VideoFrame> videoFrame_;
    Weak<Node> sceneNode_;
    std::weak_ptr<Session> gameFrame_;
    Weak<Node> view_;
    std::string m_szVideoFilePath;
    int m_nQueryType = Define_Video::QUERY_PRIVATE_SCORE_VIDEO;
    std::map<std::string, std::vector<VideoMessage>> m_tabVideoInfo;
    std::vector<VideoMessage> m_tabVideoMessageQueue;
    int m_nMessageIdx = 1;
    int m_nMessageCount = 0;
    GameInfo gameInfo_;
    /// Ends with the manager, so that a late download does not call into a new one.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

/// Whether a server's video number may name a file and go into an address: letters, digits, "-" and "_".
[[nodiscard]] bool isSafeVideoNumber(std::string_view videoNumber);

} // namespace zandrel
