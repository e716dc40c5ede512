#pragma once

#include "protocol/CMD_Club.h"
#include "sandbox/core/Sandbox.h"
#include "sandbox/private/PrivateRooms.h"
#include "sandbox/records/Records.h"

#include <map>

namespace zandrel::sandbox {

/// The club server, as the server "club", on a port of its own. Clubs are kept in the sandbox's save. Any
/// account of the sandbox, its own players included, can own or join clubs; a request counts only for the user who
/// logged on with it. `club create NAME [OWNER]` makes a club with every other account as a member, and
/// `club apply CLUB USER` has that user ask to join. `club seed OWN JOINED APPLICANTS` gives each player, at the first
/// club logon, OWN clubs with the sandbox's players as members, JOINED clubs of theirs, applications of APPLICANTS of
/// them to the first own club, and one club of theirs to find, of id 123456. `club sit ROOM [USER]` seats a member at a
/// club's table, which the club's members hear.
class ClubServer : public Module, public ClubPurse {
public:
    explicit ClubServer(Sandbox& sandbox);
    ~ClubServer() override;

    struct Member {
        std::uint32_t userId = 0;
        SYSTEMTIME joined;
        std::uint32_t battles = 0;
        std::uint32_t settled = 0;

        static constexpr auto fields =
            descriptors(field("userId", &Member::userId), field("joined", &Member::joined),
                        field("battles", &Member::battles), field("settled", &Member::settled));
    };
    /// A play configuration as the club keeps it: what its tables are made with.
    struct PlayConfig {
        std::uint32_t id = 0;
        std::string name;
        bool medals = false; ///< Settled in medals, else in points.
        std::int64_t cellScore = 0;
        std::uint32_t rounds = 0;
        std::int64_t enterScore = 0;
        std::int64_t leaveScore = 0;
        std::uint8_t taxMode = 1; ///< 1 to 4: a fixed amount or a percentage, from everyone or the big winner.
        std::uint32_t taxCount = 0;
        bool lessScoreDismiss = true;

        static constexpr auto fields = descriptors(
            field("id", &PlayConfig::id), field("name", &PlayConfig::name, restOfBody),
            field("medals", &PlayConfig::medals), field("cellScore", &PlayConfig::cellScore),
            field("rounds", &PlayConfig::rounds), field("enterScore", &PlayConfig::enterScore),
            field("leaveScore", &PlayConfig::leaveScore), field("taxMode", &PlayConfig::taxMode),
            field("taxCount", &PlayConfig::taxCount), field("lessScoreDismiss", &PlayConfig::lessScoreDismiss));
    };
    struct Club {
        tagIMGroupProperty property;
        tagIMGroupWealth wealth;
        tagIMGroupBattleRule rule;
        std::vector<Member> members; ///< The owner first.
        std::vector<tagPersonalTableInfo> tables;
        std::uint32_t sequence = 0; ///< Clubs are listed in the order they were made.
        std::uint32_t roomsCreated = 0;
        std::vector<PlayConfig> configs;
        std::int64_t diamondsSpent = 0;

        /// The form in which the save keeps it.
        static constexpr auto fields =
            descriptors(field("property", &Club::property), field("wealth", &Club::wealth), field("rule", &Club::rule),
                        field("members", &Club::members), field("tables", &Club::tables),
                        field("sequence", &Club::sequence), field("roomsCreated", &Club::roomsCreated),
                        field("configs", &Club::configs), field("diamondsSpent", &Club::diamondsSpent));
    };

    /// Makes a club of `owner` and tells the owner's links. Throws CommandError for an unknown owner.
    Club& createClub(std::uint32_t owner, const std::string& name, const std::string& introduction = {},
                     std::uint8_t payType = GROUP_PAY_OWNER, std::uint32_t groupId = 0);
    /// Files `applicant`'s application to the club and tells both sides. Null when it cannot be made.
    const tagIMApplyMessage* apply(std::uint32_t applicant, std::uint32_t groupId);
    Club* find(std::uint32_t groupId);

    /// The clubs, the applications, and the sandbox's players who own and join them.
    void save() override;

    [[nodiscard]] std::optional<bool> ownerPays(std::uint32_t groupId, std::uint32_t userId) const override;
    bool spend(std::uint32_t groupId, std::int64_t diamonds, bool fromStock) override;
    void giveBack(std::uint32_t groupId, std::int64_t diamonds, bool toStock) override;

private:
    void logon(Link& link, const SUB_GA_LogonServer& request);
    /// The answer to a logon that is taken.
    void welcome(Link& link, const SUB_GA_LogonServer& request);
    void search(Link& link, const SUB_GA_SearchGroup& request);
    void create(Link& link, const SUB_GA_CreateGroup& request);
    void update(Link& link, InputStream& body);
    /// Stores a new or changed play configuration, whose body only the club reads: its head names user and club.
    void storeConfig(Link& link, InputStream& body, bool changes);
    void deleteConfig(Link& link, const SUB_GA_DeleteConfig& request);
    void dismiss(Link& link, const SUB_GA_DeleteGroup& request);
    void removeMember(Link& link, const SUB_GA_DeleteMember& request);
    void respond(Link& link, const SUB_GA_ApplyRespond& request);
    void withdraw(Link& link, const SUB_GA_ApplyDelete& request);
    void queryBattle(Link& link, const SUB_GA_QueryBattle& request, bool totalsOnly);
    void settle(Link& link, const SUB_GA_SetSettle& request);
    void enter(Link& link, const SUB_GA_EnterGroup& request);
    void queryTables(Link& link, const CMD_GA_QueryTable& request);
    void tableUsers(Link& link, const CMD_GA_GetTableUserList& request);

    /// True when `link` logged on as `userId`; else tells it so.
    bool isCaller(Link& link, std::uint32_t userId);
    /// The club, when `userId` owns it; else tells `link` why not.
    Club* ownedBy(Link& link, std::uint32_t groupId, std::uint32_t userId);
    void fail(Link& link, const std::string& text);
    void sendToUser(std::uint32_t userId, const OutPutStream& packet);
    void sendApplications(std::uint32_t userId, std::uint8_t type, const std::vector<tagIMApplyMessage>& messages);
    tagIMGroupMemberUser memberRecord(const Member& member);
    SYSTEMTIME now() const;
    void runCommand(CommandLine& line);
    /// The clubs that `club seed` asked for, once for each player.
    void seedFor(Account& player);
    /// A finished score battle of three of the club's players, kept by the replay service.
    void recordBattle(Club& club, Account& host, const std::vector<Account*>& players);
    /// A series of the club's, in the web API's form.
    Json battleOf(const Records::Record& record) const;
    /// The web API's battles of the club of the call, for one of its members; with `gameId`, only those that player
    /// played.
    Json battlesOf(const Account& member, const WebCall& call, std::optional<std::uint32_t> gameId);
    /// A private room of `creator`'s listed as a table of the club.
    void openTable(Club& club, Account& creator);
    /// The sandbox's players as accounts of their own, made on first need.
    Account& housePlayer(std::size_t index);

    /// A private room made for a club becomes one of its tables, and goes with it.
    void tableCreated(const PrivateRoom& room);
    void tableEnded(const PrivateRoom& room);
    /// A member who has played out a hand of a series at one of the club's tables has played one more battle.
    void battlePlayed(const PrivateRoom& room, std::uint32_t userId);
    /// The club's members hear of each seat taken or left at one of its tables.
    void seatChanged(const PrivateRoom& room, bool sat);
    /// `club sit ROOM [USER]`: a member, by default the first without a seat there, sits down at a club's table.
    void sitAtTable(CommandLine& line);
    void sendToMembers(const Club& club, const OutPutStream& packet);
    /// The club's members hear of its diamonds.
    void sendWealth(const Club& club);

    struct Seed {
        int own = 0;
        int joined = 0;
        int applicants = 0;
    };
    std::optional<Seed> seed_;
    std::vector<std::uint32_t> housePlayers_;
    Subscription linkClosed_;
    Subscription roomCreated_;
    Subscription roomEnded_;
    Subscription seatChanged_;
    Subscription firstHand_;
    Sandbox& sandbox_;
    PacketServer& server_;
    std::map<std::uint32_t, Club> clubs_;
    std::vector<tagIMApplyMessage> applications_;
    std::uint32_t nextMessageId_ = 1;
    std::uint32_t nextSequence_ = 1;
    std::uint32_t nextConfigId_ = 1;
};

} // namespace zandrel::sandbox
