/*
 * Keeps the hands that the sandbox's tables finish and answers the client's requests for lists,
 * details, playback codes and round files. A finished hand enters through `keep`, which adds a
 * round to a record and stores the round's file under a video number; the login server's handlers
 * and the web routes then look records up by GUID, room, code or video number. `records_`,
 * `files_` and the three counters are the shared state: the constructor loads them before it
 * registers the handlers, and `save` writes them under the same key. Handlers capture `this`, so
 * the object has to outlive their use.
 */
#include "sandbox/records/Records.h"

#include "engine/io/Encoding.h"
#include "protocol/CMD_Video.h"
#include "protocol/RecordJson.h"
#include "sandbox/login/Requests.h"

#include <fmt/format.h>

namespace zandrel::sandbox {
namespace {

constexpr auto videoMain = MDM_MB_VIDEO_PLAY_BACK_INFO;
/// Of a list: rows in one packet at most, so that a page may come in several.
constexpr std::size_t rowsPerPacket = 20;
// Both the constructor and `save` use this key, so a changed value would leave the records of
// earlier saves unread.
constexpr std::string_view savedKey = "records";

// Formats the clock's local time with every part padded with zeros, as in "2024-03-05 09:07:00",
// so that texts of equal length also sort by time.
std::string timeText(const Clock& clock, std::int64_t seconds) {
    const CalendarTime time = clock.localTime(seconds);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", time.year, time.month, time.day, time.hour, time.minute,
                       time.second);
}

} // namespace

// Appends one entry: the sub-command in two bytes, low byte first, then the record as it is. A
// `sub` of 300 (0x012C) is written as 2C 01. No length is written, so nothing here marks where one
// entry stops and the next starts.
void RoundFile::write(std::uint16_t sub, std::span<const std::uint8_t> record) {
    bytes_.push_back(static_cast<std::uint8_t>(sub & 0xff));
    bytes_.push_back(static_cast<std::uint8_t>(sub >> 8));
    bytes_.insert(bytes_.end(), record.begin(), record.end());
}

// Looks through all rounds and not just the last, so a player who sat in a single round of a
// series still finds the record in their list.
bool Records::Record::hasPlayer(std::uint32_t userId) const {
    return std::ranges::any_of(rounds, [userId](const Round& round) {
        return std::ranges::any_of(round.seats, [userId](const RecordedSeat& seat) { return seat.userId == userId; });
    });
}

// Matches by user and not by chair, since a player may change chairs between rounds. Scores of 500
// and -200 in two rounds give 300; a user who sat in none gets 0.
std::int64_t Records::Record::totalOf(std::uint32_t userId) const {
    std::int64_t total = 0;
    for (const Round& round : rounds) {
        for (const RecordedSeat& seat : round.seats) {
            total += seat.userId == userId ? seat.score : 0;
        }
    }
    return total;
}

Records::Records(Sandbox& sandbox) : sandbox_(sandbox) {
    // Everything is decoded into locals first, so a file that is no Base64 throws before
    // `records_` or `files_` has been replaced.
    sandbox.readState(savedKey, [this](const Json& saved) {
        auto records = recordFromJson<std::vector<Record>>(saved["records"]);
        std::map<std::string, Bytes, std::less<>> files;
        for (const auto& [videoNumber, text] : saved["files"].members()) {
            const auto bytes = base64Decode(text.text().value_or(""));
            if (!bytes) {
                throw std::invalid_argument("the round file " + videoNumber + " is no Base64");
            }
            files[videoNumber] = Bytes(bytes->begin(), bytes->end());
        }
        const auto counter = [&saved](const char* name) { return recordFromJson<std::uint32_t>(saved[name]); };
        records_ = std::move(records);
        files_ = std::move(files);
        // The larger value wins, so a saved counter can raise the starting one but never lower it.
        // A counter that fell back would hand out numbers that kept records already carry.
        nextVideoNumber_ = std::max(nextVideoNumber_, counter("nextVideoNumber"));
        nextCode_ = std::max(nextCode_, counter("nextCode"));
        nextGuid_ = std::max(nextGuid_, counter("nextGuid"));
    });
    serveLists();
    serveDetails();
    serveCodes();
    serveFiles();
    addCommands();
}

// The files are raw bytes, which JSON text cannot hold, hence the Base64 that the constructor
// decodes again. The counters are saved with the records so that numbers given out after a restart
// do not repeat those in use. The names here must match the ones the constructor reads.
void Records::save() {
    auto files = Json::object();
    for (const auto& [videoNumber, bytes] : files_) {
        files.set(videoNumber, base64Encode({reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
    }
    sandbox_.state().set(savedKey, Json::object({{"records", recordToJson(records_)},
                                                 {"files", std::move(files)},
                                                 {"nextVideoNumber", nextVideoNumber_},
                                                 {"nextCode", nextCode_},
                                                 {"nextGuid", nextGuid_}}));
}

// Returns the current number and then advances, so `nextVideoNumber_` is the first one not yet
// used.
std::string Records::newVideoNumber() {
    return std::to_string(nextVideoNumber_++);
}

std::string Records::newGuid() {
    // 32 characters, as the wire's field holds.
    return fmt::format("{:08X}{:024X}", sandbox_.random().between(0, 0x7fffffff), nextGuid_++);
}

// Picks the record that a hand belongs to. The hands of one private room share a record, so a
// series of five hands becomes one record with five rounds, while each hand without a private room
// opens a record of its own. The reference points into `records_` and must not be kept past the
// next hand, which may move the elements.
Records::Record& Records::recordFor(const FinishedHand& hand) {
    if (hand.privateRoomId != 0) {
        if (Record* open = byRoom(hand.privateRoomId)) {
            return *open;
        }
    }
    Record& record = records_.emplace_back();
    record.guid = newGuid();
    record.kindId = hand.kindId;
    record.kindName = hand.kindName;
    record.isPrivate = hand.privateRoomId != 0;
    // Holds a private room's number or else a server's id, two separate numberings that
    // `isPrivate` tells apart.
    record.roomId = record.isPrivate ? hand.privateRoomId : hand.serverId;
    record.ownerId = hand.ownerId;
    record.cellScore = hand.cellScore;
    // The time at which the first finished hand was kept, not the time at which the room was made.
    record.createdAt = sandbox_.clock().now();
    return record;
}

void Records::keep(const FinishedHand& hand) {
    Record& record = recordFor(hand);
    Round& round = record.rounds.emplace_back();
    round.videoNumber = newVideoNumber();
    // Read after the round has been added, so numbering starts at 1.
    round.number = static_cast<int>(record.rounds.size());
    round.endedAt = sandbox_.clock().now();
    round.seats = hand.seats;
    // The file's key has to equal the round's video number, since that number is all that `fileOf`
    // gets from a caller.
    files_[round.videoNumber] = hand.file;
}

// Null for an unknown number. The pointer leads into `files_`, so it holds only while that entry
// stays; the map's transparent comparison lets a view be looked up without building a string.
const Bytes* Records::fileOf(std::string_view videoNumber) const {
    const auto found = files_.find(videoNumber);
    return found == files_.end() ? nullptr : &found->second;
}

// Walks backwards so that index 0 is the newest record, which is what the index range in
// `serveLists` counts from. The pointers lead into `records_` and are meant for use within the
// request.
std::vector<const Records::Record*> Records::recordsOf(std::uint32_t userId, bool isPrivate) const {
    std::vector<const Record*> found;
    for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
        if (record->isPrivate == isPrivate && record->hasPlayer(userId)) {
            found.push_back(&*record);
        }
    }
    return found;
}

Records::Record* Records::byGuid(std::string_view guid) {
    const auto found = std::ranges::find(records_, guid, &Record::guid);
    return found == records_.end() ? nullptr : &*found;
}

Records::Record* Records::byRoom(std::uint32_t roomId) {
    // The newest, since a gold room's number is shared by all of its hands.
    for (auto record = records_.rbegin(); record != records_.rend(); ++record) {
        // Without the `isPrivate` test a gold record whose server id happens to equal the room
        // number could be returned.
        if (record->isPrivate && record->roomId == roomId) {
            return &*record;
        }
    }
    return nullptr;
}

Records::Record* Records::byCode(std::uint32_t code) {
    const auto found = std::ranges::find(records_, code, &Record::playbackCode);
    // A record that nobody has shared has the code 0, so without this test a search for 0 would
    // return the first unshared record.
    return code == 0 || found == records_.end() ? nullptr : &*found;
}

Records::Record* Records::byVideoNumber(std::string_view videoNumber) {
    for (Record& record : records_) {
        if (std::ranges::find(record.rounds, videoNumber, &Round::videoNumber) != record.rounds.end()) {
            return &record;
        }
    }
    return nullptr;
}

// The first request draws a code and notes who asked; later ones, from anyone, get the same code
// and leave `sharedBy` alone. The code covers the whole record, whichever round it was asked for.
std::uint32_t Records::codeFor(Record& record, std::uint32_t sharer) {
    if (record.playbackCode == 0) {
        record.playbackCode = nextCode_++;
        record.sharedBy = sharer;
    }
    return record.playbackCode;
}

// One line for each player of each record: the players' totals over the rounds, and the last round's number.
void Records::sendRows(Link& link, const std::vector<const Record*>& records) const {
    std::vector<CMD_MB_S_QueryVideoInfoResult> rows;
    for (const Record* record : records) {
        // `back()` below needs at least one round.
        if (record->rounds.empty()) {
            continue;
        }
        const Round& last = record->rounds.back();
        for (const RecordedSeat& seat : last.seats) {
            // The row carries the last round's video number; those of earlier rounds reach the
            // client through `sendDetails`.
            rows.push_back(
                {.iVideoType = record->isPrivate ? Define_Video::QUERY_PRIVATE_VIDEO : Define_Video::QUERY_NORMAL_VIDEO,
                 .dwUserID = seat.userId,
                 .dwPersonalRoomID = record->roomId,
                 .szNickName = seat.nickName,
                 .szPersonalGUID = record->guid,
                 .dwGameID = seat.gameId,
                 .wFaceID = seat.faceId,
                 .cbCreateRoom = static_cast<std::uint8_t>(record->ownerId == seat.userId),
                 .dwTotalScore = record->totalOf(seat.userId),
                 .CreateDate = wireDate(sandbox_.clock(), record->createdAt),
                 .szVideoNumber = last.videoNumber,
                 .wChairID = seat.chair,
                 .wKindID = record->kindId,
                 .cbGender = seat.gender,
                 .dwPlayBackUserID = record->sharedBy,
                 .lCellScore = record->cellScore,
                 .nGameNum = last.number});
        }
    }
    // Pages are cut by rows and not by records, so one record's players may fall into two packets.
    // For 45 rows the pages hold 20, 20 and 5.
    for (std::size_t first = 0; first < rows.size(); first += rowsPerPacket) {
        const auto count = std::min(rowsPerPacket, rows.size() - first);
        CMD_MB_S_QueryVideoInfoList page{.wListCount = static_cast<std::uint16_t>(count)};
        page.VideoInfo.assign(rows.begin() + static_cast<std::ptrdiff_t>(first),
                              rows.begin() + static_cast<std::ptrdiff_t>(first + count));
        link.send(videoMain, SUB_MB_QUERY_VIDEO_INFO_RESULT, page);
    }
    // Sent even when there were no rows, so that an empty result is answered too.
    link.send(videoMain, SUB_MB_QUERY_VIDEO_INFO_END);
}

void Records::serveLists() {
    const auto select = [this](std::int32_t type, std::uint32_t userId, std::uint32_t playBack, std::uint32_t roomId,
                               std::string_view guid, std::uint16_t begin, std::uint16_t end) {
        std::vector<const Record*> chosen;
        // The first criterion that is set decides: playback code, then GUID, then room, then the
        // player's own list. A code that matches nothing yields an empty result and does not fall
        // through to the next criterion.
        if (playBack != 0) {
            if (const Record* shared = byCode(playBack)) {
                chosen.push_back(shared);
            }
        } else if (!guid.empty()) {
            if (const Record* one = byGuid(guid)) {
                chosen.push_back(one);
            }
        } else if (roomId != 0) {
            if (const Record* one = byRoom(roomId)) {
                chosen.push_back(one);
            }
        } else {
            // Any type other than `QUERY_NORMAL_VIDEO` selects private records. The type matters
            // only in this branch.
            const auto own = recordsOf(userId, type != Define_Video::QUERY_NORMAL_VIDEO);
            // The range counts records, excludes `end` and is cut at the list's size. With 25
            // records, 10 to 30 gives the 15 from index 10 to 24; at two seats each they make 30
            // rows, sent as pages of 20 and 10.
            for (std::size_t index = begin; index < end && index < own.size(); ++index) {
                chosen.push_back(own[index]);
            }
        }
        return chosen;
    };
    // The club's room asks for these on a login link that it reopened and proves with nothing: they are served for the
    // player they name (see Unproven::Served).
    serve<CMD_MB_C_QueryVideoInfo>(
        sandbox_, videoMain, SUB_MB_QUERY_VIDEO_INFO,
        [this, select](Link& link, Account&, const CMD_MB_C_QueryVideoInfo& query) {
            // This query has no GUID, so the empty one passed here keeps `select` out of its GUID
            // branch. The handler holds its own copy of `select`, because the local one is gone
            // once `serveLists` returns.
            sendRows(link, select(query.iVideoType, query.dwUserID, query.dwPlayBack, query.dwPersonalRoomID, {},
                                  query.wIndexBegin, query.wIndexEnd));
        },
        Unproven::Served);
    serve<CMD_MB_C_QueryVideoInfoEX>(
        sandbox_, videoMain, SUB_MB_QUERY_VIDEO_INFOEX,
        [this, select](Link& link, Account&, const CMD_MB_C_QueryVideoInfoEX& query) {
            sendRows(link, select(query.iVideoType, query.dwUserID, query.dwPlayBack, query.dwPersonalRoomID,
                                  query.szdwPersonalGUID, query.wIndexBegin, query.wIndexEnd));
        },
        Unproven::Served);
}

// Each round in a packet of its own, so that the client folds several.
void Records::sendDetails(Link& link, const Record* record) const {
    // Null comes from a GUID or room that was not found, and is answered with the end packet
    // alone.
    if (record) {
        for (const Round& round : record->rounds) {
            CMD_MB_S_QueryVideoDetailsList page;
            for (const RecordedSeat& seat : round.seats) {
                page.VideoDetails.push_back({.dwUserID = seat.userId,
                                             .szPersonalGUID = record->guid,
                                             .szVideoNumber = round.videoNumber,
                                             .szNickName = seat.nickName,
                                             .dwGamesNum = static_cast<std::uint16_t>(round.number),
                                             .lScore = seat.score});
            }
            // Set once the seats are in, so the announced count matches the rows in the packet.
            page.wListCount = static_cast<std::uint16_t>(page.VideoDetails.size());
            link.send(videoMain, SUB_MB_QUERY_VIDEO_DETAILS_RESULT, page);
        }
    }
    link.send(videoMain, SUB_MB_QUERY_VIDEO_DETAILS_END);
}

void Records::serveDetails() {
    PacketServer& login = sandbox_.login();
    login.on<CMD_MB_C_QueryVideoDetails>(videoMain, SUB_MB_QUERY_VIDEO_DETAILS,
                                         [this](Link& link, const CMD_MB_C_QueryVideoDetails& query) {
                                             sendDetails(link, byGuid(query.szPersonalGUID));
                                         });
    login.on<CMD_MB_C_QueryVideoDetailsByRoomID>(videoMain, SUB_MB_QUERY_VIDEO_DETAILS_BY_ROOMID,
                                                 [this](Link& link, const CMD_MB_C_QueryVideoDetailsByRoomID& query) {
                                                     sendDetails(link, byRoom(query.dwPersonalRoomID));
                                                 });
}

// The club's room asks for these on a login link that it reopened and proves with nothing: they are served for the
// player they name (see Unproven::Served).
void Records::serveCodes() {
    serve<CMD_MB_C_QueryPlayBackCode_YZ>(
        sandbox_, videoMain, SUB_MB_QUERY_PLAYBACK_CODE_YZ,
        [this](Link& link, Account& account, const CMD_MB_C_QueryPlayBackCode_YZ& query) {
            // An unknown GUID still gets a reply, with the code 0, which `byCode` treats as no
            // code. A known one may change the record, since the first request makes the account
            // its sharer.
            Record* record = byGuid(query.szPersonalGUID);
            link.send(videoMain, SUB_MB_QUERY_PLAYBACK_YZ_CODE_RESULT,
                      CMD_MB_S_QueryPlayBackCode_YZ_Result{account.userId, query.szPersonalGUID,
                                                           record ? codeFor(*record, account.userId) : 0});
        },
        Unproven::Served);
    serve<CMD_MB_C_QueryPlayBackCode>(
        sandbox_, videoMain, SUB_MB_QUERY_PLAYBACK_CODE,
        [this](Link& link, Account& account, const CMD_MB_C_QueryPlayBackCode& query) {
            // Any round's video number leads to its record, so two rounds of one series yield the
            // same code.
            Record* record = byVideoNumber(query.szVideoNumber);
            link.send(videoMain, SUB_MB_QUERY_PLAYBACK_CODE_RESULT,
                      CMD_MB_S_QueryPlayBackCode_Result{account.userId, query.szVideoNumber,
                                                        record ? codeFor(*record, account.userId) : 0});
        },
        Unproven::Served);
}

void Records::serveFiles() {
    // The file of a round, to a player who proves who they are.
    sandbox_.web().route(std::string(filePath), [this](const WebCall& call) {
        const auto userId = Json(call.text("userid")).smallInteger().value_or(0);
        if (!sandbox_.accounts().authenticate(static_cast<std::uint32_t>(userId), call.text("dypass"))) {
            return ServedReply{.status = 403, .body = "", .contentType = "text/plain"};
        }
        // Looked up after the login check, so a caller who fails it gets 403 whether or not the
        // number exists.
        const Bytes* file = fileOf(call.text("vNumber"));
        if (!file) {
            return ServedReply{.status = 404, .body = "", .contentType = "text/plain"};
        }
        // Built from the range of bytes, so zero bytes inside the file do not cut it short.
        return ServedReply{.body = std::string(file->begin(), file->end()), .contentType = "application/octet-stream"};
    });

    // The web's lists: gold private-room battles (1) and the hands of gold rooms (2).
    serveSignedForLoggedIn(sandbox_, "getbattlerecord", [this](Account& account, const WebCall& call) {
        // True stands for the private-room battles, which is why it is passed on as `isPrivate`;
        // any `typeid` other than "1" gets the other list.
        const bool gold = call.text("typeid") == "1";
        Json list = Json::array();
        for (const Record* record : recordsOf(account.userId, gold)) {
            if (gold) {
                Json rounds = Json::array();
                for (const Round& round : record->rounds) {
                    Json players = Json::array();
                    for (const RecordedSeat& seat : round.seats) {
                        players.push(Json::object({{"GameID", Json(seat.gameId)},
                                                   {"NickName", Json(seat.nickName)},
                                                   {"Score", Json(seat.score)},
                                                   {"VideoNumber", Json(round.videoNumber)}}));
                    }
                    rounds.push(Json::object({{"GamesNum", Json(round.number)}, {"BattleUser", players}}));
                }
                const Account* owner = sandbox_.accounts().find(record->ownerId);
                // The owner may have no account here, in which case the name is left empty and the
                // game id is 0, while `RoomHostID` still gives the recorded id.
                list.push(Json::object({{"KindName", Json(record->kindName)},
                                        {"RoomID", Json(record->roomId)},
                                        {"NickName", Json(owner ? owner->nickName : "")},
                                        {"GameID", Json(owner ? owner->gameId : 0)},
                                        {"StartTime", Json(timeText(sandbox_.clock(), record->createdAt))},
                                        {"BaseScore", Json(record->cellScore)},
                                        {"Score", Json(record->totalOf(account.userId))},
                                        {"GUID", Json(record->guid)},
                                        {"KindID", Json(record->kindId)},
                                        {"RoomHostID", Json(record->ownerId)},
                                        {"GamesNum", rounds}}));
            } else {
                // `keep` gives a hand outside a private room its own record, so the last round is
                // the only one and `totalOf` is that hand's score.
                const Round& round = record->rounds.back();
                list.push(Json::object({{"KindName", Json(record->kindName)},
                                        {"GameTime", Json(timeText(sandbox_.clock(), round.endedAt))},
                                        {"Score", Json(record->totalOf(account.userId))},
                                        {"UserCount", Json(static_cast<std::int64_t>(round.seats.size()))}}));
            }
        }
        // The list's key depends on the type asked for: `bList` for battles, `sList` for single
        // hands.
        return success(Json::object({{gold ? "bList" : "sList", list}}));
    });
}

void Records::addCommands() {
    sandbox_.commands().add("records video NUMBER TEXT | records count N", [this](CommandLine& line) {
        const auto verb = line.word();
        if (verb == "video") {
            // As a faulty server would: the round keeps its file, and its lines and details name it so.
            const auto number = line.word();
            const auto renamed = line.word();
            Record* record = byVideoNumber(number);
            if (!record) {
                throw CommandError("no round has the video number " + number);
            }
            // The search cannot fail, since `byVideoNumber` found the record by this same number.
            std::ranges::find(record->rounds, number, &Round::videoNumber)->videoNumber = renamed;
            // Copies the bytes to the new name, as `fileOf` would otherwise find nothing for the
            // number that the lists now give. The entry under the old number stays.
            files_[renamed] = files_[number];
        } else if (verb == "count") {
            const auto expected = line.integer();
            if (static_cast<std::int64_t>(records_.size()) != expected) {
                // `NotYet` and not `CommandError`, because the count can still be reached as more
                // hands are kept.
                throw NotYet(fmt::format("{} records are kept", records_.size()));
            }
        } else {
            throw CommandError(fmt::format("'{}' is no records command; docs/journeys.md lists them", verb));
        }
    });
}

} // namespace zandrel::sandbox
