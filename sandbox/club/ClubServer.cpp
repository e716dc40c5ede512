/*
 * Runs the clubs of the sandbox: it stores each club with its members, play configurations, tables
 * and diamonds, answers the club client's packets and pushes changes to the members' links. A link
 * starts at logon, which hands over to welcome once the login is proven; welcome sets link.userId,
 * and the other packet handlers check their caller against it. Requests reserved for a club's
 * owner go through ownedBy, which answers a refusal itself. Signals from PrivateRooms keep the
 * table lists and battle counts up to date, and the same rooms draw on a club's diamonds through
 * ownerPays, spend and giveBack. Commands and the seed fill clubs without a client, through the
 * same createClub and apply that the packets use. The constructor restores what save wrote.
 */
#include "sandbox/club/ClubServer.h"

#include "protocol/CMD_Game.h"
#include "protocol/RecordJson.h"
#include "sandbox/login/Requests.h"
#include "sandbox/records/Records.h"

#include <algorithm>
#include <charconv>

namespace zandrel::sandbox {
namespace {

// Used when CLUBPORT is missing, is no integer or lies outside 1 to 65535.
constexpr std::uint16_t defaultPort = 6806;
constexpr std::string_view savedKey = "clubs";
// Sent to clients as wMaxMemberCount, and the point at which `club create` stops adding accounts.
constexpr std::uint16_t memberLimit = 500;
/// A play configuration's name travels in a field of this many characters.
constexpr std::size_t configNameCharacters = 13;
/// How many clubs a search for the recommended ones gives.
constexpr std::size_t recommendedCount = 10;
// A house player's place in housePlayers_ is also the place of its name here, so the length of
// this list caps how many can exist: the first four fill the seeded clubs and the other five can
// be applicants.
constexpr std::array houseNames{"Arjun", "Kavya", "Rohan", "Meera", "Isha", "Dev", "Tara", "Kabir", "Neha"};
constexpr std::array ownClubNames{"好友牌局", "周末欢乐圈", "老友记", "家人群"};
constexpr std::array joinedClubNames{"Arjun的牌友", "Kavya俱乐部", "Rohan之家", "Meera圈"};
// A fixed number, so that a search by club number has a club to find whatever the random numbers
// of the others are.
constexpr std::uint32_t findableClubId = 123456;
/// What a seeded club of the player's holds at first.
constexpr std::int64_t seededClubDiamonds = 200;
// The house players 0 to 3 belong to each seeded club; applicants are taken from place 4 on, so
// that none of them is a member already.
constexpr int seededMembers = 4;
/// The first of the sandbox's players has played this many battles in each seeded club, each next one one more.
constexpr std::uint32_t seededBattles = 3;
// One kind serves both the table list, where queryTables filters by it, and the records of the
// seeded battle.
constexpr std::uint32_t rummyKind = 57;
constexpr std::uint32_t seededRounds = 5;
constexpr std::int64_t seededCellScore = 100;
// Also the number of players that openTable reports as needed for its table.
constexpr std::uint8_t seededSeats = 4;
/// How far the picture store's number of an uploaded picture lies above the login's.
constexpr std::int64_t faceStoreOffset = 1000;

template <typename Record>
OutPutStream packetOf(std::uint16_t main, std::uint16_t sub, const Record& record) {
    return makePacket(main, sub, record);
}

// Walks the member list, which has no index; an unknown user or the user id 0 of a link not logged
// on is simply not found.
bool isMember(const ClubServer::Club& club, std::uint32_t userId) {
    return std::ranges::any_of(club.members, [&](const auto& member) { return member.userId == userId; });
}

/// The port of the settings file, 6806 unless it says otherwise.
std::uint16_t usualPort(Sandbox& sandbox) {
    // The value comes from a settings file, so its range is checked before the narrowing cast:
    // 70000 would otherwise turn into port 4464.
    const auto port = sandbox.clientSettings()["CLUBPORT"].integer().value_or(defaultPort);
    return port > 0 && port <= 0xFFFF ? static_cast<std::uint16_t>(port) : defaultPort;
}

} // namespace

// Listening comes first because the port written back to the client settings is the one the server
// reports, which clients then read. The saved state is restored next, followed by the packet
// handlers, the signals of the private rooms, the web calls and the commands.
ClubServer::ClubServer(Sandbox& sandbox) : sandbox_(sandbox), server_(sandbox.listen("club", usualPort(sandbox))) {
    server_.addMessages(clubMessages());
    sandbox.clientSettings().set("CLUBPORT", server_.port());
    sandbox.readState(savedKey, [this](const Json& saved) {
        // The state holds a plain list of clubs; the map's key is rebuilt from each club's own
        // dwGroupID. The id is copied out before the club is moved from.
        std::map<std::uint32_t, Club> clubs;
        for (Club& club : recordFromJson<std::vector<Club>>(saved["clubs"])) {
            const std::uint32_t groupId = club.property.dwGroupID;
            clubs[groupId] = std::move(club);
        }
        auto applications = recordFromJson<std::vector<tagIMApplyMessage>>(saved["applications"]);
        for (const std::uint32_t userId : recordFromJson<std::vector<std::uint32_t>>(saved["housePlayers"])) {
            // A house player whose account is gone is dropped, since housePlayer dereferences the
            // account it looks up. The size check keeps the list within houseNames.
            if (sandbox_.accounts().find(userId) && housePlayers_.size() < houseNames.size()) {
                housePlayers_.push_back(userId);
            }
        }
        clubs_ = std::move(clubs);
        applications_ = std::move(applications);
        // Taking the larger value means that a counter never falls below its starting value, so
        // new messages, clubs and configurations do not reuse a number that the restored state has
        // already given out.
        nextMessageId_ = std::max(nextMessageId_, recordFromJson<std::uint32_t>(saved["nextMessageId"]));
        nextSequence_ = std::max(nextSequence_, recordFromJson<std::uint32_t>(saved["nextSequence"]));
        nextConfigId_ = std::max(nextConfigId_, recordFromJson<std::uint32_t>(saved["nextConfigId"]));
    });

    // Registers a member function as a handler; the record type is deduced from the handler's
    // second parameter, so a packet cannot be bound to a handler of another record. Handlers with
    // an extra argument, or with a body whose layout varies, are registered by hand below.
    const auto on = [this]<typename Record>(std::uint16_t main, std::uint16_t sub,
                                            void (ClubServer::*handler)(Link&, const Record&)) {
        server_.on<Record>(
            main, sub, std::function<void(Link&, const Record&)>([this, handler](Link& link, const Record& request) {
                (this->*handler)(link, request);
            }));
    };
    on(MDM_GA_LOGIC_SERVICE, SUB_GA_LOGON_SERVER, &ClubServer::logon);
    on(MDM_GA_LOGIC_SERVICE, SUB_GA_SEARCH_GROUP, &ClubServer::search);
    on(MDM_GA_LOGIC_SERVICE, SUB_GA_CREATE_GROUP, &ClubServer::create);
    // The body is read by hand because the parts after its head depend on the bits in that head.
    server_.on(MDM_GA_LOGIC_SERVICE, SUB_GA_UPDATE_GROUP,
               [this](Link& link, InputStream& body) { update(link, body); });
    on(MDM_GA_LOGIC_SERVICE, SUB_GA_DELETE_GROUP, &ClubServer::dismiss);
    // Adding and changing share one reader; the flag tells it which of the two body layouts to
    // expect.
    server_.on(MDM_GA_LOGIC_SERVICE, SUB_GA_APPEND_CONFIG,
               [this](Link& link, InputStream& body) { storeConfig(link, body, false); });
    server_.on(MDM_GA_LOGIC_SERVICE, SUB_GA_MODIFY_CONFIG,
               [this](Link& link, InputStream& body) { storeConfig(link, body, true); });
    on(MDM_GA_LOGIC_SERVICE, SUB_GA_DELETE_CONFIG, &ClubServer::deleteConfig);
    on(MDM_GA_LOGIC_SERVICE, SUB_GA_DELETE_MEMBER, &ClubServer::removeMember);
    server_.on<SUB_GA_ApplyRequest>(
        MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_REQUEST,
        std::function<void(Link&, const SUB_GA_ApplyRequest&)>([this](Link& link, const SUB_GA_ApplyRequest& request) {
            // apply is also used by commands and the seed, where no link waits for an answer, so
            // it reports a refusal by returning null and the text is sent here. When isCaller
            // fails it has already answered, and the short circuit keeps a second failure from
            // being sent.
            if (isCaller(link, request.dwUserID) && !apply(request.dwUserID, request.dwGroupID)) {
                fail(link, "无法申请加入该亲友圈");
            }
        }));
    on(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_RESPOND, &ClubServer::respond);
    on(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_DELETE, &ClubServer::withdraw);
    server_.on<SUB_GA_QueryBattle>(
        MDM_GA_LOGIC_SERVICE, SUB_GA_QUERY_BATTLE,
        std::function<void(Link&, const SUB_GA_QueryBattle&)>(
            [this](Link& link, const SUB_GA_QueryBattle& request) { queryBattle(link, request, false); }));
    // The totals and the list per member take the same request; the flag decides whether the
    // members' rows are added.
    server_.on<SUB_GA_QueryBattle>(
        MDM_GA_LOGIC_SERVICE, SUB_GA_QUERY_TOTAL_BATTLE,
        std::function<void(Link&, const SUB_GA_QueryBattle&)>(
            [this](Link& link, const SUB_GA_QueryBattle& request) { queryBattle(link, request, true); }));
    on(MDM_GA_LOGIC_SERVICE, SUB_GA_SETTLE_BATTLE, &ClubServer::settle);
    on(MDM_GA_GROUP_SERVICE, SUB_GA_ENTER_GROUP, &ClubServer::enter);
    on(MDM_GA_BATTLE_SERVICE, SUB_GA_QUERY_TABLE, &ClubServer::queryTables);
    on(MDM_GA_BATTLE_SERVICE, SUB_GA_GET_TABLE_USERLIST, &ClubServer::tableUsers);

    // The journal tells when the club's connection ends, whoever ends it.
    linkClosed_ =
        server_.onClosed.connect([&sandbox](Link&) { sandbox.journal().record(Sender::Client, "club close"); });
    auto& privateRooms = sandbox.get<PrivateRooms>();
    // From here on the private rooms may call ownerPays, spend and giveBack on this object; the
    // destructor takes the pointer back.
    privateRooms.setClubPurse(this);
    roomCreated_ = privateRooms.onCreated.connect([this](const PrivateRoom& room) { tableCreated(room); });
    roomEnded_ = privateRooms.onEnded.connect([this](const PrivateRoom& room) { tableEnded(room); });
    seatChanged_ = privateRooms.onSeatChanged.connect(
        [this](const PrivateRoom& room, std::uint32_t /*userId*/, bool sat) { seatChanged(room, sat); });
    firstHand_ = privateRooms.onFirstHand.connect(
        [this](const PrivateRoom& room, std::uint32_t userId) { battlePlayed(room, userId); });
    // The club screens ask for any user's public profile by this name, which differs from the lobby's own. It names
    // an uploaded picture twice, as the login does and as the picture store does, by different numbers, so that a
    // screen that reads the wrong one shows in the faces it keeps.
    serveSignedByUser(sandbox, "GetUserInfo", [](Account& account, const WebCall&) {
        // An account without an uploaded picture gives 0 in both fields. With customId 7 the
        // answer carries CustomID 7 and CustomFaceID 1007.
        const auto customId = account.state["face"]["customId"].integer().value_or(0);
        return success(Json::object({{"valid", true},
                                     {"UserID", account.userId},
                                     {"GameID", account.gameId},
                                     {"NickName", account.nickName},
                                     {"CustomID", customId},
                                     {"CustomFaceID", customId == 0 ? 0 : customId + faceStoreOffset},
                                     {"cbGender", account.gender},
                                     {"UnderWrite", ""}}));
    });
    // This name and the next web call's differ in letter case alone, so the spelling has to stay
    // exact. This one lists the series of the whole club, the other those in which the signing
    // member sat.
    serveSignedByUser(sandbox, "getgroupbattlerecord", [this](Account& caller, const WebCall& call) {
        return success(battlesOf(caller, call, std::nullopt));
    });
    // One member's battles: the request is signed for that member.
    serveSignedByUser(sandbox, "GetGroupBattleRecord", [this](Account& member, const WebCall& call) {
        return success(battlesOf(member, call, member.gameId));
    });
    sandbox.commands().add(
        "club create NAME [OWNER] | apply CLUB USER | seed OWN JOINED [APPLICANTS] | sit ROOM [USER] | "
        "expect-config CLUB NAME ROUNDS | expect-no-config CLUB NAME",
        [this](CommandLine& line) { runCommand(line); });
}

// Carries out one `club` command. CommandError marks a command that cannot be done, while NotYet
// marks an expectation that the club's present state does not meet.
void ClubServer::runCommand(CommandLine& line) {
    if (line.accept("create")) {
        const auto name = line.word();
        const auto owner =
            line.atEnd() ? sandbox_.accounts().playerOrNewcomer().userId : static_cast<std::uint32_t>(line.integer());
        auto& club = createClub(owner, name);
        // Each known account joins without applying, up to the member limit, and is sent the club
        // as if it had been let in. The owner is skipped because createClub has already made them
        // the first member.
        for (const auto& account : sandbox_.accounts().all()) {
            if (account.userId != owner && club.members.size() < memberLimit) {
                club.members.push_back({account.userId, now()});
                sendToUser(account.userId, packetOf(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_PROPERTY, club.property));
            }
        }
        // wMemberCount is a copy of the list's size that clients are shown, so whatever changes
        // members has to set it again.
        club.property.wMemberCount = static_cast<std::uint16_t>(club.members.size());
    } else if (line.accept("apply")) {
        const auto groupId = static_cast<std::uint32_t>(line.integer());
        const auto userId = static_cast<std::uint32_t>(line.integer());
        if (!apply(userId, groupId)) {
            throw CommandError("that user cannot apply to that club");
        }
    } else if (line.accept("sit")) {
        sitAtTable(line);
    } else if (line.accept("expect-config")) {
        const Club* club = find(static_cast<std::uint32_t>(line.integer()));
        const auto name = line.word();
        const auto rounds = line.integer();
        if (!club) {
            throw CommandError("no such club");
        }
        // Name and rounds must match in the same configuration; two configurations that each match
        // one of them do not count.
        const bool kept = std::ranges::any_of(
            club->configs, [&](const PlayConfig& config) { return config.name == name && config.rounds == rounds; });
        if (!kept) {
            throw NotYet(fmt::format("the club keeps no play configuration '{}' of {} rounds", name, rounds));
        }
    } else if (line.accept("expect-no-config")) {
        const Club* club = find(static_cast<std::uint32_t>(line.integer()));
        const auto name = line.word();
        if (!club) {
            throw CommandError("no such club");
        }
        if (std::ranges::any_of(club->configs, [&](const PlayConfig& config) { return config.name == name; })) {
            throw NotYet(fmt::format("the club still keeps a play configuration '{}'", name));
        }
    } else if (line.accept("seed")) {
        Seed seed;
        seed.own = static_cast<int>(line.integer());
        seed.joined = static_cast<int>(line.integer());
        seed.applicants = line.atEnd() ? 0 : static_cast<int>(line.integer());
        // The limits follow from the name lists: four own clubs, four joined ones and 9 - 4 = 5
        // applicants. They keep the later .at lookups in seedFor and housePlayer within range.
        if (seed.own < 0 || seed.joined < 0 || seed.applicants < 0 || seed.own > std::ssize(ownClubNames) ||
            seed.joined > std::ssize(joinedClubNames) || seed.applicants > std::ssize(houseNames) - seededMembers) {
            throw CommandError("too many clubs or applicants to seed");
        }
        // Nothing is created yet: seedFor reads this when a player is welcomed, because the clubs
        // need that player as owner or member.
        seed_ = seed;
    } else {
        throw CommandError(
            "the club server knows 'create', 'apply', 'seed', 'sit', 'expect-config' and 'expect-no-config'");
    }
}

// Seats a club member at a table: the USER given, or else the first one free to sit.
void ClubServer::sitAtTable(CommandLine& line) {
    auto& privateRooms = sandbox_.get<PrivateRooms>();
    PrivateRoom* room = privateRooms.find(static_cast<std::uint32_t>(line.integer()));
    // A groupId of 0 marks a room that belongs to no club.
    const Club* club = room && room->groupId != 0 ? find(room->groupId) : nullptr;
    if (!club) {
        throw CommandError("that room is no table of a club");
    }
    std::optional<std::uint32_t> userId;
    if (!line.atEnd()) {
        userId = static_cast<std::uint32_t>(line.integer());
    } else {
        // The first member, other than the player, who has no seat there yet.
        const Account* player = sandbox_.accounts().player();
        for (const Member& member : club->members) {
            if ((!player || member.userId != player->userId) &&
                std::ranges::find(room->seated, member.userId) == room->seated.end()) {
                userId = member.userId;
                break;
            }
        }
    }
    // Covers both ways of choosing: a search that found nobody, and a USER who is not in this
    // club.
    if (!userId || !isMember(*club, *userId)) {
        throw CommandError("no member of the club can take that seat");
    }
    if (!privateRooms.takeSeat(*room, *userId)) {
        throw CommandError("the table has ended or is full");
    }
}

// Makes the room, two finished rounds with their replay files, and the end of the series, in the
// order a played series would go. battlesOf can then list it without any hand having been played.
// When the room cannot be created the club stays without a record.
void ClubServer::recordBattle(Club& club, Account& host, const std::vector<Account*>& players) {
    // A series that ended before the sandbox started, in the replay service's records like any other: two rounds
    // that leave the first two players level at the top.
    auto& privateRooms = sandbox_.get<PrivateRooms>();
    PrivateRoom* room = privateRooms.create(host, seededRounds, seededCellScore,
                                            static_cast<std::uint8_t>(players.size()), Define_Private::ONE_PAY, false);
    if (!room) {
        return;
    }
    // battlesOf goes from a record's room number to the room and compares its groupId, so without
    // this line the series would belong to no club.
    room->groupId = club.property.dwGroupID;
    // One row for each round, one column for each seat. The totals are 200 + 100 = 300, 100 + 200
    // = 300 and -300 - 300 = -600, and each row adds up to zero.
    const std::array<std::array<std::int64_t, 3>, 2> scores{{{200, 100, -300}, {100, 200, -300}}};
    // Each round is kept as a hand of its own under the same room number and server id.
    for (const auto& round : scores) {
        FinishedHand hand{.kindId = static_cast<std::uint16_t>(rummyKind),
                          .kindName = "Rummy",
                          .privateRoomId = room->number,
                          .serverId = room->serverId,
                          .ownerId = host.userId,
                          .cellScore = static_cast<std::int32_t>(seededCellScore)};
        rummy::tagVideoGameStart shared{.lCellScore = seededCellScore,
                                        .wPlayerCount = static_cast<std::uint16_t>(players.size()),
                                        .cbMagicCard = 0x05,
                                        .cbCurrentCard = 0x29};
        rummy::CMD_S_GameEnd end;
        // Stops at three seats even if more players are passed, since a round has three scores.
        for (std::size_t seat = 0; seat < players.size() && seat < round.size(); ++seat) {
            const Account& player = *players[seat];
            hand.seats.push_back({.userId = player.userId,
                                  .gameId = player.gameId,
                                  .nickName = player.nickName,
                                  .faceId = player.faceId,
                                  .gender = player.gender,
                                  .chair = static_cast<std::uint16_t>(seat),
                                  .score = round[seat]});
            shared.cbPlayStatus.at(seat) = 1;
            // Each player was dealt the thirteen cards of one suit.
            for (std::size_t card = 0; card < shared.cbHandCardData.at(seat).size(); ++card) {
                // The high four bits hold the suit and the low four the rank, counted from 1: seat
                // 1 gets 0x11 for its first card and 0x1D for its thirteenth.
                shared.cbHandCardData.at(seat).at(card) = static_cast<std::uint8_t>((seat << 4U) | (card + 1));
            }
            end.lGameScore.at(seat) = round[seat];
        }
        std::vector<rummy::tagVideoGameStart> starts;
        // The start message is stored once for each seat: the table's data is shared, while the
        // nickname and chair are that seat's own.
        for (const RecordedSeat& seat : hand.seats) {
            auto start = shared;
            start.szNickName = seat.nickName;
            start.wChairID = seat.chair;
            starts.push_back(start);
        }
        RoundFile file;
        file.add(rummy::SUB_S_GAME_START, starts);
        file.add(rummy::SUB_S_GAME_END, end);
        hand.file = file.bytes();
        sandbox_.get<Records>().keep(hand);
    }
    // Two of the five rounds count as played, so the series ends early, as a dismissed one would.
    room->played = static_cast<std::uint32_t>(scores.size());
    privateRooms.end(*room);
    // The sandbox's own players have counts of their own seeding; the host's is what the records show.
    if (const auto member = std::ranges::find(club.members, host.userId, &Member::userId);
        member != club.members.end()) {
        ++member->battles;
    }
}

// Turns one recorded series into the JSON of the battle list. Note that GamesNum means two things:
// in the series it is the list of rounds, within a round it is that round's number.
Json ClubServer::battleOf(const Records::Record& record) const {
    Json rounds = Json::array();
    for (const Records::Round& round : record.rounds) {
        Json users = Json::array();
        for (const RecordedSeat& seat : round.seats) {
            users.push(Json::object({{"GameID", seat.gameId},
                                     {"NickName", seat.nickName},
                                     {"Score", seat.score},
                                     {"VideoNumber", round.videoNumber}}));
        }
        rounds.push(Json::object({{"GamesNum", round.number}, {"BattleUser", std::move(users)}}));
    }
    // The host's account is looked up by id and may be missing; the series is then listed with an
    // empty nickname and game id 0.
    const Account* host = sandbox_.accounts().find(record.ownerId);
    const CalendarTime start = sandbox_.clock().localTime(record.createdAt);
    return Json::object({{"KindName", record.kindName},
                         {"RoomID", record.roomId},
                         {"NickName", host ? host->nickName : std::string()},
                         {"GameID", host ? host->gameId : 0},
                         {"StartTime", fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", start.year, start.month,
                                                   start.day, start.hour, start.minute, start.second)},
                         {"BaseScore", record.cellScore},
                         {"PlayMode", 0},
                         {"GUID", record.guid},
                         {"KindID", record.kindId},
                         {"RoomHostID", record.ownerId},
                         {"GamesNum", std::move(rounds)}});
}

// Lists the series of the club named in the call, for a member of that club. With a gameId, a
// series counts if that player sat in at least one of its rounds; without one, each series of the
// club counts.
Json ClubServer::battlesOf(const Account& member, const WebCall& call, std::optional<std::uint32_t> gameId) {
    std::uint32_t groupId = 0;
    const std::string text = call.text("groupid");
    // Text that is no number leaves groupId at 0, a number createClub never gives, so the answer
    // is an empty list instead of an error.
    std::from_chars(text.data(), text.data() + text.size(), groupId);
    const Club* club = find(groupId);
    Json list = Json::array();
    if (club && isMember(*club, member.userId)) {
        // Every series played at one of the club's tables, of which at least one round ended.
        for (const Records::Record& record : sandbox_.get<Records>().all()) {
            // The record itself does not name a club; the link runs through the private room, so a
            // series whose room is no longer found is left out.
            const PrivateRoom* room = record.isPrivate ? sandbox_.get<PrivateRooms>().find(record.roomId) : nullptr;
            const bool played = !gameId || std::ranges::any_of(record.rounds, [&](const Records::Round& round) {
                return std::ranges::any_of(round.seats,
                                           [&](const RecordedSeat& seat) { return seat.gameId == *gameId; });
            });
            if (room && room->groupId == groupId && played) {
                list.push(battleOf(record));
            }
        }
    }
    return Json::object({{"bList", std::move(list)}});
}

void ClubServer::sendToMembers(const Club& club, const OutPutStream& packet) {
    for (const Member& member : club.members) {
        sendToUser(member.userId, packet);
    }
}

// Adds a member's new room to the club's table list and announces it. Rooms without a club, and
// rooms whose owner is not a member, are passed over.
void ClubServer::tableCreated(const PrivateRoom& room) {
    Club* club = room.groupId != 0 ? find(room.groupId) : nullptr;
    const Account* creator = sandbox_.accounts().find(room.ownerId);
    if (!club || !creator || !isMember(*club, room.ownerId)) {
        return;
    }
    // The listed entry itself is sent, so members are shown exactly what a later queryTables would
    // give them.
    const auto& table =
        club->tables.emplace_back(tagPersonalTableInfo{.dwGroupID = room.groupId,
                                                       .dwPersonalRoomID = room.number,
                                                       .dwKindID = rummyKind,
                                                       .dwUserID = room.ownerId,
                                                       .szNickName = creator->nickName,
                                                       .wCurSitPlayer = static_cast<std::uint16_t>(room.seated.size()),
                                                       .wJoinGamePeopleCount = room.players,
                                                       .cbPayMode = room.payMode,
                                                       .szCreateTime = "12:00"});
    ++club->roomsCreated;
    sendToMembers(*club, packetOf(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_CREATE, table));
}

// Follows a player sitting down or standing up. The push names the room and the direction only;
// the count stored here reaches clients with the next table list.
void ClubServer::seatChanged(const PrivateRoom& room, bool sat) {
    Club* club = room.groupId != 0 ? find(room.groupId) : nullptr;
    if (!club) {
        return;
    }
    const auto table = std::ranges::find(club->tables, room.number, &tagPersonalTableInfo::dwPersonalRoomID);
    if (table == club->tables.end()) {
        return;
    }
    // Taken from the room rather than counted up or down, so a repeated signal cannot make it
    // drift.
    table->wCurSitPlayer = static_cast<std::uint16_t>(room.seated.size());
    sendToMembers(*club, packetOf(MDM_GA_BATTLE_SERVICE, SUB_GA_USER_TABLE_STATUS,
                                  CMD_GA_UserTableStatus{room.groupId, room.number, sat}));
}

// Adds to the battle count that settle later draws on. The count belongs to the membership, so a
// player who is no longer a member is not counted.
void ClubServer::battlePlayed(const PrivateRoom& room, std::uint32_t userId) {
    Club* club = room.groupId != 0 ? find(room.groupId) : nullptr;
    if (!club) {
        return;
    }
    if (const auto member = std::ranges::find(club->members, userId, &Member::userId); member != club->members.end()) {
        ++member->battles;
    }
}

// The private rooms hold a plain pointer to this object and would call into a destroyed one if it
// stayed set.
ClubServer::~ClubServer() {
    sandbox_.get<PrivateRooms>().setClubPurse(nullptr);
}

// Has three outcomes: no value when the club does not exist or the user is not a member, false
// when the players pay themselves, and true for any other pay type.
std::optional<bool> ClubServer::ownerPays(std::uint32_t groupId, std::uint32_t userId) const {
    const auto club = clubs_.find(groupId);
    if (club == clubs_.end() || !isMember(club->second, userId)) {
        return std::nullopt;
    }
    return club->second.rule.cbPayTypeMask != GROUP_PAY_PLAYERS;
}

// Counts diamonds as spent by the club and, with fromStock, also takes them out of its stock. The
// conditions are tested before anything changes, so false means that nothing was booked. An amount
// of 0 is accepted.
bool ClubServer::spend(std::uint32_t groupId, std::int64_t diamonds, bool fromStock) {
    Club* club = find(groupId);
    if (!club || diamonds < 0 || (fromStock && club->wealth.lIngot < diamonds)) {
        return false;
    }
    // The running total stops at the largest value instead of wrapping to a negative one; the
    // spending itself still goes through.
    if (__builtin_add_overflow(club->diamondsSpent, diamonds, &club->diamondsSpent)) {
        club->diamondsSpent = std::numeric_limits<std::int64_t>::max();
    }
    if (fromStock) {
        club->wealth.lIngot -= diamonds;
        sendWealth(*club);
    }
    return true;
}

// Undoes a spend, wholly or in part; an unknown club or an amount of 0 or less changes nothing.
// The caller must pass the same choice of stock as for the spend, or the stock and the total no
// longer agree.
void ClubServer::giveBack(std::uint32_t groupId, std::int64_t diamonds, bool toStock) {
    Club* club = find(groupId);
    if (!club || diamonds <= 0) {
        return;
    }
    // The total does not go below zero: giving back 50 after 30 were spent leaves 0.
    club->diamondsSpent = std::max<std::int64_t>(club->diamondsSpent - diamonds, 0);
    if (toStock) {
        if (__builtin_add_overflow(club->wealth.lIngot, diamonds, &club->wealth.lIngot)) {
            club->wealth.lIngot = std::numeric_limits<std::int64_t>::max();
        }
        sendWealth(*club);
    }
}

// Sends the stock in the same packet that update uses, with the wealth part alone. kindBits is
// derived from the parts that are set and tells the client which ones follow, so it must be
// written before them.
void ClubServer::sendWealth(const Club& club) {
    GroupChange change;
    change.wealth = club.wealth;
    OutPutStream packet(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_UPDATE);
    write_netdata(packet, CMD_GA_GroupUpdate{club.property.dwGroupID, change.kindBits()});
    writeGroupChange(packet, change);
    sendToMembers(club, packet);
}

void ClubServer::tableEnded(const PrivateRoom& room) {
    Club* club = room.groupId != 0 ? find(room.groupId) : nullptr;
    if (!club) {
        return;
    }
    // The dismissal is announced only if a listed table was removed, so a room that was never
    // listed, or one that ends twice, sends nothing.
    if (std::erase_if(club->tables, [&](const auto& table) { return table.dwPersonalRoomID == room.number; }) > 0) {
        sendToMembers(*club, packetOf(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_DISMISS,
                                      CMD_CS_S_DismissClubTable{room.groupId, room.number}));
    }
}

// Puts an open table into a seeded club with its creator already sitting there. The entry is added
// directly and no packet is sent, as welcome seeds before it sends the player anything.
void ClubServer::openTable(Club& club, Account& creator) {
    PrivateRoom* room = sandbox_.get<PrivateRooms>().create(creator, seededRounds, seededCellScore, seededSeats,
                                                            Define_Private::ONE_PAY, false);
    if (!room) {
        return;
    }
    // create is called without a club, so the room is tied to it here, before a seat is taken.
    room->groupId = club.property.dwGroupID;
    // Its creator waits at it for others.
    sandbox_.get<PrivateRooms>().takeSeat(*room, creator.userId);
    // Built after the seat was taken, so that wCurSitPlayer includes the creator.
    club.tables.push_back(tagPersonalTableInfo{.dwGroupID = club.property.dwGroupID,
                                               .dwPersonalRoomID = room->number,
                                               .dwKindID = rummyKind,
                                               .dwUserID = creator.userId,
                                               .szNickName = creator.nickName,
                                               .wCurSitPlayer = static_cast<std::uint16_t>(room->seated.size()),
                                               .wJoinGamePeopleCount = seededSeats,
                                               .szCreateTime = "12:00"});
    ++club.roomsCreated;
}

// Gives the house player at a place, making the missing accounts up to it on first use, so the
// same place gives the same account each time. A place beyond the name list throws from
// houseNames.at.
Account& ClubServer::housePlayer(std::size_t index) {
    while (housePlayers_.size() <= index) {
        Account& account = sandbox_.accounts().create();
        account.nickName = houseNames.at(housePlayers_.size());
        housePlayers_.push_back(account.userId);
    }
    return *sandbox_.accounts().find(housePlayers_[index]);
}

// Builds the clubs that `club seed` asked for around the player being welcomed. The claim is asked
// for only when a seed is set, so a login before the command does not touch it.
void ClubServer::seedFor(Account& player) {
    if (!seed_ || !player.claim("club seed")) {
        return;
    }
    const std::uint32_t playerId = player.userId;
    // Adds the house players with battle counts of 3, 4, 5 and 6 by place, then the extra users
    // with none. The club's owner must be passed as skip when that is a house player, since
    // createClub has already listed them; 0 skips nobody.
    const auto addMembers = [this](Club& club, std::uint32_t skip, std::initializer_list<std::uint32_t> extra) {
        for (int index = 0; index < seededMembers; ++index) {
            const std::uint32_t userId = housePlayer(static_cast<std::size_t>(index)).userId;
            if (userId != skip) {
                club.members.push_back(
                    {.userId = userId, .joined = now(), .battles = seededBattles + static_cast<std::uint32_t>(index)});
            }
        }
        for (std::uint32_t userId : extra) {
            club.members.push_back({userId, now()});
        }
        club.property.wMemberCount = static_cast<std::uint16_t>(club.members.size());
    };
    // The first own club alone gets the open table, the recorded battle and the applicants, so a
    // seed without own clubs ignores its applicants.
    std::optional<std::uint32_t> firstOwn;
    for (int index = 0; index < seed_->own; ++index) {
        Club& club = createClub(playerId, ownClubNames.at(static_cast<std::size_t>(index)), "欢迎大家一起来玩！");
        club.wealth.lIngot = seededClubDiamonds;
        addMembers(club, 0, {});
        if (!firstOwn) {
            firstOwn = club.property.dwGroupID;
            openTable(club, housePlayer(0));
            recordBattle(club, player, {&player, &housePlayer(0), &housePlayer(1)});
        }
    }
    // Club number index is owned by house player index; with four joined clubs at most, the owner
    // is one of the seeded members and has to be skipped.
    for (int index = 0; index < seed_->joined; ++index) {
        const std::uint32_t owner = housePlayer(static_cast<std::size_t>(index)).userId;
        Club& club = createClub(owner, joinedClubNames.at(static_cast<std::size_t>(index)), "一起打牌吧");
        addMembers(club, owner, {playerId});
    }
    // The number is fixed, so this club is made once and shared; the seeding of a further player
    // finds it and moves on. The player is left out of it on purpose, to have a club to search for
    // and apply to.
    if (!clubs_.contains(findableClubId)) {
        Club& club = createClub(housePlayer(0).userId, "拉米大师", "高手云集", GROUP_PAY_OWNER, findableClubId);
        addMembers(club, housePlayer(0).userId, {});
    }
    for (int index = 0; firstOwn && index < seed_->applicants; ++index) {
        apply(housePlayer(static_cast<std::size_t>(seededMembers) + static_cast<std::size_t>(index)).userId, *firstOwn);
    }
}

// Writes what the constructor reads back, under the same key names. The clubs go out as a list
// because each holds its own number; a seed that was set but not used is not kept.
void ClubServer::save() {
    std::vector<Club> clubs;
    for (const auto& [groupId, club] : clubs_) {
        clubs.push_back(club);
    }
    sandbox_.state().set(savedKey, Json::object({{"clubs", recordToJson(clubs)},
                                                 {"applications", recordToJson(applications_)},
                                                 {"housePlayers", recordToJson(housePlayers_)},
                                                 {"nextMessageId", nextMessageId_},
                                                 {"nextSequence", nextSequence_},
                                                 {"nextConfigId", nextConfigId_}}));
}

// The sandbox's clock is read instead of the system's, so that join and creation times agree with
// the rest of the sandbox. The fields are filled by position: the weekday stands between month and
// day, and the last field, the milliseconds, is 0.
SYSTEMTIME ClubServer::now() const {
    const auto time = sandbox_.clock().localTime(sandbox_.clock().now());
    return {static_cast<std::uint16_t>(time.year),    static_cast<std::uint16_t>(time.month),
            static_cast<std::uint16_t>(time.weekday), static_cast<std::uint16_t>(time.day),
            static_cast<std::uint16_t>(time.hour),    static_cast<std::uint16_t>(time.minute),
            static_cast<std::uint16_t>(time.second),  0};
}

// The pointer leads into the map and stays good while other clubs are added, but not after this
// club is erased.
ClubServer::Club* ClubServer::find(std::uint32_t groupId) {
    const auto found = clubs_.find(groupId);
    return found == clubs_.end() ? nullptr : &found->second;
}

// Creates a club with its owner as the first member and tells the owner's links. It serves client
// requests, commands and the seed; an unknown owner throws before anything is stored.
ClubServer::Club& ClubServer::createClub(std::uint32_t owner, const std::string& name, const std::string& introduction,
                                         std::uint8_t payType, std::uint32_t groupId) {
    const Account* account = sandbox_.accounts().find(owner);
    if (!account) {
        throw CommandError("no such owner");
    }
    // A groupId of 0 asks for a random six-digit number. A number already taken is replaced by a
    // random one too, so a caller that needs a given number must check first that it is free, as
    // seedFor does.
    while (groupId == 0 || clubs_.contains(groupId)) {
        groupId = static_cast<std::uint32_t>(sandbox_.random().between(100000, 999999));
    }
    Club club;
    club.property = {.dwGroupID = groupId,
                     .dwCreaterID = owner,
                     .dwCreaterGameID = account->gameId,
                     .wGroupLevel = 1,
                     .szGroupName = name,
                     .szCreaterNickName = account->nickName,
                     .wMemberCount = 1,
                     .wMaxMemberCount = memberLimit,
                     .CreateDateTime = now(),
                     .szGroupIntroduce = introduction};
    club.rule.cbPayTypeMask = payType;
    // The map is ordered by the random club number; this counter keeps the order of creation,
    // which welcome sorts by.
    club.sequence = nextSequence_++;
    club.members.push_back({owner, now()});
    auto& stored = clubs_.emplace(groupId, std::move(club)).first->second;
    sendToUser(owner, packetOf(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_PROPERTY, stored.property));
    return stored;
}

// Files an application and shows it to both sides. Null means that it was refused: no such club or
// account, a member already, or an application still waiting. Nothing is sent in that case.
const tagIMApplyMessage* ClubServer::apply(std::uint32_t applicant, std::uint32_t groupId) {
    Club* club = find(groupId);
    const Account* account = sandbox_.accounts().find(applicant);
    if (!club || !account || isMember(*club, applicant)) {
        return nullptr;
    }
    // Only an unanswered application blocks a new one, so a player who was refused may apply
    // again.
    const bool pending = std::ranges::any_of(applications_, [&](const auto& message) {
        return message.dwGroupID == groupId && message.dwApplyerID == applicant &&
               message.cbMessageStatus == APPLY_STATUS_NONE;
    });
    if (pending) {
        return nullptr;
    }
    const auto& message = applications_.emplace_back(tagIMApplyMessage{.dwMessageID = nextMessageId_++,
                                                                       .cbMessageStatus = APPLY_STATUS_NONE,
                                                                       .dwApplyerID = applicant,
                                                                       .dwApplyerGameID = account->gameId,
                                                                       .szApplyerNickName = account->nickName,
                                                                       .dwGroupID = groupId,
                                                                       .szGroupName = club->property.szGroupName,
                                                                       .ApplyDateTime = now()});
    // The type names the receiver's role: the applicant gets it as a request of their own, the
    // owner as one to respond to. welcome sends the two lists with the same types.
    sendApplications(applicant, APPLY_MSG_TYPE_REQUEST, {message});
    sendApplications(club->property.dwCreaterID, APPLY_MSG_TYPE_RESPOND, {message});
    return &message;
}

// A request names its user in its body, so it is compared with the user that welcome set on the
// link; 0 means that nobody has logged on. On false the failure has been sent, and callers simply
// return.
bool ClubServer::isCaller(Link& link, std::uint32_t userId) {
    if (link.userId != 0 && link.userId == userId) {
        return true;
    }
    fail(link, "请先登录亲友圈服务器");
    return false;
}

// Gives the club if the caller is logged on, the club exists and the caller created it. Each
// failed test sends its own text, so on null a caller returns without answering again.
ClubServer::Club* ClubServer::ownedBy(Link& link, std::uint32_t groupId, std::uint32_t userId) {
    if (!isCaller(link, userId)) {
        return nullptr;
    }
    Club* club = find(groupId);
    if (!club) {
        fail(link, "该亲友圈不存在");
        return nullptr;
    }
    if (club->property.dwCreaterID != userId) {
        fail(link, "只有圈主才能进行此操作");
        return nullptr;
    }
    return club;
}

void ClubServer::fail(Link& link, const std::string& text) {
    link.send(MDM_GA_LOGIC_SERVICE, SUB_GA_OPERATE_FAILURE,
              SUB_GA_OperateFailure{.lErrorCode = 1, .szErrorDescribe = text});
}

// A user may have several links open and each gets the packet; for a user without one nothing is
// kept for later, and welcome sends the current state instead.
void ClubServer::sendToUser(std::uint32_t userId, const OutPutStream& packet) {
    for (Link* link : server_.linksOf(userId)) {
        link->send(packet);
    }
}

void ClubServer::sendApplications(std::uint32_t userId, std::uint8_t type,
                                  const std::vector<tagIMApplyMessage>& messages) {
    sendToUser(userId, packetOf(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_MESSAGE,
                                CMD_GA_ApplyMessage{.cbMessageType = type,
                                                    .wMessageCount = static_cast<std::uint16_t>(messages.size()),
                                                    .ApplyMessage = messages}));
}

// Joins the stored membership with the account's present nickname and game id. If the account is
// gone, those two keep their defaults and the member is still listed.
tagIMGroupMemberUser ClubServer::memberRecord(const Member& member) {
    tagIMGroupMemberUser record;
    record.UserInfo.dwUserID = member.userId;
    if (const Account* account = sandbox_.accounts().find(member.userId)) {
        record.UserInfo.dwGameID = account->gameId;
        record.UserInfo.szNickName = account->nickName;
    }
    // The battle count is 16 bits wide in the packet, so it is capped: 70000 battles are sent as
    // 65535, where a plain cast would give 4464.
    record.MemberInfo = {.dwMemberID = member.userId,
                         .wBattleCount = static_cast<std::uint16_t>(std::min<std::uint32_t>(member.battles, 0xFFFF)),
                         .JoinDateTime = member.joined};
    return record;
}

// Checks the account and the password field, then waits for proof of the player's login before
// welcome runs. An empty password passes this first test, because it is the proof that decides.
void ClubServer::logon(Link& link, const SUB_GA_LogonServer& request) {
    Account* account = sandbox_.accounts().find(request.dwUserID);
    if (!account || (!request.szPassword.empty() && request.szPassword != sandbox_.setting("md5Passwd"))) {
        fail(link, "亲友圈登录失败");
        link.close();
        return;
    }
    // The logon's password is a value of the build: only the player's own login, proven and still there, vouches.
    whenHoldsProvenLogin(sandbox_, link, account->userId, proofWaitSeconds, [this, &link, request](bool holds) {
        if (holds) {
            welcome(link, request);
        } else {
            fail(link, "亲友圈登录失败");
            link.close();
        }
    });
}

// Finishes a logon: the clubs first, closed by an end packet, then the applications. Setting
// link.userId is what opens the other requests to this link.
void ClubServer::welcome(Link& link, const SUB_GA_LogonServer& request) {
    // Seeding goes first so that the lists below already hold the seeded clubs and applications.
    seedFor(*sandbox_.accounts().find(request.dwUserID));
    link.userId = request.dwUserID;
    link.send(MDM_GA_GROUP_SERVICE, SUB_GA_LOGON_SUCCESS);
    CMD_GA_QueryProperty clubs{.dwUserID = request.dwUserID};
    std::vector<const Club*> listed;
    for (const auto& [id, club] : clubs_) {
        if (isMember(club, request.dwUserID)) {
            listed.push_back(&club);
        }
    }
    // The clubs were gathered by number; sorting pointers by sequence puts them in order of
    // creation without copying or changing the map.
    std::ranges::sort(listed, {}, &Club::sequence);
    for (const Club* club : listed) {
        clubs.GroupProperty.push_back(club->property);
    }
    clubs.wGroupCount = static_cast<std::uint16_t>(clubs.GroupProperty.size());
    link.send(MDM_GA_GROUP_SERVICE, SUB_GA_QUERY_PROPERTY, clubs);
    link.send(MDM_GA_GROUP_SERVICE, SUB_GA_QUERY_PROPERTY_END);

    // Own applications are sent whatever their status, so that the player sees the answers; those
    // for the player's own clubs are sent only while they wait for one. Either list is sent even
    // when it is empty.
    std::vector<tagIMApplyMessage> own;
    std::vector<tagIMApplyMessage> toAnswer;
    for (const auto& message : applications_) {
        if (message.dwApplyerID == request.dwUserID) {
            own.push_back(message);
        }
        const Club* club = find(message.dwGroupID);
        if (club && club->property.dwCreaterID == request.dwUserID && message.cbMessageStatus == APPLY_STATUS_NONE) {
            toAnswer.push_back(message);
        }
    }
    const auto sendTo = [&link](std::uint8_t type, const std::vector<tagIMApplyMessage>& messages) {
        link.send(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_MESSAGE,
                  CMD_GA_ApplyMessage{.cbMessageType = type,
                                      .wMessageCount = static_cast<std::uint16_t>(messages.size()),
                                      .ApplyMessage = messages});
    };
    sendTo(APPLY_MSG_TYPE_REQUEST, own);
    sendTo(APPLY_MSG_TYPE_RESPOND, toAnswer);
}

// Searches for recommended clubs or for one club number. An unknown number gives an empty result,
// not a failure.
void ClubServer::search(Link& link, const SUB_GA_SearchGroup& request) {
    if (!isCaller(link, request.dwUserID)) {
        return;
    }
    CMD_GA_SearchResult result;
    if (request.dwGroupID == SEARCH_RECOMMENDED_GROUPS) {
        // Takes the first ten clubs, by club number, that the caller does not belong to. A search
        // by number has no such filter and also finds the caller's own clubs.
        for (const auto& [id, club] : clubs_) {
            if (!isMember(club, request.dwUserID) && result.GroupProperty.size() < recommendedCount) {
                result.GroupProperty.push_back(club.property);
            }
        }
    } else if (const Club* club = find(request.dwGroupID)) {
        result.GroupProperty.push_back(club->property);
    }
    result.wGroupCount = static_cast<std::uint16_t>(result.GroupProperty.size());
    link.send(MDM_GA_LOGIC_SERVICE, SUB_GA_SEARCH_RESULT, result);
}

void ClubServer::create(Link& link, const SUB_GA_CreateGroup& request) {
    if (!isCaller(link, request.dwUserID)) {
        return;
    }
    if (request.szGroupName.empty()) {
        fail(link, "亲友圈名字不能为空");
        return;
    }
    if (request.cbPayType != GROUP_PAY_OWNER && request.cbPayType != GROUP_PAY_PLAYERS) {
        fail(link, "付费方式不正确");
        return;
    }
    // No separate success packet follows: the GROUP_PROPERTY that createClub sends to the owner is
    // the answer.
    createClub(request.dwUserID, request.szGroupName, request.szGroupIntroduce, request.cbPayType);
}

// Changes the parts of a club that cbUpdateKind names: stock, name and introduction, or battle
// rule. The reply is built up from the parts taken over and goes to each member.
void ClubServer::update(Link& link, InputStream& body) {
    const auto head = read_netdata<SUB_GA_UpdateGroup>(body);
    Club* club = ownedBy(link, head.dwGroupID, head.dwUserID);
    if (!club) {
        return;
    }
    const auto change = readGroupChange(body, head.cbUpdateKind);
    GroupChange reply;
    if (change.wealth) {
        // The request carries the diamonds moved into the club, negative when taken out; the reply the new stock.
        const auto stock = club->wealth.lIngot + change.wealth->lIngot;
        Account* owner = sandbox_.accounts().find(club->property.dwCreaterID);
        // With a stock of 200, a change of -50 leaves 150 and hands the owner 50 back; a change of
        // -250 would leave -50 and is refused before the owner's diamonds are touched.
        if (stock < 0) {
            fail(link, "亲友圈钻石不足");
            return;
        }
        // The owner's own diamonds pay for what goes in and take back what comes out.
        if (!owner || !PrivateRooms::takeDiamonds(*owner, change.wealth->lIngot)) {
            fail(link, "您携带的钻石数量不足！");
            return;
        }
        club->wealth.lIngot = stock;
        reply.wealth = club->wealth;
    }
    if (change.property) {
        if (change.property->szGroupName.empty()) {
            fail(link, "亲友圈名字不能为空");
            return;
        }
        // Only the name and the introduction are copied; the number, the owner and the member
        // counts in the client's record are ignored.
        club->property.szGroupName = change.property->szGroupName;
        club->property.szGroupIntroduce = change.property->szGroupIntroduce;
        reply.property = club->property;
    }
    if (change.battleRule) {
        if (change.battleRule->cbPayTypeMask != GROUP_PAY_OWNER &&
            change.battleRule->cbPayTypeMask != GROUP_PAY_PLAYERS) {
            fail(link, "付费方式不正确");
            return;
        }
        club->rule = *change.battleRule;
        reply.battleRule = club->rule;
    }
    OutPutStream packet(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_UPDATE);
    write_netdata(packet, CMD_GA_GroupUpdate{club->property.dwGroupID, reply.kindBits()});
    writeGroupChange(packet, reply);
    for (const auto& member : club->members) {
        sendToUser(member.userId, packet);
    }
    link.send(MDM_GA_LOGIC_SERVICE, SUB_GA_OPERATE_SUCCESS, SUB_GA_OperateSuccess{});
}

// Reads a play configuration field by field and adds it or replaces the one with its id. The reads
// follow the order of the body and must not be rearranged. A body too short for its ids gets no
// answer.
void ClubServer::storeConfig(Link& link, InputStream& body, bool changes) {
    const auto userId = body.readdword();
    const auto groupId = body.readdword();
    // A new configuration takes the next id, but the counter moves on only once it is stored, so a
    // rejected body uses up no number.
    const auto stored = changes ? body.readdword() : std::optional(nextConfigId_);
    Club* club = userId && groupId && stored ? ownedBy(link, *groupId, *userId) : nullptr;
    if (!club) {
        return;
    }
    const std::uint32_t configId = *stored;
    // All that the editor can load again; the time limit, the seats, the password, the payer and the rule block
    // only tables read. A new configuration also names its game and carries two fields of no meaning.
    PlayConfig config{.id = configId};
    const auto name = body.readstring(configNameCharacters);
    const bool kindRead = changes || body.readword().has_value();
    const auto medals = body.readbyte();
    const auto cellScore = body.readscore();
    const auto rounds = body.readdword();
    constexpr std::size_t tableFields = 4 + 2 + 1 + 1 + Define_Private::RULE_LEN + 1;
    // The fields passed over come to 9 + RULE_LEN bytes for a change, and to four more for a new
    // configuration.
    const std::size_t skipped = changes ? tableFields : tableFields + 4;
    // A shorter read shows that the body ended early; it must be noticed here, as the skipped
    // bytes are not looked at again.
    const bool tableRead = body.readbytes(skipped).size() == skipped;
    const auto enterScore = body.readscore();
    const auto leaveScore = body.readscore();
    const bool paddingRead = changes || body.readbyte().has_value();
    const auto taxMode = body.readbyte();
    const auto taxCount = body.readdword();
    const auto lessScore = body.readbyte();
    // A missing field rejects the whole configuration before anything is stored, so a short body
    // cannot leave a half-filled one or spoil the one it was to replace.
    if (!name || !kindRead || !medals || !cellScore || !rounds || !tableRead || !enterScore || !leaveScore ||
        !paddingRead || !taxMode || !taxCount || !lessScore) {
        fail(link, "玩法配置不完整");
        return;
    }
    config.name = *name;
    config.medals = *medals == 1;
    config.cellScore = *cellScore;
    config.rounds = *rounds;
    config.enterScore = *enterScore;
    config.leaveScore = *leaveScore;
    config.taxMode = *taxMode;
    config.taxCount = *taxCount;
    config.lessScoreDismiss = *lessScore == 1;
    const auto kept = std::ranges::find(club->configs, configId, &PlayConfig::id);
    // The id of a new configuration came from the counter, so the lookup above matters for changes
    // alone, where an id that is not found is a failure.
    if (!changes) {
        ++nextConfigId_;
        club->configs.push_back(std::move(config));
    } else if (kept == club->configs.end()) {
        fail(link, "该玩法不存在");
        return;
    } else {
        *kept = std::move(config);
    }
    link.send(MDM_GA_LOGIC_SERVICE, SUB_GA_CONFIG_SUCCESS, CMD_GA_ConfigSuccess{*groupId, configId});
}

void ClubServer::deleteConfig(Link& link, const SUB_GA_DeleteConfig& request) {
    Club* club = ownedBy(link, request.dwGroupID, request.dwUserID);
    if (!club) {
        return;
    }
    if (std::erase_if(club->configs, [&](const PlayConfig& config) { return config.id == request.dwConfigID; }) == 0) {
        fail(link, "该玩法不存在");
        return;
    }
    link.send(MDM_GA_LOGIC_SERVICE, SUB_GA_CONFIG_SUCCESS, CMD_GA_ConfigSuccess{request.dwGroupID, request.dwConfigID});
}

// Removes a club along with its applications and tells the former members. Rooms still open at its
// tables keep their groupId; their later signals find no club and are ignored.
void ClubServer::dismiss(Link& link, const SUB_GA_DeleteGroup& request) {
    Club* club = ownedBy(link, request.dwGroupID, request.dwUserID);
    if (!club) {
        return;
    }
    // Copied because erasing the club destroys its member list, and `club` must not be used after
    // that.
    const auto members = club->members;
    clubs_.erase(request.dwGroupID);
    std::erase_if(applications_, [&](const auto& message) { return message.dwGroupID == request.dwGroupID; });
    for (const auto& member : members) {
        sendToUser(member.userId,
                   packetOf(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_DELETE, CMD_GA_GroupDelete{request.dwGroupID}));
    }
}

void ClubServer::removeMember(Link& link, const SUB_GA_DeleteMember& request) {
    Club* club = ownedBy(link, request.dwGroupID, request.dwUserID);
    if (!club) {
        return;
    }
    // The owner cannot be removed, which keeps a club from being left without its creator among
    // the members.
    if (request.dwMemberID == club->property.dwCreaterID || !isMember(*club, request.dwMemberID)) {
        fail(link, "没有找到该玩家，请确认玩家ID！");
        return;
    }
    // The list as it was before the removal, so that the removed player is told as well.
    const auto audience = club->members;
    std::erase_if(club->members, [&](const auto& member) { return member.userId == request.dwMemberID; });
    club->property.wMemberCount = static_cast<std::uint16_t>(club->members.size());
    const auto notice = packetOf(MDM_GA_GROUP_SERVICE, SUB_GA_MEMBER_DELETE,
                                 SUB_GA_MemberDelete{request.dwGroupID, request.dwMemberID});
    for (const auto& member : audience) {
        sendToUser(member.userId, notice);
    }
}

// Agrees to or refuses an application. An unknown message, one answered earlier and a status other
// than agree or refuse all get the same failure, so an answer cannot be changed afterwards.
void ClubServer::respond(Link& link, const SUB_GA_ApplyRespond& request) {
    if (!isCaller(link, request.dwUserID)) {
        return;
    }
    const auto message = std::ranges::find(applications_, request.dwMessageID, &tagIMApplyMessage::dwMessageID);
    if (message == applications_.end() || message->cbMessageStatus != APPLY_STATUS_NONE ||
        (request.cbApplyStatus != APPLY_STATUS_AGREE && request.cbApplyStatus != APPLY_STATUS_REFUSE)) {
        fail(link, "该申请已处理");
        return;
    }
    // The club is taken from the stored application, not from the request, so the owner test
    // applies to the club that was really applied to.
    Club* club = ownedBy(link, message->dwGroupID, request.dwUserID);
    if (!club) {
        return;
    }
    message->cbMessageStatus = request.cbApplyStatus;
    const auto answered = *message;
    // An applicant who has become a member in the meantime is not listed twice; the application is
    // still marked as answered.
    if (answered.cbMessageStatus == APPLY_STATUS_AGREE && !isMember(*club, answered.dwApplyerID)) {
        const auto& member = club->members.emplace_back(Member{answered.dwApplyerID, now()});
        club->property.wMemberCount = static_cast<std::uint16_t>(club->members.size());
        const auto insert = packetOf(MDM_GA_GROUP_SERVICE, SUB_GA_MEMBER_INSERT,
                                     SUB_GA_MemberInsert{club->property.dwGroupID, memberRecord(member)});
        // The owner gets the new member's record, while the applicant, who does not have the club
        // yet, gets the club itself.
        sendToUser(club->property.dwCreaterID, insert);
        sendToUser(answered.dwApplyerID, packetOf(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_PROPERTY, club->property));
    }
    sendApplications(club->property.dwCreaterID, APPLY_MSG_TYPE_RESPOND, {answered});
    sendApplications(answered.dwApplyerID, APPLY_MSG_TYPE_REQUEST, {answered});
}

// Deletes an application for either side; cbMessageType says whether the caller acts as applicant
// or as owner. It is stored once for both, so it is missing from both lists at their next logon.
void ClubServer::withdraw(Link& link, const SUB_GA_ApplyDelete& request) {
    if (!isCaller(link, request.dwUserID)) {
        return;
    }
    const auto refuse = [&](const std::string& text) {
        link.send(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_DEL_RESULT,
                  SUB_GA_ApplyDelResult{false, text, request.cbMessageType, request.dwMessageID});
    };
    const auto message = std::ranges::find(applications_, request.dwMessageID, &tagIMApplyMessage::dwMessageID);
    if (message == applications_.end()) {
        refuse("该申请不存在");
        return;
    }
    const Club* club = find(message->dwGroupID);
    // The claimed role must fit the caller: an applicant needs to have made the application, an
    // owner to own its club.
    const bool ownApplication =
        request.cbMessageType == APPLY_MSG_TYPE_REQUEST && message->dwApplyerID == request.dwUserID;
    const bool ownClub =
        request.cbMessageType != APPLY_MSG_TYPE_REQUEST && club && club->property.dwCreaterID == request.dwUserID;
    if (!ownApplication && !ownClub) {
        refuse("无权删除该申请");
        return;
    }
    // Erasing invalidates the iterator, and the notice to the owner below still needs the
    // contents.
    auto removed = *message;
    applications_.erase(message);
    link.send(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_DEL_RESULT,
              SUB_GA_ApplyDelResult{true, {}, request.cbMessageType, request.dwMessageID});
    // The owner hears of it only if the applicant takes back an application still waiting. The
    // repealed status exists in this copy alone, as the stored application is already gone.
    if (ownApplication && club && removed.cbMessageStatus == APPLY_STATUS_NONE) {
        removed.cbMessageStatus = APPLY_STATUS_REPEAL;
        sendApplications(club->property.dwCreaterID, APPLY_MSG_TYPE_RESPOND, {removed});
    }
}

// Answers with the club's rooms created and diamonds spent and, unless only totals are wanted, one
// row for each member with battles played and settled.
void ClubServer::queryBattle(Link& link, const SUB_GA_QueryBattle& request, bool totalsOnly) {
    Club* club = ownedBy(link, request.dwGroupID, request.dwUserID);
    if (!club) {
        return;
    }
    SUB_GA_BattleResult result{.dwCreateCount = club->roomsCreated, .lConsumeIngot = club->diamondsSpent};
    if (totalsOnly) {
        link.send(MDM_GA_LOGIC_SERVICE, SUB_GA_TOTAL_RESULT, result);
        return;
    }
    for (const auto& member : club->members) {
        result.BattleInfo.push_back({member.userId, member.battles, member.settled});
    }
    result.dwRecordCount = static_cast<std::uint32_t>(result.BattleInfo.size());
    link.send(MDM_GA_LOGIC_SERVICE, SUB_GA_QUERY_BATTLE_RESULT, result);
}

// Marks some of a member's battles as settled; the battles themselves stay counted.
void ClubServer::settle(Link& link, const SUB_GA_SetSettle& request) {
    Club* club = ownedBy(link, request.dwGroupID, request.dwUserID);
    if (!club) {
        return;
    }
    const auto member = std::ranges::find(club->members, request.dwMemberID, &Member::userId);
    if (member == club->members.end()) {
        fail(link, "没有找到该玩家，请确认玩家ID！");
        return;
    }
    // With 5 battles of which 2 are settled, 3 more are accepted and 4 are refused. The test keeps
    // settled from passing battles, which the subtraction of unsigned counts relies on.
    if (request.dwSettleCount > member->battles - member->settled) {
        fail(link, "结算局数不能超过未结算局数");
        return;
    }
    member->settled += request.dwSettleCount;
    link.send(MDM_GA_LOGIC_SERVICE, SUB_GA_SETTLE_BATTLE_RESULT,
              tagClubSettleBattleInfo{member->userId, member->battles, member->settled});
}

// Opens a club's page: the club with its stock and rule, then its members, then the success that
// closes the sequence. Refusals use a failure packet of their own, which is why isCaller is not
// used: code 1 means not logged on, code 2 no longer a member.
void ClubServer::enter(Link& link, const SUB_GA_EnterGroup& request) {
    if (link.userId == 0 || link.userId != request.dwUserID) {
        link.send(MDM_GA_GROUP_SERVICE, SUB_GA_ENTER_FAILURE,
                  SUB_GA_EnterFailure{.lErrorCode = 1, .szErrorDescribe = "请先登录亲友圈服务器"});
        return;
    }
    const Club* club = find(request.dwGroupID);
    if (!club || !isMember(*club, request.dwUserID)) {
        link.send(MDM_GA_GROUP_SERVICE, SUB_GA_ENTER_FAILURE,
                  SUB_GA_EnterFailure{.lErrorCode = 2, .szErrorDescribe = "您已经不在该亲友圈！"});
        return;
    }
    link.send(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_ITEM, SUB_GA_GroupItem{{club->property, club->wealth, club->rule}});
    // Written by hand because the packet is the club's number followed by one record after
    // another; no count is written, so the records must run to its end.
    OutPutStream members(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_MEMBER);
    members.pushdword(club->property.dwGroupID);
    for (const auto& member : club->members) {
        write_netdata(members, memberRecord(member));
    }
    link.send(members);
    link.send(MDM_GA_GROUP_SERVICE, SUB_GA_ENTER_SUCCESS);
}

// Lists the club's tables of one kind, or of each kind when wKindID is 0. A stranger or an unknown
// club gets an empty list, and the finishing packet is sent in either case so that the client does
// not wait.
void ClubServer::queryTables(Link& link, const CMD_GA_QueryTable& request) {
    CMD_GA_TableList list{.dwGroupID = request.dwGroupID};
    if (const Club* club = find(request.dwGroupID); club && isMember(*club, link.userId)) {
        for (const auto& table : club->tables) {
            if (request.wKindID == 0 || table.dwKindID == request.wKindID) {
                list.TableInfo.push_back(table);
            }
        }
    }
    list.wTableCount = static_cast<std::uint16_t>(list.TableInfo.size());
    link.send(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST, list);
    link.send(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST_FINISH);
}

void ClubServer::tableUsers(Link& link, const CMD_GA_GetTableUserList& request) {
    CMD_GA_TableUserList seats;
    // Seats without a user carry INVALID_DWORD, so the array is filled before anything is looked
    // up; a table that is not found, or a caller outside the club, gets it that way with a count
    // of 0.
    seats.dwUserID.fill(yl::INVALID_DWORD);
    if (const Club* club = find(request.dwGroupID); club && isMember(*club, link.userId)) {
        const auto table =
            std::ranges::find(club->tables, request.dwPersonalRoomID, &tagPersonalTableInfo::dwPersonalRoomID);
        if (table != club->tables.end() && table->wCurSitPlayer > 0) {
            seats.dwUserID[0] = table->dwUserID;
            seats.wUserCount = 1;
        }
    }
    link.send(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_USERLIST, seats);
}

} // namespace zandrel::sandbox
