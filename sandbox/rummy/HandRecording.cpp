/*
 * Builds a replay file step by step while a hand is played. The constructor writes one start
 * record for each seated chair, note appends the numbers of later messages, and finish closes the
 * file with the end record and hands it over with the scores. They append to the same file_, so
 * the order of the calls is the order that a replay reads, and finish belongs once, at the end.
 * toJson and fromJson carry a half-written recording, with its seats and room, across to another
 * process.
 */
#include "sandbox/rummy/HandRecording.h"

#include "engine/io/Encoding.h"
#include "protocol/RecordJson.h"

namespace zandrel::sandbox::rummy {
namespace {

/// The messages after the deal whose entries a replay reads; the rest would end its reading.
constexpr std::array<std::uint16_t, 6> recordedMessages{SUB_S_DISCARD,     SUB_S_GET_CARD,   SUB_S_DROP,
                                                        SUB_S_USER_FINISH, SUB_S_EXTRA_TIME, SUB_S_PLAYER_EXIT};

} // namespace

// The start records differ in nickname, chair and score alone. The shared part therefore holds the
// cards of all the players and not those of one viewer. An empty open pile gives a current card of
// zero.
HandRecording::HandRecording(const Hand& hand, const Seating& seating, Chair dealer) : room_(seating.room()) {
    tagVideoGameStart shared{.lCellScore = room_.lCellScore,
                             .wPlayerCount = static_cast<std::uint16_t>(seating.chairs().size()),
                             .cbMagicCard = hand.magic(),
                             .cbCurrentCard = hand.openPile().empty() ? Card{} : hand.openPile().back(),
                             .wBankerUser = dealer,
                             .wCurrentUser = currentOnWire(hand)};
    for (const auto& [chair, player] : hand.players()) {
        shared.cbPlayStatus.at(chair) = 1;
        std::ranges::copy(player.cards(), shared.cbHandCardData.at(chair).begin());
    }
    std::vector<tagVideoGameStart> starts;
    for (const Chair chair : seating.chairs()) {
        const tagMobileUserInfoHead user = seating.userAt(chair);
        tagVideoGameStart start = shared;
        start.szNickName = user.szNickName;
        start.wChairID = chair;
        start.lScore = user.lScore;
        starts.push_back(start);
        seats_.push_back({.userId = user.dwUserID,
                          .gameId = user.dwGameID,
                          .nickName = user.szNickName,
                          .faceId = user.wFaceID,
                          .gender = user.cbGender,
                          .chair = chair});
    }
    file_.add(SUB_S_GAME_START, starts);
}

// Writes the number alone, without a body. A number outside the list is passed over silently, so
// the caller need not filter what it sends.
void HandRecording::note(std::uint16_t sub) {
    if (std::ranges::find(recordedMessages, sub) != recordedMessages.end()) {
        file_.add(sub);
    }
}

FinishedHand HandRecording::finish(const CMD_S_GameEnd& end, const PerChair<std::int64_t>& results) {
    file_.add(SUB_S_GAME_END, end);
    // The results are indexed by chair and not by the seat's position in the list, so gaps between
    // the chairs do no harm.
    for (RecordedSeat& seat : seats_) {
        seat.score = results.at(seat.chair);
    }
    return {.kindId = room_.wKindID,
            .kindName = "Rummy",
            .privateRoomId = privateRoomId,
            .serverId = room_.wServerID,
            .ownerId = ownerId,
            .cellScore = static_cast<std::int32_t>(room_.lCellScore),
            .seats = seats_,
            .file = file_.bytes()};
}

Json HandRecording::toJson() const {
    const Bytes& bytes = file_.bytes();
    return Json::object({{"file", base64Encode({reinterpret_cast<const char*>(bytes.data()), bytes.size()})},
                         {"seats", recordToJson(seats_)},
                         {"room", recordToJson(room_)},
                         {"privateRoomId", privateRoomId},
                         {"ownerId", ownerId}});
}

// The file may not be empty, because the constructor has written the start records before anything
// can be saved. An invalid_argument from the conversions becomes IllegalMove, which leaves callers
// one type to catch for bad data.
HandRecording HandRecording::fromJson(const Json& json) {
    HandRecording recording;
    const auto file = base64Decode(json["file"].text().value_or(""));
    if (!file || file->empty()) {
        throw IllegalMove("a saved hand's recording has no file");
    }
    try {
        recording.file_ = RoundFile(Bytes(file->begin(), file->end()));
        recording.seats_ = recordFromJson<std::vector<RecordedSeat>>(json["seats"]);
        recording.room_ = recordFromJson<tagGameServer>(json["room"]);
        recording.privateRoomId = recordFromJson<std::uint32_t>(json["privateRoomId"]);
        recording.ownerId = recordFromJson<std::uint32_t>(json["ownerId"]);
    } catch (const std::invalid_argument& error) {
        throw IllegalMove(std::string("a saved hand's recording: ") + error.what());
    }
    return recording;
}

} // namespace zandrel::sandbox::rummy
