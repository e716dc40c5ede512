/*
 * Sends the friend feature's requests and keeps its notices, chat lines and system messages, each
 * in a memory cache and in a file under the user's folder. An insert reads the list through
 * files_, appends, drops the oldest entry past MAX_CHAT_CACHE, then renews the cache and hands the
 * list back to files_. files_ holds written lists for a while before they reach the disk, and its
 * reads see the held ones first. The getters load from the file when their cache is empty. The
 * player's own lines are recorded only after their send has reported success.
 */
#include "features/friends/FriendMgr.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "engine/core/Log.h"
#include "engine/io/Downloader.h"
#include "engine/io/Files.h"
#include "engine/scene/Stage.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/Settings.h"
#include "presentation/Toast.h"
#include "protocol/Codec.h"
#include "protocol/RecordJson.h"

#include <algorithm>

#include <fmt/format.h>

namespace zandrel {

namespace {

/// How long the overlay of a nearby query waits for the server.
constexpr double nearbyQuerySeconds = 30;
/// A shared picture larger than this, or slower than this to come whole, is given up.
constexpr std::int64_t sharedPictureBytes = 5 << 20;
constexpr double sharedPictureSeconds = 60;
constexpr double pictureToastSeconds = 3;

/// The folder that received share images go to. Only its files are ever deleted.
std::string shareFolder() {
    return FriendMgr::userFolder() + "share/";
}

std::string chatFile(std::uint32_t peerId) {
    return fmt::format("{}{}.vt", FriendMgr::userFolder(), peerId);
}

// The prefix alone would also match a path such as "share/../123.vt" under the user's folder, so
// the remainder is checked separately.
bool isDownloadedImage(const std::string& path) {
    const std::string folder = shareFolder();
    return path.starts_with(folder) && isSafeRelativePath(path.substr(folder.size()));
}

bool isWebAddress(std::string_view address) {
    return address.starts_with("http://") || address.starts_with("https://");
}

/// What the player is told of a shared picture that did not come.
std::string pictureFailure(const DownloadError& error) {
    // The limit is 5 << 20, or 5242880 bytes. This code and BadAddress are tested before the
    // timeout flag, which only chooses between the two remaining texts.
    if (error.code == DownloadError::TooLarge) {
        return tr("friends_picture_too_large");
    }
    if (error.code == DownloadError::BadAddress) {
        return tr("friends_picture_refused");
    }
    return tr(error.timedOut ? "friends_picture_too_slow" : "friends_picture_failed");
}

} // namespace

// Friends

const tagClientFriendInfo* FriendMgr::getFriendByID(std::uint32_t userId) const {
    // The result points into m_FriendTab, so it must not be kept across a change of the table such
    // as deleteFriend.
    const auto found = std::ranges::find(m_FriendTab, userId, &tagClientFriendInfo::dwUserID);
    return found == m_FriendTab.end() ? nullptr : &*found;
}

// Changes only the local table, and ignores a position past its end; sendDeleteFriend is what
// tells the server.
void FriendMgr::deleteFriend(std::size_t position) {
    if (position < m_FriendTab.size()) {
        m_FriendTab.erase(m_FriendTab.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

void FriendMgr::sendAddFriend(const CMD_GC_ApplyForFriend& request, const std::function<void(bool)>& sent) {
    const bool ok = sendSocketData(makePacket(MDM_GC_USER, SUB_GC_APPLYFOR_FRIEND, request));
    // The callback runs before this method returns and hears only whether the packet was sent, not
    // what the other user answered.
    if (sent) {
        sent(ok);
    }
}

bool FriendMgr::sendRespondFriend(const CMD_GC_RespondFriend& request, std::int64_t noticeId) {
    if (!sendOrLog(makePacket(MDM_GC_USER, SUB_GC_RESPOND_FRIEND, request), "an answer")) {
        return false;
    }
    // Reached only after a successful send, so a failed answer leaves the notice unread and open
    // to another try.
    markFriendNotifyRead(noticeId);
    if (FriendView* attached = view()) {
        attached->updateNotifyList();
    }
    return true;
}

bool FriendMgr::sendSearchFriend(std::uint32_t id) {
    return sendOrLog(makePacket(MDM_GC_USER, SUB_GC_SEARCH_USER, CMD_GC_SearchByGameID{id}), "a search");
}

bool FriendMgr::sendDeleteFriend(std::uint32_t friendId, std::uint8_t groupId) {
    return sendOrCache(
        makePacket(MDM_GC_USER, SUB_GC_DELETE_FRIEND, CMD_GC_DeleteFriend{playerId(), friendId, groupId}),
        "a deletion");
}

bool FriendMgr::sendInviteGame(const CMD_GC_InviteGame& invitation) {
    auto sent = invitation;
    // The sender is always the player, whatever id the caller filled in; the copy leaves the
    // caller's record as it was.
    sent.dwUserID = playerId();
    if (!sendOrCache(makePacket(MDM_GC_USER, SUB_GC_INVITE_GAME, sent), "an invitation")) {
        return false;
    }
    insertUserMsg(sent.dwInvitedUserID, playerId(), sent.dwInvitedUserID, sent.szInviteMsg);
    return true;
}

bool FriendMgr::sendInvitePrivateGame(const CMD_GC_InvitePersonalGame& invitation) {
    auto sent = invitation;
    sent.dwUserID = playerId();
    if (!sendOrCache(makePacket(MDM_GC_USER, SUB_GC_INVITE_PERSONAL, sent), "an invitation")) {
        return false;
    }
    insertUserMsg(sent.dwInvitedUserID, playerId(), sent.dwInvitedUserID, sent.szInviteMsg);
    return true;
}

// Notices

void FriendMgr::insertFriendNotify(FriendNotifyType type, const Json& payload) {
    const std::string path = userFolder() + noticeFile;
    // A missing file and one that does not hold a JSON array both read as none, and the list then
    // starts empty.
    const auto stored = files_.read(path);
    Json::Array list = stored.value_or(Json::Array{});
    // An answer carries only its text, so only requests can be told apart as repeats.
    if (type == FriendNotifyType::Apply) {
        // Only an unread request from the same user counts as a repeat. Once the earlier one is
        // marked read, a new request is stored again.
        const auto requester = payload["dwRequestID"].integer();
        const bool repeated = std::ranges::any_of(list, [&](const Json& notice) {
            return notice["notifyType"].integer() == static_cast<int>(type) &&
                   notice["notify"]["dwRequestID"].integer() == requester && !notice["bRead"].boolean().value_or(false);
        });
        if (repeated) {
            return;
        }
    }
    // Two notices of one second must not share an id, or answering one would answer both.
    std::int64_t id = wallClock().now();
    // With the clock at 1000 and stored ids 1000 and 1001, the new id becomes 1002. Ids also keep
    // rising when the clock is set back.
    for (const Json& notice : list) {
        id = std::max(id, notice["notifyId"].integer().value_or(0) + 1);
    }
    list.push_back(Json::object({{"notifyType", static_cast<int>(type)}, {"notify", payload}, {"notifyId", id}}));
    // The front is the oldest notice because the stored list stays in order of arrival:
    // getFriendNotify sorts the cache alone.
    if (list.size() > MAX_CHAT_CACHE) {
        list.erase(list.begin());
    }
    m_tabNoticeCache = list;
    files_.write(path, list);
}

const Json::Array& FriendMgr::getFriendNotify() {
    if (m_tabNoticeCache.empty()) {
        m_tabNoticeCache = files_.read(userFolder() + noticeFile).value_or(Json::Array{});
    }
    // Read ones first, oldest first; the unread keep their order after them.
    std::ranges::stable_sort(m_tabNoticeCache, [](const Json& a, const Json& b) {
        // Two unread notices compare as equal, so the stable sort keeps their order. Unread 5,
        // read 9, unread 7, read 3 becomes 3, 9, 5, 7.
        const bool aRead = a["bRead"].boolean().value_or(false);
        const bool bRead = b["bRead"].boolean().value_or(false);
        if (aRead != bRead) {
            return aRead;
        }
        return aRead && a["notifyId"].integer().value_or(0) < b["notifyId"].integer().value_or(0);
    });
    return m_tabNoticeCache;
}

// The result is a separate copy, so a caller can mark or delete notices while looping over it,
// which would replace the cache behind getFriendNotify.
Json::Array FriendMgr::getUnReadNotify() {
    Json::Array unread;
    for (const Json& notice : getFriendNotify()) {
        if (!notice["bRead"].boolean().value_or(false)) {
            unread.push_back(notice);
        }
    }
    return unread;
}

void FriendMgr::markFriendNotifyRead(std::int64_t noticeId) {
    const std::string path = userFolder() + noticeFile;
    // Works on the stored list rather than the cache, which may be unloaded or sorted differently.
    auto list = files_.read(path);
    if (!list) {
        return;
    }
    for (Json& notice : *list) {
        if (notice["notifyId"].integer() == noticeId) {
            notice.set("bRead", true);
        }
    }
    // This puts the cache back into stored order; the next getFriendNotify sorts it again.
    m_tabNoticeCache = *list;
    files_.write(path, *list);
}

void FriendMgr::deleteFriendNotify(std::int64_t noticeId) {
    const std::string path = userFolder() + noticeFile;
    auto list = files_.read(path);
    if (!list) {
        return;
    }
    const auto found =
        std::ranges::find_if(*list, [&](const Json& notice) { return notice["notifyId"].integer() == noticeId; });
    // An unknown id leaves both the cache and the file untouched.
    if (found == list->end()) {
        return;
    }
    list->erase(found);
    m_tabNoticeCache = *list;
    files_.write(path, *list);
}

// Chat

bool FriendMgr::sendMessageFriend(const CMD_GC_UserChat_C& line) {
    if (!sendOrLog(makePacket(MDM_GC_USER, SUB_GC_USER_CHAT, line), "a chat line")) {
        return false;
    }
    insertUserMsg(line.dwTargetUserID, line.dwSenderID, line.dwTargetUserID, line.szMessageContent);
    if (FriendView* attached = view()) {
        attached->messageNotify(std::nullopt);
    }
    return true;
}

// `peerId` picks the file and the cache entry, while the other two ids are stored in the line.
// When player 7 writes to 9, the peer is 9, the sender 7 and the target 9; when 9 answers, the
// peer is still 9, the sender 9 and the target 7. Both lines land in 9.vt.
void FriendMgr::insertUserMsg(std::uint32_t peerId, std::uint32_t senderId, std::uint32_t targetId,
                              const std::string& content, bool image) {
    if (peerId == playerId()) {
        // The own id names the file of the system messages.
        log::warn("friend: a line with the player as the peer is not kept");
        return;
    }
    const Json line = Json::object(
        {{"dwSenderID", senderId}, {"dwTargetUserID", targetId}, {"szMessageContent", content}, {"bImage", image}});
    const std::string path = chatFile(peerId);
    // The cache may not have been loaded yet, and appending to an empty one would overwrite the
    // stored history with a single line.
    auto list = files_.read(path);
    if (!list) {
        m_tabChatCache[peerId] = {line};
        files_.write(path, {line});
        return;
    }
    list->push_back(line);
    std::vector<std::string> released;
    if (list->size() > MAX_CHAT_CACHE) {
        const Json& oldest = list->front();
        std::string picture = oldest["szMessageContent"].text().value_or("");
        // Only a picture that this client fetched is its to delete: a sender's own picture is not.
        if (oldest["bImage"].boolean().value_or(false) && isDownloadedImage(picture)) {
            released.push_back(std::move(picture));
        }
        // `oldest` refers to an element of the list, so its text has to be copied out before this
        // erase.
        list->erase(list->begin());
    }
    m_tabChatCache[peerId] = *list;
    // The released picture is deleted only after this list has reached the disk, so a failed write
    // does not leave the older file naming a picture that is gone.
    files_.write(path, *list, std::move(released));
}

const Json::Array& FriendMgr::getUserRecordMsg(std::uint32_t peerId) {
    // The lookup creates an empty entry for an unknown peer, so there is always a list to return a
    // reference to.
    auto& cached = m_tabChatCache[peerId];
    // For the player's own id the result is not filled from the file, because that file holds
    // system messages rather than chat lines.
    if (cached.empty() && peerId != playerId()) {
        cached = files_.read(chatFile(peerId)).value_or(Json::Array{});
    }
    return cached;
}

void FriendMgr::insertSystemMsg(const Json& message) {
    if (!message.isObject()) {
        log::warn("friend: a system message that is not an object");
        return;
    }
    const std::string path = chatFile(playerId());
    auto list = files_.read(path);
    if (!list) {
        m_tabSystemMsgCache = {message};
        files_.write(path, m_tabSystemMsgCache);
        return;
    }
    list->push_back(message);
    m_tabSystemMsgCache = *list;
    // Past the limit the file loses its first message at once; the cache shows it until the next
    // insert rebuilds the cache from the stored list.
    if (list->size() > MAX_CHAT_CACHE) {
        files_.write(path, Json::Array(list->begin() + 1, list->end()));
    } else {
        files_.write(path, *list);
    }
}

const Json::Array& FriendMgr::getUserSystemRecordMsg() {
    if (m_tabSystemMsgCache.empty()) {
        m_tabSystemMsgCache = files_.read(chatFile(playerId())).value_or(Json::Array{});
    }
    return m_tabSystemMsgCache;
}

bool FriendMgr::sendTrupmet(const CMD_GC_Trumpet_C& trumpet) {
    auto sent = trumpet;
    // Set here, so a caller's own property id has no effect.
    sent.wPropertyID = TRUMPET_PROPERTY_ID;
    return sendOrCache(makePacket(MDM_GC_USER, SUB_GC_TRUMPET, sent), "a trumpet");
}

// Positions

void FriendMgr::updateLocation() {
    const auto& coordinate = login_.tabCoordinate;
    // Known coordinates are sent at once; otherwise the position has to be asked for first.
    if (!user().noCoordinateData()) {
        sendUpdateCoordinate(coordinate.lo, coordinate.la);
    } else {
        getLocationInfo();
    }
}

bool FriendMgr::sendUpdateCoordinate(double longitude, double latitude) {
    return sendOrCache(makePacket(MDM_GC_USER, SUB_GC_UPDATE_COORDINATE,
                                  CMD_GC_Update_Coordinate{playerId(), longitude, latitude, login_.szLocation}),
                       "a position");
}

void FriendMgr::queryNearUser() {
    // Both flags are set before getLocationInfo is called, so they are in place however soon the
    // position arrives. The query itself is sent by sendQueryNearUser, which reads the coordinates
    // from login_ at that moment.
    m_bQueryNearUserInfo = true;
    login_.bUpdateCoordinate = false;
    // Without a running scene there is no overlay, but the position is still asked for.
    if (Node* scene = stage().runningScene()) {
        showPopWait();
        // Takes the overlay down after 30 seconds, so that an unanswered query does not leave it
        // standing.
        scene->after(
            nearbyQuerySeconds, [this] { dismissPopWait(); }, "friend_nearby_query");
    }
    getLocationInfo();
}

bool FriendMgr::sendQueryNearUser() {
    const auto& coordinate = login_.tabCoordinate;
    return sendOrCache(
        makePacket(MDM_GC_USER, SUB_GC_GET_NEARUSER, CMD_GC_Get_Nearuser{playerId(), coordinate.lo, coordinate.la}),
        "a nearby query");
}

bool FriendMgr::sendQueryUserLocation(std::uint32_t targetId) {
    return sendOrCache(makePacket(MDM_GC_USER, SUB_GC_QUERY_NEARUSER, CMD_GC_Query_Nearuser{playerId(), targetId}),
                       "a position query");
}

// Shares

bool FriendMgr::sendShareMessage(const CMD_GC_UserShare& share, const std::string& imagePath) {
    auto sent = share;
    sent.dwUserID = playerId();
    if (!sendOrLog(makePacket(MDM_GC_USER, SUB_GC_USER_SHARE, sent), "a share")) {
        return false;
    }
    insertUserMsg(sent.dwSharedUserID, playerId(), sent.dwSharedUserID, sent.szMessageContent);
    // The picture gets a line of its own after the text. The packet is built from `share` alone,
    // so imagePath serves only this local record.
    insertUserMsg(sent.dwSharedUserID, playerId(), sent.dwSharedUserID, imagePath, true);
    return true;
}

void FriendMgr::onShareNotify(const CMD_GC_UserShareNotify& share) {
    insertUserMsg(share.dwSenderID, share.dwSenderID, playerId(), share.szMessageContent);
    if (!share.szShareImageAddr.empty()) {
        // The path comes back while the download is still running, so the stored line can name a
        // file that is not there yet, or never will be if the download fails. With a refused
        // address only the text is kept.
        if (const auto path = downloadShareImage(share.szShareImageAddr)) {
            insertUserMsg(share.dwSenderID, share.dwSenderID, playerId(), *path, true);
        }
    }
    if (FriendView* attached = view()) {
        attached->messageNotify(recordToJson(share));
    }
}

std::optional<std::string> FriendMgr::downloadShareImage(const std::string& address) {
    if (!isWebAddress(address)) {
        log::warn("friend: a shared image from an address that is not the web's is not fetched");
        showToast(tr("friends_picture_refused"), pictureToastSeconds);
        return std::nullopt;
    }
    if (!downloads_) {
        downloads_ = std::make_unique<Downloads>();
    }
    // The counter keeps two images of the same millisecond apart, as in 1000_4.png and 1000_5.png.
    const std::string path = fmt::format("{}{}_{}.png", shareFolder(), wallClock().nowMillis(), downloads_->next++);
    // Runs after this function has returned, hence the copy of the path. Listeners receive code 0
    // for success and the downloader's error code otherwise, and can match the path to the stored
    // line.
    const auto notify = [path](int code, const std::string& message) {
        log::info("friend: image download {}: {}", code, message);
        events().dispatch(imageDownloadEvent, ImageDownloaded{code, message, path});
    };
    // A picture on the web is all that a share names: addresses of this machine and its network are off limits,
    // unless the settings let a sandbox beside the client serve them.
    downloads_->downloader.start({.url = address,
                                  .file = Path(path),
                                  .onSuccess = [notify] { notify(0, "success"); },
                                  .onError =
                                      [notify](const DownloadError& error) {
                                          showToast(pictureFailure(error), pictureToastSeconds);
                                          notify(static_cast<int>(error.code), error.text);
                                      },
                                  .maxBytes = sharedPictureBytes,
                                  .timeout = sharedPictureSeconds,
                                  .publicOnly = !settings().localSharedPictures});
    // Means that the download was started, not that it succeeded; imageDownloadEvent reports the
    // end.
    return path;
}

} // namespace zandrel
