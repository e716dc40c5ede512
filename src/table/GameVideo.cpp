/*
 * Lists recorded games, downloads their round files and turns them into one message queue that a
 * replay steps through. Rows from the server are grouped by page and by record, while a chosen
 * record passes through downloadRecordFileList, downloadNext, checkVersionAndRead and
 * readVideoFileList, each step starting the next. The login state is shared with the rest of the
 * program: its current game kind selects the replay script, and its video flags mark a replay as
 * running. Work that finishes later holds a weak reference to alive_ and gives up once this object
 * has gone.
 */
#include "table/GameVideo.h"

#include "account/RequestSigner.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Node.h"
#include "foundation/Language.h"
#include "foundation/MoneyMath.h"
#include "foundation/Servers.h"
#include "foundation/Sharing.h"
#include "net/SessionManager.h"
#include "platform/MultiPlatform.h"
#include "platform/NativeFunctions.h"
#include "presentation/Toast.h"
#include "table/privateroom/PriRoom.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace zandrel {
namespace {

constexpr const char* loadingFailed = "Video information loading failed, please try again!";
constexpr const char* emptyVideo = "The video information is empty!";
constexpr int shareTarget = 3;
/// How long a lobby that has just updated a game is left to settle before the replay's files are read.
constexpr double updateSettleSeconds = 1.0;

void toast(const std::string& text) {
    showToast(text, 2);
}

/// The limits of one round's download.
constexpr native::DownloadLimits roundLimits{.maxBytes = GameVideo::MAX_FILE_BYTES,
                                             .seconds = GameVideo::DOWNLOAD_SECONDS};

void refuseLargeRound() {
    log::warn("replay: a round's record is larger than a replay takes");
    toast(tr("replay_round_too_large"));
}

std::string resourceMissing() {
    return "Playback resource loading exception, CODE" + std::to_string(Define_Video::CODE_RES_MISSING);
}

} // namespace

// Accepts a non-empty string of ASCII letters, digits, '-' and '_'. The number becomes both a file
// name and part of a query, so "12-a_B" passes, while "a/b" and "a.b" fail because they could
// change the path or the extension.
bool isSafeVideoNumber(std::string_view videoNumber) {
    return !videoNumber.empty() && std::ranges::all_of(videoNumber, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

/// One record's files on their way down, with the one budget of retries that serves them all.
struct GameVideo::Download {
    std::vector<RecInfo> rounds;
    std::vector<CMD_MB_S_QueryVideoInfoResult> users;
    GameInfo game;
    // Index of the round being fetched; it moves on only after a completed download, so a retry
    // asks for the same round again.
    std::size_t next = 0;
    int retries = DOWNLOAD_RETRIES;
};

GameVideo::GameVideo(LoginState& login) : login_(login), m_szVideoFilePath(files().writablePath() + "videofile/") {
    // The download and read paths both use this directory, so it has to exist before the first of
    // them runs.
    createDirectories(m_szVideoFilePath);
    reSet();
}

GameVideo::~GameVideo() {
    *alive_ = false;
    // The session was given a plain pointer to this object in initFrame, so it is detached here
    // before that pointer goes stale.
    if (videoFrame_) {
        videoFrame_->setOwner(nullptr);
    }
}

void GameVideo::initFrame(Node& scene) {
    // A second call replaces the session, and the old one must first lose its owner or it could
    // still report to this object.
    if (videoFrame_) {
        videoFrame_->setOwner(nullptr);
    }
    const std::weak_ptr<bool> alive = alive_;
    videoFrame_ = SessionManager::getInstance().createLoginSession<VideoFrame>(
        [this, alive](const VideoOutcome& outcome) {
            // Only a closed session is passed on from this callback; other outcomes are ignored
            // here.
            if (!alive.expired() && std::holds_alternative<SessionClosed>(outcome)) {
                onVideoReport(outcome);
            }
        },
        &scene);
    videoFrame_->setOwner(this);
}

void GameVideo::onEnterPlaza(Node& scene, std::weak_ptr<Session> gameFrame) {
    sceneNode_ = scene;
    gameFrame_ = std::move(gameFrame);
}

void GameVideo::onExitPlaza() {
    gameFrame_.reset();
    reSet();
}

// Returns lists, caches and queue to their starting state. The index starts at 1 while the count
// is 0, so getVideoMessage answers EndOfQueue until readVideoFileList has filled the queue. The
// scene, the view, the session and gameInfo_ are kept.
void GameVideo::reSet() {
    m_nMessageIdx = 1;
    m_nMessageCount = 0;
    m_tabVideoMessageQueue.clear();
    m_tabStepVideoMessage.clear();
    m_nPageIndex = DEFAULT_PAGE;
    m_tabVideoList.clear();
    m_tabVecVideoList.clear();
    m_tabVideoDetail.clear();
    m_nQueryType = Define_Video::QUERY_PRIVATE_SCORE_VIDEO;
    m_tabVideoInfo.clear();
}

void GameVideo::setViewFrame(Node* view) {
    view_ = view;
}

// Gives null when no scene is bound or when the bound node is not a VideoScene, so callers must
// check the result each time.
VideoScene* GameVideo::scene() const {
    return dynamic_cast<VideoScene*>(sceneNode_.get());
}

void GameVideo::showPopWait() {
    if (VideoScene* bound = scene()) {
        bound->showPopWait();
    }
}

void GameVideo::dismissPopWait() {
    if (VideoScene* bound = scene()) {
        bound->dismissPopWait();
    }
}

void GameVideo::popMessage(const std::string& text, bool notShow) {
    if (text.empty()) {
        return;
    }
    // Without a view the text goes to the log only, which is why onVideoLoginServerMessage shows a
    // failure before it lets go of the view.
    if (notShow || !view_) {
        log::info("replay: {}", text);
        return;
    }
    toast(text);
}

// Lists and details

void GameVideo::changeQueryType(int type) {
    // The cached rows were grouped by the old type's key, so they are dropped along with the page
    // position. Details and messages already read stay.
    m_nQueryType = type;
    m_tabVideoList.clear();
    m_tabVecVideoList.clear();
    m_nPageIndex = DEFAULT_PAGE;
}

void GameVideo::queryPageVideoInfo(std::uint32_t playbackCode, int queryType, std::optional<std::uint32_t> roomId) {
    if (!videoFrame_) {
        return;
    }
    // The first page, DEFAULT_PAGE, starts at row 0, and a lower index is clamped to it. Page
    // DEFAULT_PAGE + 2 asks for the range from 2 * PAGE_SIZE to 3 * PAGE_SIZE.
    const auto begin = static_cast<std::uint16_t>(std::max(m_nPageIndex - DEFAULT_PAGE, 0) * PAGE_SIZE);
    videoFrame_->onLoadVideoList(begin, static_cast<std::uint16_t>(begin + PAGE_SIZE), playbackCode, queryType,
                                 roomId.value_or(0));
}

void GameVideo::queryPageVideoInfoEX(std::uint32_t playbackCode, int queryType, std::optional<std::string> guid) {
    if (!videoFrame_) {
        return;
    }
    const auto begin = static_cast<std::uint16_t>(std::max(m_nPageIndex - DEFAULT_PAGE, 0) * PAGE_SIZE);
    videoFrame_->onLoadVideoListEX(begin, static_cast<std::uint16_t>(begin + PAGE_SIZE), playbackCode, queryType, 0,
                                   guid.value_or(""));
}

void GameVideo::addVideoInfoToList(const VideoInfoRow& row) {
    using namespace Define_Video;
    // The query type decides what makes a group: a normal video is keyed by its own number, a
    // private-room row by its room id. Three rows with room id 500 on one page therefore form one
    // group of three. An unknown type empties the list.
    std::string key;
    switch (m_nQueryType) {
    case QUERY_NORMAL_VIDEO: key = row.szVideoNumber; break;
    case QUERY_PRIVATE_VIDEO:
    case QUERY_PRIVATE_SCORE_VIDEO:
    case QUERY_PRIVATE_GOLD_VIDEO:
        if (row.dwPersonalRoomID == 0) {
            log::info("replay: a private-room row without a room id is dropped");
            return;
        }
        key = std::to_string(row.dwPersonalRoomID);
        break;
    default: m_tabVideoList.clear(); return;
    }
    // Rows are filed under the page that is current when they arrive, so m_nPageIndex must already
    // name the page that was queried.
    m_tabVideoList[m_nPageIndex][key].push_back(row);
}

const std::vector<GameVideo::Group>& GameVideo::getVideoListInfo(std::optional<int> page) {
    const int index = page.value_or(m_nPageIndex);
    // Creates the page's entry if it is missing. The returned reference points into this cache, so
    // it must not be kept across changeQueryType or reSet, which clear it.
    std::vector<Group>& cached = m_tabVecVideoList[index];
    // A page that already has groups is returned as it was built, and rows added to it afterwards
    // do not appear until the cache is cleared. An empty page is not treated as cached and is
    // built again on the next call.
    if (!cached.empty()) {
        return cached;
    }
    if (const auto found = m_tabVideoList.find(index); found != m_tabVideoList.end()) {
        for (const auto& [key, group] : found->second) {
            cached.push_back(group);
        }
    }
    const auto timeOf = [](const Group& group) { return group.empty() ? 0 : group.front().lCreateTimestamp; };
    // Newest group first, judged by the first row of each group. An empty group counts as time 0,
    // and groups with equal times keep their order.
    std::ranges::stable_sort(cached, [&](const Group& a, const Group& b) { return timeOf(a) > timeOf(b); });
    return cached;
}

GameVideo::DetailInfo GameVideo::getVideoDetailInfo(const std::optional<std::string>& guid) const {
    if (!guid) {
        return {};
    }
    const auto found = m_tabVideoDetail.find(*guid);
    return found == m_tabVideoDetail.end() ? DetailInfo{} : found->second;
}

// Files one player's result for one round and keeps that player's running total across the rounds.
// Round and player entries are created on first sight, so rows may arrive in any order.
void GameVideo::addVideoDetail(const CMD_MB_S_QueryVideoDetailsResult& row) {
    DetailInfo& detail = m_tabVideoDetail[row.szPersonalGUID];
    const int round = row.dwGamesNum;
    auto [entry, madeRound] = detail.tabRoundInfo.try_emplace(round);
    if (madeRound) {
        entry->second.nRound = round;
        entry->second.szVideoNumber = row.szVideoNumber;
        entry->second.szPersonalGUID = row.szPersonalGUID;
    }
    auto [total, madeTotal] = detail.tabTotalInfo.try_emplace(row.dwUserID);
    if (madeTotal) {
        total->second.szNickName = row.szNickName;
        // Runs only the first time a user id appears in this record, so the list holds each player
        // once, in order of arrival.
        detail.tabArrangeRule.push_back(row.dwUserID);
    }
    // A row received again replaces the earlier one, and so does its score in the total. The scores are the server's
    // and may be anything: the total stops at the ends of the range.
    auto& rows = entry->second.list;
    auto& sum = total->second.lRoundTotalScore;
    // The earlier score has to come off before the new one is added. If a total of 120 includes 50
    // for this round and the row returns with 70, the total goes to 70 and then to 140; without
    // the subtraction it would be 190.
    if (const auto earlier = rows.find(row.dwUserID); earlier != rows.end()) {
        sum = subtractMoney(sum, earlier->second.lScore);
    }
    sum = addMoney(sum, row.lScore);
    rows.insert_or_assign(row.dwUserID, row);
}

void GameVideo::sortVideoRounds(const std::string& guid) {
    const auto found = m_tabVideoDetail.find(guid);
    if (found == m_tabVideoDetail.end()) {
        return;
    }
    DetailInfo& detail = found->second;
    // Cleared first so that a repeated call rebuilds the list instead of doubling it. The list
    // holds copies, so rounds that arrive later show up only after another call.
    detail.tabVecRoundInfo.clear();
    // Walks the map backwards to put the highest round number first: rounds 1, 2 and 3 come out as
    // 3, 2, 1.
    for (auto it = detail.tabRoundInfo.rbegin(); it != detail.tabRoundInfo.rend(); ++it) {
        detail.tabVecRoundInfo.push_back(it->second);
    }
}

bool GameVideo::onVideoReport(const VideoOutcome& outcome) {
    if (const auto* closed = std::get_if<SessionClosed>(&outcome)) {
        popMessage(closed->text);
        return true;
    }
    return onVideoLoginServerMessage(outcome);
}

bool GameVideo::onVideoLoginServerMessage(const VideoOutcome& outcome) {
    if (std::holds_alternative<VideoReport::ListEnd>(outcome) ||
        std::holds_alternative<VideoReport::DetailsEnd>(outcome)) {
        auto* view = dynamic_cast<VideoView*>(view_.get());
        // With no VideoView bound the report counts as handled; a view that gives no answer counts
        // as false.
        return view ? view->onRefreshList().value_or(false) : true;
    }
    if (const auto* code = std::get_if<VideoReport::PlaybackCode>(&outcome)) {
        offerShare(code->result.dwPlayBackCode);
    } else if (const auto* codeYZ = std::get_if<VideoReport::PlaybackCodeYZ>(&outcome)) {
        offerShare(codeYZ->result.dwPlayBackCode);
    } else if (std::holds_alternative<VideoReport::PlaybackCodeUnreadable>(outcome)) {
        // Like a code, it answers whoever asked, bound or not: the wait ends and the player hears why.
        dismissPopWait();
        toast(tr("playback_code_unreadable"));
    } else if (const auto* failed = std::get_if<SessionFailed>(&outcome)) {
        // The order matters: popMessage only logs once view_ is empty, so resetting first would
        // keep the text from the player.
        popMessage(failed->text);
        view_.reset();
    }
    return true;
}

void GameVideo::offerShare(std::uint32_t code) {
    dismissPopWait();
    VideoScene* bound = scene();
    if (!bound) {
        return;
    }
    const std::string text = "Your playback code is" + std::to_string(code) + ", Do you want to share with friends?";
    bound->showQueryDialog(text, [this, code, alive = std::weak_ptr<bool>(alive_)] {
        // The dialog may be answered long after it opened, so the object, the scene and the script
        // are all looked up again here instead of being captured.
        if (alive.expired()) {
            return;
        }
        const auto [script, entry] = getReplayScriptFile();
        VideoScene* now = scene();
        if (!script || !now) {
            return;
        }
        const VideoShareMessage share = script->getShareMessage(code);
        now->offerShareTargets(shareTarget, [share](int target) {
            MultiPlatform::getInstance().shareToTarget(static_cast<yl::ThirdParty>(target), {}, share.title,
                                                       share.content, share.url);
        });
    });
}

// Files

std::pair<std::unique_ptr<VideoReplayModel>, const GameEntry*> GameVideo::getReplayScriptFile() const {
    // Looks up the script by login_.nCurGameKind through the bound scene, so both must be set
    // before the call. The two results are either both present or both null, and testing the
    // script is enough.
    VideoScene* bound = scene();
    const GameEntry* entry = bound ? bound->getGameInfo(login_.nCurGameKind) : nullptr;
    if (!entry) {
        return {nullptr, nullptr};
    }
    auto script = makeReplayScript(entry->_KindName);
    return script ? std::pair{std::move(script), entry} : std::pair{nullptr, nullptr};
}

// The downloads pass this same name and directory separately to downFileAsync; the spellings must
// agree, or a finished download will not be found.
std::string GameVideo::videoFile(const std::string& videoNumber) const {
    return m_szVideoFilePath + videoNumber + ".vtvideo";
}

std::string GameVideo::videoAddress(const std::string& videoNumber) const {
    // The number is put into the query unescaped, which works because callers let only the
    // characters of isSafeVideoNumber through.
    return yl::servers().HTTP_URL + "/Mobile/MoblieVideoInfo.aspx?vNumber=" + videoNumber + "&" +
           requestSigner().urlUserIdSignParam();
}

// An empty optional means the read failed and the player has already been told, so callers should
// add no second message. An empty vector means the file was read but held no messages.
std::optional<std::vector<VideoMessage>>
GameVideo::readVideoFile(VideoReplayModel& script, const std::string& videoNumber, int round, bool isPrivate) const {
    const std::string file = videoFile(videoNumber);
    std::error_code unknown;
    // The size is tested before the content is loaded into memory. If the size cannot be read, the
    // check is skipped and the read below reports the missing file.
    if (const auto size = std::filesystem::file_size(file, unknown);
        !unknown && size > static_cast<std::uintmax_t>(MAX_FILE_BYTES)) {
        refuseLargeRound();
        return std::nullopt;
    }
    const auto content = native::readGameVideoFile(file);
    if (!content) {
        toast(resourceMissing());
        return std::nullopt;
    }
    InputStream buffer(*content, InputStream::Headerless{});
    std::vector<VideoMessage> messages;
    while (auto message = script.onReadMessage(buffer)) {
        // Tested before the message is stored, so a round of exactly MAX_ROUND_MESSAGES is
        // accepted and one more message refuses the whole round.
        if (messages.size() == MAX_ROUND_MESSAGES) {
            refuseLargeRound();
            return std::nullopt;
        }
        message->nGameRound = round;
        message->bIsPrivateRoom = isPrivate;
        messages.push_back(std::move(*message));
    }
    return messages;
}

// Answers from the memory cache first, then from a file on disk, then by download. The callback
// may run before this returns or much later. It gets an empty list when there is no number or no
// script, and an empty optional when reading fails; a refused number or a failed download ends in
// a toast without calling it.
void GameVideo::getVideoNetMessage(std::optional<std::string> videoNumber, bool isPrivate, RoundCallback callback) {
    if (!callback) {
        return;
    }
    if (!videoNumber) {
        callback(std::nullopt, isPrivate, std::vector<VideoMessage>{});
        return;
    }
    if (const auto cached = m_tabVideoInfo.find(*videoNumber); cached != m_tabVideoInfo.end()) {
        callback(videoNumber, isPrivate, cached->second);
        return;
    }
    auto [script, entry] = getReplayScriptFile();
    if (!script) {
        callback(videoNumber, isPrivate, std::vector<VideoMessage>{});
        return;
    }
    if (!isSafeVideoNumber(*videoNumber)) {
        log::warn("replay: a video number that cannot name a file");
        toast(loadingFailed);
        return;
    }
    const auto readAndAnswer = [this, isPrivate, callback, number = *videoNumber](VideoReplayModel& reader) {
        auto messages = readVideoFile(reader, number, 1, isPrivate);
        if (messages) {
            // Only a successful read is cached, so a failed one is tried again at the next
            // request.
            m_tabVideoInfo[number] = *messages;
        }
        callback(number, isPrivate, std::move(messages));
    };
    if (std::filesystem::exists(videoFile(*videoNumber))) {
        readAndAnswer(*script);
        return;
    }
    showPopWait();
    auto retries = std::make_shared<int>(DOWNLOAD_RETRIES);
    // The function holds only a weak reference to itself, since a strong one would be a cycle that
    // never frees it. Each pending download keeps it alive through keep, which is also what a
    // retry calls.
    auto attempt = std::make_shared<std::function<void()>>();
    *attempt = [this, number = *videoNumber, retries, readAndAnswer, weakAttempt = std::weak_ptr(attempt),
                alive = std::weak_ptr<bool>(alive_)] {
        native::downFileAsync(
            videoAddress(number), number + ".vtvideo", m_szVideoFilePath,
            [this, number, retries, readAndAnswer, weakAttempt, alive,
             keep = weakAttempt.lock()](appdf::DownloadCode code, int detail) {
                // Progress reports come through the same callback and must neither end the wait
                // nor count as a failure.
                if (alive.expired() || code == appdf::DOWN_PRO_INFO) {
                    return;
                }
                if (code == appdf::DOWN_COMPELETED) {
                    dismissPopWait();
                    if (auto [script, entry] = getReplayScriptFile(); script) {
                        readAndAnswer(*script);
                    }
                    return;
                }
                // The existence test above takes any file on disk as complete, so whatever a
                // failed download left must go before a retry or a later request.
                std::filesystem::remove(videoFile(number));
                // Only a timeout is tried again. With a budget of 2, the file is requested at most
                // three times: once at first and twice more.
                if (detail == native::downloadTimedOut && *retries > 0) {
                    --*retries;
                    (*keep)();
                    return;
                }
                dismissPopWait();
                if (detail == native::downloadTooLarge) {
                    refuseLargeRound();
                } else {
                    toast(loadingFailed);
                }
            },
            {}, roundLimits);
    };
    (*attempt)();
}

void GameVideo::downloadRecordFileList(const std::vector<RecInfo>& vecRecInfo,
                                       const std::vector<CMD_MB_S_QueryVideoInfoResult>& userList,
                                       const GameInfo& gameInfo) {
    if (vecRecInfo.empty()) {
        toast(emptyVideo);
        return;
    }
    showPopWait();
    // Every number is checked before the first download starts, so one bad number refuses the
    // record as a whole and leaves no rounds half fetched.
    for (const RecInfo& round : vecRecInfo) {
        if (!isSafeVideoNumber(round.szVideoNumber)) {
            log::warn("replay: a video number that cannot name a file");
            failLoading();
            return;
        }
    }
    // Shared because each download callback holds it: the position and the retry budget must
    // survive from one round to the next. The wait opened above is closed by whichever later step
    // ends the chain.
    downloadNext(std::make_shared<Download>(Download{vecRecInfo, userList, gameInfo}));
}

void GameVideo::failLoading() {
    dismissPopWait();
    toast(loadingFailed);
}

// Fetches one round at a time, calling itself from the download callback until next reaches the
// end.
void GameVideo::downloadNext(std::shared_ptr<Download> download) {
    if (download->next >= download->rounds.size()) {
        checkVersionAndRead(std::move(download));
        return;
    }
    const std::string number = download->rounds[download->next].szVideoNumber;
    // An older copy is removed so that this path reads a freshly downloaded file, unlike
    // getVideoNetMessage, which reuses one on disk.
    std::filesystem::remove(videoFile(number));
    native::downFileAsync(
        videoAddress(number), number + ".vtvideo", m_szVideoFilePath,
        [this, download, number, alive = std::weak_ptr<bool>(alive_)](appdf::DownloadCode code, int detail) {
            if (alive.expired() || code == appdf::DOWN_PRO_INFO) {
                return;
            }
            if (code == appdf::DOWN_COMPELETED) {
                ++download->next;
                downloadNext(download);
                return;
            }
            // A partial file must not pass for a whole one later.
            std::filesystem::remove(videoFile(number));
            // The budget is not renewed per round: with 2 retries, a first round that times out
            // twice leaves none for the rounds after it.
            if (detail == native::downloadTimedOut && download->retries > 0) {
                --download->retries;
                downloadNext(download);
                return;
            }
            if (detail == native::downloadTooLarge) {
                dismissPopWait();
                refuseLargeRound();
                return;
            }
            failLoading();
        },
        {}, roundLimits);
}

void GameVideo::checkVersionAndRead(std::shared_ptr<Download> download) {
    VideoScene* bound = scene();
    if (!bound) {
        toast("Abnormal game version!");
        dismissPopWait();
        return;
    }
    const int kind = download->game.nKindID;
    const GameEntry* entry = bound->getGameInfo(kind);
    const auto stored = bound->storedResVersion(kind);
    // Counts as outdated when the game is unknown, when no stored version exists, or when the
    // server's is higher: server 12 against stored 11 is outdated, 12 against 12 is not. A missing
    // server version does not block the replay.
    const bool outdated = !entry || !stored || (entry->_ServerResVersion && *entry->_ServerResVersion > *stored);
    if (!outdated) {
        readVideoFileList(download->rounds, download->users, download->game);
        return;
    }
    const bool updating = bound->updateGameForReplay(
        kind, [this, download, updated = sceneNode_, alive = std::weak_ptr<bool>(alive_)](bool ok) {
            Node* lobby = updated.get();
            if (alive.expired() || !ok || !lobby) {
                return;
            }
            // What the update left moving on the lobby stops, and the files are read once it has settled.
            lobby->stopAllActions();
            // The timer adds another delay during which this object may go, hence the second check
            // of alive.
            lobby->runAction(act::after(updateSettleSeconds, [this, download, alive] {
                if (!alive.expired()) {
                    readVideoFileList(download->rounds, download->users, download->game);
                }
            }));
        });
    if (!updating) {
        toast(entry ? "Please update " + entry->_GameName + " Game resources!" : "Please update the game resources!");
    }
    // Reached right after the update has been started or refused, so the wait does not cover the
    // update itself.
    dismissPopWait();
}

// The arguments are copies, so the reSet below cannot empty a list that the caller took from this
// object.
void GameVideo::readVideoFileList(std::vector<RecInfo> vecRecInfo, std::vector<CMD_MB_S_QueryVideoInfoResult> userList,
                                  GameInfo gameInfo) {
    reSet();
    if (gameInfo.nKindID == 0) {
        toast(emptyVideo);
        dismissPopWait();
        return;
    }
    // Must be set before getReplayScriptFile, which selects the script by this kind.
    login_.nCurGameKind = gameInfo.nKindID;
    auto [script, entry] = getReplayScriptFile();
    if (!script) {
        toast("Playback resource loading exception Missing Kind");
        dismissPopWait();
        return;
    }
    // Read from the back, because the queue has to run in playing order: a list given as rounds 3,
    // 2, 1 is queued as 1, 2, 3.
    for (auto round = vecRecInfo.rbegin(); round != vecRecInfo.rend(); ++round) {
        if (!isSafeVideoNumber(round->szVideoNumber)) {
            failLoading();
            return;
        }
        auto messages = readVideoFile(*script, round->szVideoNumber, round->nRound, gameInfo.bPrivateGame);
        if (!messages) {
            // One unreadable round cancels the replay, so the rounds already queued are dropped.
            // readVideoFile has shown its message, and only the wait is left to close.
            m_tabVideoMessageQueue.clear();
            dismissPopWait();
            return;
        }
        // Copies the messages into the queue before the next line moves them into the cache; in
        // the other order the queue would receive nothing.
        m_tabVideoMessageQueue.insert(m_tabVideoMessageQueue.end(), messages->begin(), messages->end());
        m_tabVideoInfo[round->szVideoNumber] = std::move(*messages);
    }
    PriRoom& rooms = PriRoom::getInstance();
    if (gameInfo.bPrivateGame && rooms.isCurrentGameOpenPri(gameInfo.nKindID)) {
        rooms.m_tabPriData.dwPersonalRoomID = gameInfo.dwPersonalRoomID;
        rooms.m_tabPriData.dwPlayCount = 0;
        // The number of recorded rounds stands in for the room's limit, so a record of 8 rounds
        // sets 8.
        rooms.m_tabPriData.dwDrawCountLimit = static_cast<std::uint32_t>(vecRecInfo.size());
        rooms.m_tabPriData.dwTableOwnerUserID = gameInfo.dwTableOwnerUserID;
    }
    // getVideoMessage checks its index against this count and not against the queue, so the two
    // must be kept equal.
    m_nMessageCount = static_cast<int>(m_tabVideoMessageQueue.size());
    if (m_nMessageCount == 0) {
        toast(entry->_GameName + " ## Abnormal reading of video data");
        dismissPopWait();
        return;
    }
    gameInfo_ = gameInfo;
    login_.bVideo = true;
    VideoScene* bound = scene();
    if (!bound) {
        return;
    }
    bound->updateEnterGameInfo(*entry);
    login_.dwVideoUserID = gameInfo.dwMainChairUserID;
    if (VideoTable* table = bound->replayTable()) {
        const auto players = getPlayer(userList);
        // Stays empty when the viewed user is not among the recorded players.
        std::optional<std::uint16_t> ownChair;
        for (const auto& [id, player] : players) {
            if (id == login_.dwVideoUserID) {
                ownChair = player.wChairID;
            }
        }
        // The table gets its players before showVideoGame opens the game.
        table->seatRecordedPlayers(players, ownChair);
    }
    bound->showVideoGame();
    dismissPopWait();
}

void GameVideo::addVideoNetMessage(const std::optional<std::string>& videoNumber, std::vector<VideoMessage> messages) {
    if (videoNumber) {
        // Replaces what was stored for this number; getVideoNetMessage then answers from here
        // without touching the disk. Messages without a number are dropped.
        m_tabVideoInfo[*videoNumber] = std::move(messages);
    }
}

std::map<std::uint32_t, CMD_MB_S_QueryVideoInfoResult>
GameVideo::getPlayer(const std::vector<CMD_MB_S_QueryVideoInfoResult>& userList) {
    std::map<std::uint32_t, CMD_MB_S_QueryVideoInfoResult> players;
    for (const CMD_MB_S_QueryVideoInfoResult& player : userList) {
        // Keeps one entry per user id, and when an id is repeated the last row wins.
        players.insert_or_assign(player.dwUserID, player);
    }
    return players;
}

// Marks the login state as replaying and turns automatic reconnection off; exitGame reverses both,
// so the two calls belong in pairs.
void GameVideo::enterGame(Node& gameLayer, std::uint32_t viewedUserId) {
    setViewFrame(&gameLayer);
    login_.bVideo = true;
    login_.dwVideoUserID = viewedUserId;
    login_.bAutoConnect = false;
}

void GameVideo::exitGame() {
    login_.bVideo = false;
    login_.bAutoConnect = true;
    login_.dwVideoUserID = 0;
    if (auto* table = dynamic_cast<VideoTable*>(gameFrame_.lock().get())) {
        table->clearRecordedPlayers();
    }
    PriRoom::getInstance().exitGame();
}

// The queue

GameVideo::Cursor GameVideo::getVideoMessage() const {
    // The index is 1-based: with 3 messages, index 1 reads element 0, index 3 reads element 2, and
    // index 4 gives EndOfQueue.
    if (m_nMessageIdx > m_nMessageCount || m_nMessageIdx < 1) {
        return EndOfQueue{};
    }
    return m_tabVideoMessageQueue[static_cast<std::size_t>(m_nMessageIdx - 1)];
}

void GameVideo::forwardMessageIdx(int step) {
    // May run past the end, which getVideoMessage reports as EndOfQueue.
    m_nMessageIdx += step;
}

void GameVideo::backwardMessageIdx(int step) {
    // Stops at the first message: from index 3, a step of 5 gives 1, not -2.
    m_nMessageIdx = std::max(m_nMessageIdx - step, 1);
}

} // namespace zandrel
