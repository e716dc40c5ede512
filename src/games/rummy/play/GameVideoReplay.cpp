/*
 * Turns the bytes of a recorded round into replay messages and tells the player how fast to step
 * through them. onReadMessage takes one entry per call from the buffer, whose read position is the
 * only progress kept, and an empty result means there is nothing more to read. onHandleMessage
 * later receives those messages, refreshes the private room's round count where needed, and
 * answers with the step for the message's sub command. The closing standings come from the query
 * results and not from the buffer.
 */
#include "games/rummy/play/GameVideoReplay.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/Servers.h"
#include "games/rummy/play/GameLayer.h"
#include "protocol/Codec.h"
#include "table/privateroom/PriRoom.h"

namespace zandrel::rummy {
namespace {

/// The messages whose layouts the rummy table does not declare: their entries hold nothing after the sub command.
constexpr std::array<std::uint16_t, 8> bareEntries{101, 103, 105, 106, 107, 113, 114, 120};

// Reads the body that follows a sub command. The buffer must stand just after that word, and each
// branch has to consume its whole body, or the next entry would start at the wrong byte.
std::optional<VideoMessage> readEntry(std::uint16_t sub, InputStream& buffer) {
    if (sub == SUB_S_GAME_START) {
        auto start = std::make_shared<VideoStart>();
        start->startinfo.push_back(read_netdata<tagVideoGameStart>(buffer));
        // The count comes from the file: no more records than the bytes hold.
        const std::size_t further =
            start->startinfo.front().wPlayerCount >= 2 ? start->startinfo.front().wPlayerCount - 1u : 0u;
        for (auto& record : readRecords<tagVideoGameStart>(buffer, further)) {
            start->startinfo.push_back(std::move(record));
        }
        return VideoMessage{.msgsub = sub, .record = std::move(start)};
    }
    if (sub == SUB_S_GAME_END) {
        auto end = std::make_shared<VideoGameEnd>();
        end->end = read_netdata<CMD_S_GameEnd>(buffer);
        return VideoMessage{.msgsub = sub, .record = std::move(end)};
    }
    if (std::ranges::find(bareEntries, sub) != bareEntries.end()) {
        return VideoMessage{.msgsub = sub, .record = std::make_shared<VideoRecord>()};
    }
    // An unknown sub command has no known length, so there is no way to skip to the entry after
    // it.
    return std::nullopt;
}

/// The pace and the jump flag that each message gives, whatever it shows.
VideoStepResult stepOf(std::uint16_t sub) {
    switch (sub) {
    case 100: return {.speed = 20, .forward = true};
    case 101: return {.speed = 5, .forward = true};
    case 103: return {.speed = 25, .forward = true};
    case 104: return {.speed = 50, .forward = false};
    case 105: return {.speed = 5, .forward = false};
    case 106: return {.speed = 5, .forward = false};
    case 107: return {.speed = 10, .forward = false};
    case GameVideoReplay::SUB_PRIVATE_END: return {.speed = 20, .forward = false};
    default: return {.speed = 10};
    }
}

} // namespace

VideoShareMessage GameVideoReplay::getShareMessage(std::optional<std::uint32_t> playBackCode) const {
    return {.title = "Playback code:" + std::to_string(playBackCode.value_or(0)),
            .content = "Rummy game playback, exciting game, let's play together!",
            .url = yl::servers().HTTP_URL};
}

std::optional<VideoMessage> GameVideoReplay::onReadMessage(InputStream& buffer) const {
    if (buffer.getcurlen() >= buffer.getlen()) {
        return std::nullopt;
    }
    try {
        const auto sub = buffer.readword();
        return sub ? readEntry(*sub, buffer) : std::nullopt;
    } catch (const TruncatedPacket&) {
        // A cut entry ends the file; the messages before it stay.
        return std::nullopt;
    }
}

std::optional<VideoMessage>
GameVideoReplay::onGetPrivateEndMessage(const std::vector<CMD_MB_S_QueryVideoDetailsResult>& /*rounds*/,
                                        const std::vector<CMD_MB_S_QueryVideoInfoResult>& users) const {
    auto standings = std::make_shared<VideoPrivateEnd>();
    for (const auto& player : users) {
        // Keyed by chair: if two results name the same chair, the later total replaces the earlier
        // one.
        standings->lScore[player.wChairID] = player.dwTotalScore;
    }
    return VideoMessage{.msgsub = SUB_PRIVATE_END, .record = std::move(standings)};
}

VideoStepResult GameVideoReplay::onHandleMessage(GameModel* gameLayer, const VideoMessage& message, bool /*forward*/,
                                                 bool /*backward*/) {
    // The cast also yields null for a null gameLayer, so both a missing table and one of another
    // game end in the error result.
    if (!dynamic_cast<GameLayer*>(gameLayer)) {
        return {.forward = false,
                .error = true,
                .text = "Playback processing exception CODE" + std::to_string(Define_Video::CODE_VIEW_ERROR)};
    }
    if (message.msgsub == SUB_S_USER_FINISH && message.bIsPrivateRoom) {
        PriRoom& rooms = PriRoom::getInstance();
        if (rooms.isCurrentGameOpenPri(loginState().nCurGameKind)) {
            // A negative round is raised to 0 before the cast, since -1 would become 4294967295 as
            // an unsigned count.
            rooms.m_tabPriData.dwPlayCount = static_cast<std::uint32_t>(std::max(message.nGameRound, 0));
            if (auto* overlay = dynamic_cast<PriOverlay*>(rooms.priView())) {
                overlay->onRefreshInfo();
            }
        }
    }
    return stepOf(message.msgsub);
}

} // namespace zandrel::rummy
