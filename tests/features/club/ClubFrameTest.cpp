/*
 * Drives the club session, its diamond transfers and its room configuration editor, mostly against
 * a sandbox club server. Requests go out through clubFrame(), replies update its public lists, and
 * the current view then hears of them as a ClubOutcome, of which the fixture keeps only the kind.
 * A second fixture has no server and hands packets straight to onReply; most answers count there
 * only after the matching request has been registered through the access struct. The session is a
 * shared object, so tests set its view and lists themselves and clear the outcomes heard before
 * waiting for the same kind again.
 */
#include "features/club/ClubFrame.h"
#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextInput.h"
#include "features/club/ClubRoomCreateLayer.h"
#include "foundation/Notify.h"
#include "foundation/Servers.h"
#include "sandbox/club/ClubServer.h"
#include "table/privateroom/PriRoom.h"
#include "tests/support/LoginTest.h"
#include "ui/ClientPopWait.h"
#include "ui/QueryDialog.h"

namespace zandrel {

/// Replies count only as answers to requests sent; these tests have no link to send them on.
struct ClubFrameTestAccess {
    // Registers a wait as sending a request would. The key, where given, ties the wait to one
    // subject such as a club or a member, and an answer about another subject does not match it.
    static void asked(std::uint16_t main, std::uint16_t sub, std::optional<std::uint32_t> key = std::nullopt) {
        clubFrame().await(main, sub, key);
    }
    // Replaces the whole queue of entries under way, so after this call only the given club's
    // record and members are expected.
    static void entering(std::uint32_t groupId) { clubFrame().enteringClubs_ = {groupId}; }
};

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The club session against the sandbox's club server, with a logged-in player.
class ClubFrameTest : public LoginTest {
protected:
    void SetUp() override {
        logIn();
        frameView = scene().add<Node>();
        // The callback belongs to frameView, so outcomes stop reaching the test once that node
        // leaves the scene.
        club().setViewFrame(frameView, [this](const ClubOutcome& outcome) { heard.push_back(outcome.index()); });
    }

    static ClubFrame& club() { return clubFrame(); }
    sandbox::ClubServer& clubServer() { return server.get<sandbox::ClubServer>(); }
    std::uint32_t me() const { return loginState().tabAccountInfo.dwUserID; }
    // Turns an outcome type into its position in the variant by building an empty one. Outcomes
    // can then be compared by kind without looking at their content.
    template <typename Outcome>
    static std::size_t index() {
        return ClubOutcome(Outcome{}).index();
    }
    // Searches everything heard so far and removes nothing. An outcome from an earlier step
    // satisfies it at once, which is why tests clear the list before they wait for the same kind
    // again.
    template <typename Outcome>
    bool waitFor() {
        return stepUntil([this] { return std::ranges::find(heard, index<Outcome>()) != heard.end(); });
    }
    // Returns void because ASSERT_TRUE leaves the function it stands in with a plain return.
    void logInToClubs() {
        club().reSetAndLogin();
        ASSERT_TRUE(waitFor<club::GroupList>());
    }
    std::size_t sent(std::string_view name) { return server.journal().count("club " + std::string(name)); }
    static std::string toast() {
        Node* shown = scene().childByName("toast_bg");
        return shown ? shown->require<Label>("toast_lab")->text() : "";
    }

    Node* frameView = nullptr;
    std::vector<std::size_t> heard;
};

TEST_F(ClubFrameTest, LogsOnAndListsOwnAndJoinedClubs) {
    auto& other = server.accounts().create();
    clubServer().createClub(me(), "mine");
    auto& joined = clubServer().createClub(other.userId, "theirs");
    // Membership is written straight into the server's club, without an application. The third
    // club is left without the player and must not be listed.
    joined.members.push_back({me(), {}});
    clubServer().createClub(other.userId, "not mine");

    logInToClubs();
    EXPECT_EQ(sent("SUB_GA_LOGON_SERVER"), 1U);
    std::vector<std::string> names;
    for (const auto& group : club().m_tabGroupList) {
        names.push_back(fmt::format("{} {}", group.szGroupName, group.dwCreaterID == me() ? "own" : "joined"));
    }
    EXPECT_THAT(names, testing::UnorderedElementsAre("mine own", "theirs joined"));
    EXPECT_EQ(club().linkState(), ClubLink::Listed);
    EXPECT_EQ(heard.front(), index<club::LinkChanged>()) << "connecting";
    // Link changes are taken out because they may come between the other outcomes. What remains
    // must start with the login's success, before any list.
    std::erase(heard, index<club::LinkChanged>());
    EXPECT_EQ(heard.front(), index<club::LoginGroupSuccess>());
    EXPECT_TRUE(club().isConnected());
}

TEST_F(ClubFrameTest, EntersAClubWithItsRecordAndMembersAndNamesItCurrentOnlyWhenLetIn) {
    auto& other = server.accounts().create();
    const auto mine = clubServer().createClub(me(), "mine").property.dwGroupID;
    const auto theirs = clubServer().createClub(other.userId, "theirs").property.dwGroupID;
    logInToClubs();

    ASSERT_TRUE(club().sendEnterGroup(mine));
    EXPECT_EQ(club().m_nCurrentClub, 0U) << "not before the server lets the player in";
    ASSERT_TRUE(waitFor<club::GroupEnterSuccess>());
    EXPECT_EQ(club().m_nCurrentClub, mine);
    ASSERT_NE(club().findGroupItem(mine), nullptr);
    EXPECT_EQ(club().findGroupItem(mine)->groupItem->GroupProperty.szGroupName, "mine");
    ASSERT_NE(club().findGroupMember(mine), nullptr);
    EXPECT_EQ(club().findGroupMember(mine)->memberInfo.at(0).UserInfo.dwUserID, me());

    // A refused switch leaves the club on show as the current one.
    heard.clear();
    ASSERT_TRUE(club().sendEnterGroup(theirs));
    EXPECT_TRUE(stepUntil([&] { return toast() == "您已经不在该亲友圈！"; }));
    EXPECT_EQ(club().m_nCurrentClub, mine);
    EXPECT_THAT(heard, IsEmpty());

    ASSERT_TRUE(club().sendGetTableList(0, mine));
    EXPECT_TRUE(waitFor<club::GetTableListFinish>());
    EXPECT_TRUE(club().isRoomListSuccess);

    // Entries asked one after another are answered in turn, each with its own records.
    const auto second = clubServer().createClub(me(), "second").property.dwGroupID;
    // With the records emptied, finding both clubs again proves that each entry brought its own.
    // The current club ends as the second because the answers come in the order of the requests.
    club().m_tabGroupItem.clear();
    ASSERT_TRUE(club().sendEnterGroup(mine));
    ASSERT_TRUE(club().sendEnterGroup(second));
    EXPECT_TRUE(stepUntil([&] { return club().m_nCurrentClub == second; }));
    EXPECT_NE(club().findGroupItem(mine), nullptr);
    EXPECT_NE(club().findGroupItem(second), nullptr);
}

TEST_F(ClubFrameTest, CreatesAClubAndAnswersAnApplication) {
    logInToClubs();
    ASSERT_TRUE(club().sendCreateGroup({.cbPayType = GROUP_PAY_PLAYERS, .szGroupName = "abc"}));
    ASSERT_TRUE(waitFor<club::CreateGroupSuccess>());
    ASSERT_EQ(club().m_tabGroupList.size(), 1U);
    const auto created = club().m_tabGroupList[0].dwGroupID;
    EXPECT_EQ(club().m_tabGroupList[0].szGroupName, "abc");
    EXPECT_EQ(server.journal().find("club SUB_GA_CREATE_GROUP").size(), 1U);

    auto& applicant = server.accounts().create();
    // Cleared so that the wait below is met by the list this application causes and not by one
    // received earlier.
    heard.clear();
    ASSERT_NE(clubServer().apply(applicant.userId, created), nullptr);
    ASSERT_TRUE(waitFor<club::ApplyMessageList>());
    ASSERT_EQ(club().m_tabApplyRespondMsg.size(), 1U);
    const auto message = club().m_tabApplyRespondMsg[0];
    EXPECT_EQ(message.dwApplyerID, applicant.userId);

    // The answer also arrives as an application list, and the one heard above would end the next
    // wait before the server had replied.
    heard.clear();
    ASSERT_TRUE(club().sendApplyRespond(message.dwMessageID, created, applicant.userId, APPLY_STATUS_AGREE));
    ASSERT_TRUE(waitFor<club::ApplyMessageList>());
    EXPECT_THAT(club().m_tabApplyRespondMsg, IsEmpty()) << "an agreed application is not kept";
    // The owner and the accepted applicant make two members. The server has changed by now, while
    // the client's own count follows with a later message and is therefore waited for.
    EXPECT_EQ(clubServer().find(created)->members.size(), 2U);
    EXPECT_TRUE(stepUntil([&] { return club().m_tabGroupList[0].wMemberCount == 2; }));
}

TEST_F(ClubFrameTest, AppliesToASearchedClubAndWithdraws) {
    auto& owner = server.accounts().create();
    const auto target = clubServer().createClub(owner.userId, "open").property.dwGroupID;
    logInToClubs();

    std::vector<tagIMGroupProperty> found;
    // Takes the place of the fixture's callback to keep the groups found. It still records each
    // kind, since waitFor would otherwise see nothing.
    club().setViewFrame(frameView, [&](const ClubOutcome& outcome) {
        if (const auto* result = std::get_if<club::SerchGroupResult>(&outcome)) {
            found = result->groups;
        }
        heard.push_back(outcome.index());
    });
    ASSERT_TRUE(club().sendSearchGroup(SEARCH_RECOMMENDED_GROUPS));
    ASSERT_TRUE(waitFor<club::SerchGroupResult>());
    ASSERT_EQ(found.size(), 1U);
    EXPECT_EQ(found[0].dwGroupID, target);

    heard.clear();
    ASSERT_TRUE(club().sendApplyRequest(target, 0));
    ASSERT_TRUE(waitFor<club::ApplyMessageList>());
    // The player's own requests are kept apart from the applications to their clubs: these are in
    // m_tabApplyMsg, the others in m_tabApplyRespondMsg.
    ASSERT_EQ(club().m_tabApplyMsg.size(), 1U);
    EXPECT_EQ(club().m_tabApplyMsg[0].cbMessageStatus, APPLY_STATUS_NONE);

    ASSERT_TRUE(club().sendApplyDelete(club().m_tabApplyMsg[0].dwMessageID, APPLY_MSG_TYPE_REQUEST));
    ASSERT_TRUE(waitFor<club::DeleteMessage>());
    EXPECT_THAT(club().m_tabApplyMsg, IsEmpty());
}

TEST_F(ClubFrameTest, AnUpdateReplacesTheRecordAsANewObjectWithTheServersAbsoluteStock) {
    const auto mine = clubServer().createClub(me(), "mine").property.dwGroupID;
    // Set before the login so that the record fetched on entry already shows 200.
    clubServer().find(mine)->wealth.lIngot = 200;
    logInToClubs();
    club().sendEnterGroup(mine);
    ASSERT_TRUE(waitFor<club::GroupEnterSuccess>());
    // Holds on to the record as a screen would. The update must put a new object in its place, or
    // the stock would change under whoever is reading the old one.
    const auto before = club().findGroupItem(mine)->groupItem;

    const auto packet =
        makeUpdateGroup(SUB_GA_UpdateGroup{.dwGroupID = mine, .dwUserID = me()}, tagIMGroupWealth{.lIngot = 50});
    // An 8-byte header, 79 bytes of request and 16 bytes of wealth, 103 in all.
    EXPECT_EQ(packet.build().size(), 8U + 79U + 16U);
    ASSERT_TRUE(club().sendUpdateGroup(&packet));
    ASSERT_TRUE(waitFor<club::UpdateGroup>());
    EXPECT_EQ(club().findGroupItem(mine)->groupItem->GroupWealth.lIngot, 250);
    EXPECT_EQ(before->GroupWealth.lIngot, 200) << "a screen's record stays as it was";

    // Taking out more than the club holds is refused, and the record keeps the stock.
    const auto tooMuch =
        makeUpdateGroup(SUB_GA_UpdateGroup{.dwGroupID = mine, .dwUserID = me()}, tagIMGroupWealth{.lIngot = -251});
    ASSERT_TRUE(club().sendUpdateGroup(&tooMuch));
    EXPECT_TRUE(stepUntil([] { return toast() == "亲友圈钻石不足"; }));
    EXPECT_EQ(club().findGroupItem(mine)->groupItem->GroupWealth.lIngot, 250);
    EXPECT_FALSE(club().sendUpdateGroup(nullptr));
}

TEST_F(ClubFrameTest, RemovalAndDismissalReachTheLists) {
    auto& member = server.accounts().create();
    auto& created = clubServer().createClub(me(), "mine");
    created.members.push_back({member.userId, {}});
    // The member was added by hand, so the count has to be raised by hand as well. Removing the
    // member then brings the client's count from 2 to 1.
    created.property.wMemberCount = 2;
    const auto mine = created.property.dwGroupID;
    logInToClubs();
    club().sendEnterGroup(mine);
    ASSERT_TRUE(waitFor<club::GroupEnterSuccess>());
    ASSERT_EQ(club().findGroupMember(mine)->memberInfo.size(), 2U);

    ASSERT_TRUE(club().sendDeleteMember(mine, member.userId));
    ASSERT_TRUE(waitFor<club::DeleteMember>());
    EXPECT_EQ(club().findGroupMember(mine)->memberInfo.size(), 1U);
    EXPECT_EQ(club().m_tabGroupList.at(0).wMemberCount, 1);

    int deleteNotices = 0;
    // This notice goes to listeners of the user info and not through the view's callback, so it is
    // counted separately. One deletion must raise it exactly once.
    const auto listening = listenUserInfo(yl::VT_CULB_DELETE_NOTIFY, [&] { ++deleteNotices; });
    ASSERT_TRUE(club().sendDeleteGroup(mine, 0));
    ASSERT_TRUE(waitFor<club::DeleteGroup>());
    EXPECT_THAT(club().m_tabGroupList, IsEmpty());
    EXPECT_EQ(deleteNotices, 1);
}

TEST_F(ClubFrameTest, StatisticsAndSettlement) {
    auto& member = server.accounts().create();
    auto& created = clubServer().createClub(me(), "mine");
    // The member starts with five battles, none of them settled. The owner comes first in the
    // list, which puts this member at index 1.
    created.members.push_back({member.userId, {}, 5, 0});
    created.roomsCreated = 3;
    const auto mine = created.property.dwGroupID;
    logInToClubs();

    ASSERT_TRUE(club().sendQueryBattleTotal(mine));
    // The total is read from the session's own field, so the test polls that field instead of
    // waiting for an outcome.
    EXPECT_TRUE(stepUntil([] { return club().m_nCreateRoomNum == 3; }));
    ASSERT_TRUE(club().sendQueryBattleInfo(mine));
    ASSERT_TRUE(waitFor<club::GetBattleInfo>());
    ASSERT_EQ(club().m_tabBattleInfo.size(), 2U);
    EXPECT_EQ(club().m_tabBattleInfo[1].dwBattleCount, 5U);

    ASSERT_TRUE(club().sendSetSettleInfo(mine, member.userId, 2));
    ASSERT_TRUE(waitFor<club::SetSettleInfo>());
    EXPECT_EQ(club().m_tabBattleInfo.back().dwSettleCount, 2U);
    EXPECT_EQ(server.journal().find("club SUB_GA_SETTLE_BATTLE").size(), 1U);
}

TEST_F(ClubFrameTest, ARefusingServerSeesSixAttemptsThenNone) {
    int attempts = 0;
    const auto named = std::ranges::find(server.servers(), "club", [](const auto& one) { return one->name(); });
    ASSERT_NE(named, server.servers().end());
    // Closing each link as soon as it opens makes every attempt fail after it was counted. The
    // connection object is kept in a variable for as long as the counting is needed.
    const auto counting = (*named)->onOpened.connect([&](sandbox::Link& link) {
        ++attempts;
        link.close();
    });
    club().reSetAndLogin();
    step(3);
    // The first attempt and five retries. Three seconds leave room for more, so the count also
    // shows that the retries stop.
    EXPECT_EQ(attempts, 6);
    EXPECT_FALSE(club().isConnected());
    EXPECT_EQ(club().autoLoginCount(), 0);
}

TEST_F(ClubFrameTest, DisconnectAndLogoutEndTheConnectionWithoutReconnecting) {
    clubServer().createClub(me(), "mine");
    logInToClubs();
    const int generation = club().workId();
    club().reSetAndDisconnect();
    EXPECT_FALSE(club().isConnected());
    // The generation grows when the connection is ended, so work begun under the old number can be
    // told from later work.
    EXPECT_GT(club().workId(), generation);
    EXPECT_THAT(club().m_tabGroupList, IsEmpty());
    // Gives a reconnect that was still planned the time to happen before the link is checked
    // again.
    step(0.5);
    EXPECT_FALSE(club().isConnected());
    EXPECT_FALSE(club().sendSearchGroup(1)) << "a request without a socket starts no connection";
    EXPECT_FALSE(club().isConnected());

    logInToClubs();
    // Resetting the user must end the club connection too and forget the current club. Otherwise
    // the session would go on under an account that is no longer logged in.
    user().reSetData();
    EXPECT_FALSE(club().isConnected());
    EXPECT_EQ(club().m_nCurrentClub, 0U);
}

TEST_F(ClubFrameTest, SocketErrorsShowTheirCodeOrMoveTheLoginHost) {
    auto& servers = yl::servers();
    servers.SERVER_LIST = {"127.0.0.1", "127.0.0.2", "127.0.0.3"};
    // The index counts from one, so this is the second of three hosts. One timeout moves it to 3
    // and the next wraps round to 1, not 0.
    servers.selectLogonServer(2);
    club().reSetAndLogin();
    // Builds the status packet in which the socket reports a failure, one word of code after the
    // header. Any error can then be produced without a real connection.
    const auto error = [](std::uint16_t code) {
        OutPutStream status(yl::MAIN_SOCKET_INFO, yl::SUB_SOCKET_ERROR);
        status.pushword(code);
        InputStream in(status.build());
        club().onSocketEvent(in);
    };
    error(yl::SOCKET_ERROR_TIMEOUT);
    EXPECT_EQ(servers.CURRENT_INDEX, 3);
    EXPECT_EQ(servers.LOGONSERVER, "127.0.0.3");
    error(yl::SOCKET_ERROR_TIMEOUT);
    EXPECT_EQ(servers.CURRENT_INDEX, 1);
    EXPECT_EQ(servers.LOGONSERVER, "127.0.0.1");
    // Timeouts change the host silently. Other codes are shown to the player and leave the host
    // alone.
    EXPECT_EQ(toast(), "");
    error(5);
    EXPECT_EQ(toast(), "网络错误，code：5");
    // Three failures so far leave two of the five retries.
    EXPECT_EQ(club().autoLoginCount(), 2);

    // Once the budget is spent the link is given up, for the last failure's reason.
    EXPECT_EQ(club().linkState(), ClubLink::Connecting);
    // These two failures use up the remaining retries, and the link still counts as connecting.
    // The sixth failure ends it, and as that one is a timeout the state becomes TimedOut.
    error(5);
    error(5);
    EXPECT_EQ(club().linkState(), ClubLink::Connecting);
    error(yl::SOCKET_ERROR_TIMEOUT);
    EXPECT_EQ(club().linkState(), ClubLink::TimedOut);
    // A new login starts from a fresh budget, so a link that was given up can be tried again.
    club().reSetAndLogin();
    EXPECT_EQ(club().linkState(), ClubLink::Connecting);
    club().reSetAndDisconnect();
    EXPECT_EQ(club().linkState(), ClubLink::Off);
}

TEST_F(ClubFrameTest, RepliesOfAClosedViewReachNobody) {
    clubServer().createClub(me(), "mine");
    club().reSetAndLogin();
    // The view goes before any reply has been handled. The replies must still fill the session's
    // lists, for the next view to read, without calling the callback of the node that left.
    frameView->removeFromParent();
    heard.clear();
    step(0.5);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(club().m_tabGroupList.size(), 1U);
}

} // namespace
} // namespace zandrel

namespace zandrel {
namespace {

/// Replies handed to the session as the socket would, without a server.
class ClubReplies : public EngineTest {
protected:
    // Builds a packet from the records and reads it back as a stream, so the real wire format is
    // used. No request is registered here, so a test whose reply needs one must do that first.
    template <typename... Records>
    static void reply(std::uint16_t main, std::uint16_t sub, const Records&... records) {
        const auto packet = makePacket(main, sub, records...);
        InputStream in(packet.build());
        clubFrame().onReply(main, sub, in);
    }
    static void members(std::uint32_t groupId, std::size_t bytes) {
        OutPutStream packet(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_MEMBER);
        packet.pushdword(groupId);
        for (std::size_t at = 0; at < bytes; ++at) {
            // The first byte of each record is 7 and the rest are zero, which makes the user id 7
            // in every whole member. A size that is no multiple of the record gives a list that
            // ends inside a member.
            packet.pushbyte(static_cast<std::uint8_t>(at % wireSize<tagIMGroupMemberUser> == 0 ? 7 : 0));
        }
        InputStream in(packet.build());
        clubFrame().onReply(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_MEMBER, in);
    }
};

TEST_F(ClubReplies, OneWaitOverlayAtMostWhichAReplyOrTimeRemoves) {
    // The session is shared, so an overlay that is already up is removed first and the count below
    // starts from none.
    clubFrame().dismissPopWait();
    clubFrame().showPopWait();
    clubFrame().showPopWait();
    runtime().frame(0);
    EXPECT_EQ(std::ranges::count_if(scene().children(),
                                    [](const Node* child) { return dynamic_cast<const PopWait*>(child) != nullptr; }),
              1);
    EXPECT_TRUE(clubFrame().isPopWaitShown());
    // Sixteen seconds are more than the overlay stays by itself, so it goes even though no reply
    // arrives.
    step(16);
    EXPECT_FALSE(clubFrame().isPopWaitShown());
}

TEST_F(ClubReplies, MemberListsMustHoldWholeMembers) {
    ClubFrameTestAccess::entering(9);
    // An empty list is a valid one: the club gets an entry with no members, which differs from
    // having no entry.
    members(9, 0);
    ASSERT_NE(clubFrame().findGroupMember(9), nullptr);
    EXPECT_THAT(clubFrame().findGroupMember(9)->memberInfo, IsEmpty());
    ClubFrameTestAccess::entering(8);
    // A member takes 102 bytes, so 101 is one short. The whole list is dropped and the club gets
    // no entry at all.
    members(8, 101);
    EXPECT_EQ(clubFrame().findGroupMember(8), nullptr);
    ClubFrameTestAccess::entering(9);
    // Two whole members with the same user id are kept as one, which also keeps the number of
    // members right.
    members(9, 204);
    EXPECT_EQ(clubFrame().findGroupMember(9)->memberInfo.size(), 1U) << "both rows are user 7";
}

TEST_F(ClubReplies, ApplicationsAreMergedByMessageIdAndAnsweredOnesDropped) {
    const auto messages = [](std::uint8_t type, std::vector<tagIMApplyMessage> list) {
        reply(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_MESSAGE,
              CMD_GA_ApplyMessage{type, static_cast<std::uint16_t>(list.size()), list});
    };
    messages(APPLY_MSG_TYPE_RESPOND, {{.dwMessageID = 1}, {.dwMessageID = 2}, {.dwMessageID = 3}});
    messages(APPLY_MSG_TYPE_RESPOND, {{.dwMessageID = 1, .cbMessageStatus = APPLY_STATUS_AGREE},
                                      {.dwMessageID = 2, .cbMessageStatus = APPLY_STATUS_REPEAL}});
    messages(APPLY_MSG_TYPE_DELETE, {{.dwMessageID = 3}});
    std::vector<std::uint32_t> ids;
    std::ranges::transform(clubFrame().m_tabApplyRespondMsg, std::back_inserter(ids), &tagIMApplyMessage::dwMessageID);
    // Message 1 was agreed to and goes. Message 2 has a new status, so its old entry is dropped
    // and the new one added at the end, behind 3. The message of type DELETE does not touch this
    // list, so 3 stays.
    EXPECT_THAT(ids, ElementsAre(3, 2));

    // The first field says that the deletion failed, so the application it names must remain.
    reply(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_DEL_RESULT, SUB_GA_ApplyDelResult{false, "no", APPLY_MSG_TYPE_RESPOND, 3});
    EXPECT_EQ(clubFrame().m_tabApplyRespondMsg.size(), 2U);
}

TEST_F(ClubReplies, TablesListSeatsAndChanges) {
    const auto table = [](std::uint32_t room) {
        return tagPersonalTableInfo{.dwGroupID = 5, .dwPersonalRoomID = room, .wCurSitPlayer = 1};
    };
    // Two requests are registered because a finish ends the first. The two lists before the finish
    // add up under it, and the second request covers the list that comes after it.
    ClubFrameTestAccess::asked(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST, 5);
    ClubFrameTestAccess::asked(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST, 5);
    ClubFrameTestAccess::asked(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_USERLIST);
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST, CMD_GA_TableList{5, 1, {table(1)}});
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST, CMD_GA_TableList{5, 1, {table(2)}});
    EXPECT_EQ(clubFrame().m_tabRoomInfoList.size(), 2U);
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST_FINISH);
    // A report of sitting down or standing up names the room and moves its count by one. Room 2
    // goes from 1 to 2 seated players.
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_USER_TABLE_STATUS, CMD_GA_UserTableStatus{5, 2, true});
    EXPECT_EQ(clubFrame().m_tabRoomInfoList[1].wCurSitPlayer, 2);
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_USER_TABLE_STATUS, CMD_GA_UserTableStatus{5, 1, false});
    // Room 1 had one player, so this second departure meets a count of zero. Subtracting from the
    // unsigned 16-bit count would give 65535.
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_USER_TABLE_STATUS, CMD_GA_UserTableStatus{5, 1, false});
    EXPECT_EQ(clubFrame().m_tabRoomInfoList[0].wCurSitPlayer, 0) << "one more stand-up than sat down does not wrap";
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_DISMISS, CMD_CS_S_DismissClubTable{5, 1});
    ASSERT_EQ(clubFrame().m_tabRoomInfoList.size(), 1U);
    // Room 2 was still listed. It must give way to table 4, so the size stays 1 where adding would
    // give 2.
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST, CMD_GA_TableList{5, 1, {table(4)}});
    ASSERT_EQ(clubFrame().m_tabRoomInfoList.size(), 1U) << "a list after the finish starts afresh";

    std::vector<std::uint32_t> seated;
    clubFrame().setViewFrame(scene().add<Node>(), [&](const ClubOutcome& outcome) {
        if (const auto* users = std::get_if<club::GetTableUserList>(&outcome)) {
            seated = users->userIds;
        }
    });
    CMD_GA_TableUserList seats;
    // The invalid number marks a free seat. The outcome leaves such seats out and keeps the order
    // of the others, so seats 0 and 2 come out as two ids.
    seats.dwUserID.fill(yl::INVALID_DWORD);
    seats.dwUserID[0] = 11;
    seats.dwUserID[2] = 33;
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_USERLIST, seats);
    EXPECT_THAT(seated, ElementsAre(11, 33));
}

TEST_F(ClubReplies, CountsNeverWrapAndAReportThatContradictsTheStoresChangesNothing) {
    std::vector<std::size_t> heard;
    clubFrame().setViewFrame(scene().add<Node>(),
                             [&](const ClubOutcome& outcome) { heard.push_back(outcome.index()); });
    ClubFrameTestAccess::asked(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST, 5);
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST,
          CMD_GA_TableList{5,
                           2,
                           {{.dwGroupID = 5, .dwPersonalRoomID = 1, .wCurSitPlayer = 1},
                            {.dwGroupID = 5, .dwPersonalRoomID = 2, .wCurSitPlayer = UINT16_MAX}}});
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST_FINISH);
    // Drops the outcomes of the setup, so that only the three reports below are counted.
    heard.clear();
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_USER_TABLE_STATUS, CMD_GA_UserTableStatus{5, 1, false});
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_USER_TABLE_STATUS, CMD_GA_UserTableStatus{5, 1, false});
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_USER_TABLE_STATUS, CMD_GA_UserTableStatus{5, 2, true});
    EXPECT_EQ(clubFrame().m_tabRoomInfoList[0].wCurSitPlayer, 0);
    EXPECT_EQ(clubFrame().m_tabRoomInfoList[1].wCurSitPlayer, UINT16_MAX);
    EXPECT_EQ(heard.size(), 1U) << "only the first stand-up is told";

    // Club 7's members are held: user 7 alone. Club 8's are not, and it counts none.
    clubFrame().m_tabGroupList = {{.dwGroupID = 7, .wMemberCount = 2}, {.dwGroupID = 8, .wMemberCount = 0}};
    ClubFrameTestAccess::entering(7);
    members(7, wireSize<tagIMGroupMemberUser>);
    const auto count = [](std::size_t at) { return clubFrame().m_tabGroupList.at(at).wMemberCount; };
    heard.clear();
    // User 99 is not among club 7's known members, so its count must not fall. For club 8 the
    // members are unknown, and only its count of zero stops the report.
    reply(MDM_GA_GROUP_SERVICE, SUB_GA_MEMBER_DELETE, SUB_GA_MemberDelete{7, 99});
    reply(MDM_GA_GROUP_SERVICE, SUB_GA_MEMBER_DELETE, SUB_GA_MemberDelete{8, 99});
    EXPECT_EQ(count(0), 2);
    EXPECT_EQ(count(1), 0);
    EXPECT_EQ(clubFrame().findGroupMember(7)->memberInfo.size(), 1U);
    EXPECT_THAT(heard, IsEmpty());
    // A removal that fits the stored members changes both stores together: the count goes from 2
    // to 1 and the list becomes empty.
    reply(MDM_GA_GROUP_SERVICE, SUB_GA_MEMBER_DELETE, SUB_GA_MemberDelete{7, 7});
    EXPECT_EQ(count(0), 1);
    EXPECT_THAT(clubFrame().findGroupMember(7)->memberInfo, IsEmpty());

    tagIMGroupMemberUser newcomer;
    newcomer.UserInfo.dwUserID = 5;
    reply(MDM_GA_GROUP_SERVICE, SUB_GA_MEMBER_INSERT, SUB_GA_MemberInsert{7, newcomer});
    reply(MDM_GA_GROUP_SERVICE, SUB_GA_MEMBER_INSERT, SUB_GA_MemberInsert{7, newcomer});
    EXPECT_EQ(count(0), 2) << "a member described again is not counted again";
    clubFrame().m_tabGroupList[1].wMemberCount = UINT16_MAX;
    // Club 8's members are not held, so the session cannot tell whether the newcomer is already
    // counted. The full count alone must stop the increase, which would wrap to 0.
    reply(MDM_GA_GROUP_SERVICE, SUB_GA_MEMBER_INSERT, SUB_GA_MemberInsert{8, newcomer});
    EXPECT_EQ(count(1), UINT16_MAX);
}

TEST_F(ClubReplies, RepliesThatAnswerNoRequestChangeNothing) {
    std::vector<std::size_t> heard;
    clubFrame().setViewFrame(scene().add<Node>(),
                             [&](const ClubOutcome& outcome) { heard.push_back(outcome.index()); });
    ClubFrame& club = clubFrame();
    // The lists are filled so that each reply below has something to spoil. With empty stores, a
    // reply that was wrongly accepted could pass unnoticed.
    club.m_tabBattleInfo = {{.dwUserID = 2, .dwBattleCount = 4}};
    club.m_nCreateRoomNum = 3;
    club.m_tabApplyMsg = {{.dwMessageID = 6}};
    club.m_tabRoomInfoList = {{.dwGroupID = 5, .dwPersonalRoomID = 1}};
    CMD_GA_TableUserList seats;
    seats.dwUserID.fill(yl::INVALID_DWORD);

    reply(MDM_GA_GROUP_SERVICE, SUB_GA_LOGON_SUCCESS);
    reply(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_ITEM, SUB_GA_GroupItem{{.GroupProperty = {.dwGroupID = 4}}});
    reply(MDM_GA_GROUP_SERVICE, SUB_GA_ENTER_SUCCESS);
    reply(MDM_GA_LOGIC_SERVICE, SUB_GA_SEARCH_RESULT, CMD_GA_SearchResult{1, {{.dwGroupID = 4}}});
    reply(MDM_GA_LOGIC_SERVICE, SUB_GA_QUERY_BATTLE_RESULT, SUB_GA_BattleResult{9, 9, 0, {}});
    reply(MDM_GA_LOGIC_SERVICE, SUB_GA_TOTAL_RESULT, SUB_GA_BattleResult{9, 9, 0, {}});
    reply(MDM_GA_LOGIC_SERVICE, SUB_GA_SETTLE_BATTLE_RESULT, tagClubSettleBattleInfo{2, 4, 4});
    // Reports success for the message that is stored, so accepting it would remove that message.
    reply(MDM_GA_LOGIC_SERVICE, SUB_GA_APPLY_DEL_RESULT, SUB_GA_ApplyDelResult{true, "", APPLY_MSG_TYPE_REQUEST, 6});
    reply(MDM_GA_LOGIC_SERVICE, SUB_GA_CONFIG_SUCCESS, CMD_GA_ConfigSuccess{1});
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_USERLIST, seats);
    // An accepted first list replaces the old tables, so this empty one would wipe the stored
    // room.
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST, CMD_GA_TableList{5, 0, {}});
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST_FINISH);
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_EQ(club.m_nCurrentClub, 0U);
    EXPECT_THAT(club.m_tabGroupItem, IsEmpty());
    EXPECT_EQ(club.m_nCreateRoomNum, 3U);
    EXPECT_EQ(club.m_tabBattleInfo.at(0).dwSettleCount, 0U);
    EXPECT_EQ(club.m_tabApplyMsg.size(), 1U);
    EXPECT_EQ(club.m_tabRoomInfoList.size(), 1U);

    // An answer must be about what was asked: another member's settlement, another club's tables.
    ClubFrameTestAccess::asked(MDM_GA_LOGIC_SERVICE, SUB_GA_SETTLE_BATTLE_RESULT, 3);
    reply(MDM_GA_LOGIC_SERVICE, SUB_GA_SETTLE_BATTLE_RESULT, tagClubSettleBattleInfo{2, 4, 4});
    EXPECT_EQ(club.m_tabBattleInfo.at(0).dwSettleCount, 0U);
    ClubFrameTestAccess::asked(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST, 5);
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST, CMD_GA_TableList{6, 0, {}});
    // The finish carries no club id, so it ends the wait for club 5 although only club 6's list
    // came. The view hears of the finish, and the stored table remains because no list was
    // accepted for it.
    reply(MDM_GA_BATTLE_SERVICE, SUB_GA_TABLE_LIST_FINISH);
    EXPECT_EQ(club.m_tabRoomInfoList.size(), 1U);
    EXPECT_THAT(heard, ElementsAre(ClubOutcome(club::GetTableListFinish{}).index()));
}

TEST_F(ClubReplies, AChangeCarriesTheRecordsOfItsBitsAndACutReplyIsDropped) {
    // The entry has to be under way for the record to be accepted, and the change below needs that
    // record to apply to.
    ClubFrameTestAccess::entering(4);
    reply(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_ITEM, SUB_GA_GroupItem{{.GroupProperty = {.dwGroupID = 4}}});
    OutPutStream change(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_UPDATE);
    // The bits say which records follow, and the reader depends on them to know what comes next.
    // Bits and records must therefore agree: here the wealth and then the battle rule.
    write_netdata(change, CMD_GA_GroupUpdate{4, UPGROUP_KIND_WEALTH | UPGROUP_KIND_BATTLERULE});
    writeGroupChange(change, {.wealth = tagIMGroupWealth{77, 0}, .battleRule = tagIMGroupBattleRule{2, 0, 0}});
    InputStream in(change.build());
    clubFrame().onReply(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_UPDATE, in);
    const auto& item = *clubFrame().findGroupItem(4)->groupItem;
    EXPECT_EQ(item.GroupWealth.lIngot, 77);
    EXPECT_EQ(item.GroupBattleRule.cbPayTypeMask, 2);

    OutPutStream cut(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_ITEM);
    // Only the group id is present, far less than a full record. Reading on must throw instead of
    // filling the record with made-up values.
    cut.pushdword(4);
    InputStream shortReply(cut.build());
    clubFrame().onSocketEvent(shortReply); // no socket: ignored
    EXPECT_THROW(clubFrame().onReply(MDM_GA_GROUP_SERVICE, SUB_GA_GROUP_ITEM, shortReply), TruncatedPacket);
}

} // namespace
} // namespace zandrel

#include "features/club/ClubDiamondTransfer.h"

namespace zandrel {
namespace {

using Direction = ClubDiamondTransfer::Direction;

TEST(ClubDiamondTransferRules, TakesOnlyPositiveWholeNumbersWithinTheStockTheyComeFrom) {
    const tagIMGroupItem club{.GroupProperty = {.dwGroupID = 3}, .GroupWealth = {.lIngot = 40, .lRoomCard = 9}};
    const std::string noAmount = "请输入需要存取的亲友圈钻石数量!";
    // The club holds 40 diamonds and the player carries 100. Those exact amounts are allowed, and
    // 41 and 101 are each one too many. Text that is not a positive whole number gets the message
    // about a missing amount, and so does 12345678901, which does not fit in 32 bits.
    const struct {
        std::string_view typed;
        Direction direction;
        std::string refusal;
    } cases[] = {
        {"", Direction::Deposit, noAmount},
        {"0", Direction::Deposit, noAmount},
        {"-50", Direction::Take, noAmount},
        {"-50", Direction::Deposit, noAmount},
        {"1.5", Direction::Deposit, noAmount},
        {"abc", Direction::Take, noAmount},
        {"12345678901", Direction::Take, noAmount},
        {"101", Direction::Deposit, "您携带的钻石数量不足！"},
        {"41", Direction::Take, "您的亲友圈钻石数量不足！"},
        {"100", Direction::Deposit, ""},
        {"40", Direction::Take, ""},
    };
    for (const auto& one : cases) {
        // A new transfer for each case, so that isPending() speaks of this request alone. A
        // refusal must leave nothing waiting.
        ClubDiamondTransfer transfer;
        const auto outcome = transfer.request(one.typed, one.direction, club, 100, 7, "");
        if (one.refusal.empty()) {
            EXPECT_TRUE(std::holds_alternative<OutPutStream>(outcome)) << one.typed;
            EXPECT_TRUE(transfer.isPending());
        } else {
            ASSERT_TRUE(std::holds_alternative<ClubDiamondTransfer::Refused>(outcome)) << one.typed;
            EXPECT_EQ(std::get<ClubDiamondTransfer::Refused>(outcome).text, one.refusal) << one.typed;
            EXPECT_FALSE(transfer.isPending());
        }
    }
}

TEST(ClubDiamondTransferRules, AConfirmationCountsOnceAndOnlyWithTheClubsWealth) {
    const tagIMGroupItem club{.GroupProperty = {.dwGroupID = 3}, .GroupWealth = {.lIngot = 200, .lRoomCard = 9}};
    ClubDiamondTransfer transfer;
    const auto sent = transfer.request("30", Direction::Take, club, 100, 7, "");
    ASSERT_TRUE(std::holds_alternative<OutPutStream>(sent));
    InputStream in(std::get<OutPutStream>(sent).build());
    // Read only to move past the request's head, since the wealth record follows it in the packet.
    read_netdata<SUB_GA_UpdateGroup>(in);
    const auto wealth = read_netdata<tagIMGroupWealth>(in);
    // Taking is sent as a negative change, while the room cards go out with the number from the
    // club's record.
    EXPECT_EQ(wealth.lIngot, -30);
    EXPECT_EQ(wealth.lRoomCard, 9);

    tagIMGroupItem after = club;
    after.GroupWealth.lIngot = 170;
    // Neither update fits the waiting transfer, and neither may end it: the matching one
    // afterwards must still be accepted.
    EXPECT_FALSE(transfer.onUpdate(4, UPGROUP_KIND_WEALTH, after)) << "another club";
    EXPECT_FALSE(transfer.onUpdate(3, UPGROUP_KIND_PROPERTY, after)) << "no wealth";
    const auto confirmed = transfer.onUpdate(3, UPGROUP_KIND_WEALTH, after);
    ASSERT_TRUE(confirmed);
    // The club's stock is taken from the updated record, 200 - 30 = 170. The player's is worked
    // out from the amount taken, 100 + 30 = 130.
    EXPECT_EQ(confirmed->clubDiamonds, 170);
    EXPECT_EQ(confirmed->playerDiamonds, 130);
    EXPECT_FALSE(transfer.onUpdate(3, UPGROUP_KIND_WEALTH, after)) << "applied once";

    transfer.request("10", Direction::Deposit, club, 100, 7, "");
    // After a refusal the transfer must forget its amount. Otherwise the next change of the club's
    // wealth, made by anyone, would be taken for its confirmation.
    transfer.onRefused();
    EXPECT_FALSE(transfer.onUpdate(3, UPGROUP_KIND_WEALTH, after)) << "a refused transfer stays refused";
}

TEST_F(ClubFrameTest, ADepositIsSentAsItsChangeAndCommittedOnTheServersAnswer) {
    const auto mine = clubServer().createClub(me(), "mine").property.dwGroupID;
    clubServer().find(mine)->wealth.lIngot = 200;
    logInToClubs();
    club().sendEnterGroup(mine);
    ASSERT_TRUE(waitFor<club::GroupEnterSuccess>());

    ClubDiamondTransfer transfer;
    std::optional<ClubDiamondTransfer::Confirmed> confirmed;
    // The view is what connects the session to the transfer: a club update may confirm it and a
    // failure cancels it. When the update is told, the session's record is already the new one, so
    // it can be passed on.
    club().setViewFrame(frameView, [&](const ClubOutcome& outcome) {
        if (const auto* update = std::get_if<club::UpdateGroup>(&outcome)) {
            if (auto done = transfer.onUpdate(update->groupId, update->kindBits,
                                              *club().findGroupItem(update->groupId)->groupItem)) {
                confirmed = done;
            }
        } else if (std::holds_alternative<club::OperateFailure>(outcome)) {
            transfer.onRefused();
        }
    });
    auto request = transfer.request("50", Direction::Deposit, *club().findGroupItem(mine)->groupItem, 100, me(),
                                    loginState().md5Passwd);
    ASSERT_TRUE(std::holds_alternative<OutPutStream>(request));
    EXPECT_EQ(std::get<OutPutStream>(request).build().size(), 8U + 95U);
    ASSERT_TRUE(club().sendUpdateGroup(&std::get<OutPutStream>(request)));
    EXPECT_TRUE(stepUntil([&] { return confirmed.has_value(); }));
    // Checked again with ASSERT because the lines below read the value, which an empty optional
    // does not have.
    ASSERT_TRUE(confirmed);
    // The club goes from 200 to 250 and the player from 100 to 50.
    EXPECT_EQ(confirmed->clubDiamonds, 250);
    EXPECT_EQ(confirmed->playerDiamonds, 50);
    EXPECT_EQ(clubServer().find(mine)->wealth.lIngot, 250);

    // A refused take leaves nothing waiting for the next club change.
    auto take = transfer.request("250", Direction::Take, *club().findGroupItem(mine)->groupItem, 50, me(), "");
    // Changed behind the client's back, whose record still says 250. The request passes the local
    // check for that reason, and only the server can refuse it.
    clubServer().find(mine)->wealth.lIngot = 10; // spent meanwhile
    confirmed.reset();
    ASSERT_TRUE(club().sendUpdateGroup(&std::get<OutPutStream>(take)));
    EXPECT_TRUE(stepUntil([&] { return !transfer.isPending(); }));
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(club().findGroupItem(mine)->groupItem->GroupWealth.lIngot, 250);
}

TEST_F(ClubFrameTest, APlayConfigurationIsStoredAndTheEditorClosesOnTheClubsAnswer) {
    const auto groupId = clubServer().createClub(me(), "own").property.dwGroupID;
    logInToClubs();
    club().m_nCurrentClub = groupId;
    // The options must be in place before onRefreshFeeList(), which makes the form's choice from
    // them. Without one the form has no option and could not be saved.
    PriRoom::getInstance().m_tabFeeConfigList = {{.dwDrawTimeLimit = 10, .dwDrawCountLimit = 8, .lFeeScore = 10}};
    auto* editor =
        scene().add<ClubRoomCreateLayer>(&scene(), ClubConfigParam{.cbMedalMode = 0}, TransitionLayer::SECOND_LEVEL);
    editor->onRefreshFeeList();
    ASSERT_TRUE(editor->form().option.has_value());
    // The editor is destroyed when the club answers, so its pointer cannot be asked whether it
    // still exists. The watch can, and it turns false when the editor goes.
    const Lifetime::Watch shown = watchOf(editor);
    step(0.5);
    tap(*editor->require("btn_sure"));
    ASSERT_TRUE(stepUntil([&] { return !shown; })) << "the club's answer closes the editor";
    EXPECT_EQ(sent("SUB_GA_APPEND_CONFIG"), 1U);
    ASSERT_EQ(clubServer().find(groupId)->configs.size(), 1U);
    const auto& stored = clubServer().find(groupId)->configs.front();
    EXPECT_EQ(stored.rounds, 8U);
    EXPECT_FALSE(stored.medals);

    heard.clear();
    club().setViewFrame(frameView, [this](const ClubOutcome& outcome) { heard.push_back(outcome.index()); });
    ASSERT_TRUE(club().sendDeleteGroupConfig(groupId, clubServer().find(groupId)->configs.front().id));
    ASSERT_TRUE(waitFor<club::ConfigSuccess>());
    EXPECT_THAT(clubServer().find(groupId)->configs, IsEmpty());
}

TEST_F(ClubFrameTest, AStoredConfigurationLoadsIntoTheEditorAndGoesBackChangedOrIsDeleted) {
    const auto groupId = clubServer().createClub(me(), "own").property.dwGroupID;
    // The server's configuration and the record given to the editor below describe the same one by
    // hand. Their ids must agree, or saving would not find what it is to change.
    clubServer().find(groupId)->configs.push_back({.id = 4,
                                                   .name = "周末局",
                                                   .medals = true,
                                                   .cellScore = 100,
                                                   .rounds = 10,
                                                   .enterScore = 500,
                                                   .leaveScore = 300,
                                                   .taxMode = 4,
                                                   .taxCount = 5,
                                                   .lessScoreDismiss = false});
    logInToClubs();
    club().m_nCurrentClub = groupId;
    // Two options of the stored round count: the later one is chosen, and only its box is marked.
    PriRoom::getInstance().m_tabGoldRoomConfigList = {{.dwDrawTimeLimit = 10, .dwDrawCountLimit = 5},
                                                      {.dwDrawTimeLimit = 10, .dwDrawCountLimit = 10},
                                                      {.dwDrawTimeLimit = 20, .dwDrawCountLimit = 10}};
    const club::ClubConfigInfo stored{.dwConfigID = 4,
                                      .szConfigName = "周末局",
                                      .cbPlayMode = 1,
                                      .lCellScore = 100,
                                      .lEnterScore = 500,
                                      .lLeaveScore = 300,
                                      .dwTaxCount = 5,
                                      .cbTaxMode = 4,
                                      .dwDrawCountLimit = 10,
                                      .cbLessScoreDismiss = 0};
    // Used once for saving and again for deleting, because the editor closes each time. The
    // refresh comes after adding it and makes the stored round count choose an option.
    const auto open = [&] {
        auto* editor = scene().add<ClubRoomCreateLayer>(&scene(), ClubConfigParam{.tabConfigInfo = stored},
                                                        TransitionLayer::SECOND_LEVEL);
        editor->onRefreshFeeList();
        step(0.5);
        return editor;
    };

    auto* editor = open();
    std::vector<std::string> shown;
    for (int field = 1; field <= 5; ++field) {
        shown.push_back(editor->require<TextInput>(fmt::format("edit_{}", field))->text());
    }
    EXPECT_THAT(shown, ElementsAre("100", "500", "300", "5", "周末局"));
    EXPECT_EQ(editor->require<Button>("btn_taxSource")->title(), "大赢家贡献");
    EXPECT_FALSE(editor->require<Widget>("check_less")->isSelected());
    EXPECT_TRUE(editor->require("btn_delete")->isVisible());
    EXPECT_FALSE(editor->require("btn_change")->isVisible());
    // The option counts from zero and the boxes from one, so option 2 is the box opt_3.
    EXPECT_EQ(editor->selectedOption(), 2U);
    std::vector<bool> marked;
    for (int box = 1; box <= 3; ++box) {
        marked.push_back(editor->require<Widget>(fmt::format("opt_{}", box))->isSelected());
    }
    EXPECT_THAT(marked, ElementsAre(false, false, true));

    // Saved unchanged, every loaded value goes back under the configuration's id.
    Lifetime::Watch watched = watchOf(editor);
    tap(*editor->require("btn_sure"));
    ASSERT_TRUE(stepUntil([&] { return !watched; }));
    // A configuration that has an id is modified and not appended, so the server still holds just
    // one.
    EXPECT_EQ(sent("SUB_GA_MODIFY_CONFIG"), 1U);
    ASSERT_EQ(clubServer().find(groupId)->configs.size(), 1U);
    const auto& kept = clubServer().find(groupId)->configs.front();
    EXPECT_EQ(std::tuple(kept.id, kept.name, kept.medals, kept.cellScore, kept.rounds, kept.enterScore, kept.leaveScore,
                         kept.taxMode, kept.taxCount, kept.lessScoreDismiss),
              std::tuple(4U, std::string("周末局"), true, 100, 10U, 500, 300, 4, 5U, false));

    // Deleting asks first and closes the editor at once on confirm, before the club answers.
    editor = open();
    // Aimed at the new editor, as the watch from before belongs to one that is already gone.
    watched = watchOf(editor);
    tap(*editor->require("btn_delete"));
    step(0.5);
    QueryDialog* question = nullptr;
    // The dialog is found by its type among the editor's children, and the first one met is kept.
    for (Node* child : editor->children()) {
        question = question ? question : dynamic_cast<QueryDialog*>(child);
    }
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->require<Label>("txt_content")->text(), "确认是否删除该玩法！");
    EXPECT_EQ(sent("SUB_GA_DELETE_CONFIG"), 0U);
    tap(*question->require("btn_sure"));
    // A frame without any time passing is enough to remove the editor. The server's list empties
    // later and is waited for separately.
    step(0);
    EXPECT_FALSE(watched);
    EXPECT_TRUE(stepUntil([&] { return clubServer().find(groupId)->configs.empty(); }));
    EXPECT_EQ(sent("SUB_GA_DELETE_CONFIG"), 1U);
}

TEST_F(ClubFrameTest, AStoredMedalConfigurationKeepsThePointsOptionsWhereMedalsAreNotOffered) {
    auto& manager = PriRoom::getInstance();
    // The two option lists share no round count. The stored 16 can be found only among the points
    // options, where it is index 1.
    manager.m_tabFeeConfigList = {{.dwDrawCountLimit = 8}, {.dwDrawCountLimit = 16}};
    manager.m_tabGoldRoomConfigList = {{.dwDrawCountLimit = 5}, {.dwDrawCountLimit = 10}};
    auto* editor = scene().add<ClubRoomCreateLayer>(
        &scene(),
        ClubConfigParam{.tabConfigInfo = club::ClubConfigInfo{.cbPlayMode = 1, .dwDrawCountLimit = 16},
                        .cbMedalMode = 0},
        TransitionLayer::SECOND_LEVEL);
    editor->onRefreshFeeList();
    step(0.5);
    EXPECT_FALSE(editor->require("btn_medal")->isVisible());
    EXPECT_TRUE(editor->require("node_medal")->isVisible()) << "the record settles in medals";
    EXPECT_EQ(editor->selectedOption(), 1U);
    tap(*editor->require("opt_1"));
    ASSERT_TRUE(editor->form().option.has_value());
    // The first points option has 8 rounds and the first medal option 5, so this value tells which
    // list the boxes stand for.
    EXPECT_EQ(editor->form().option->dwDrawCountLimit, 8U) << "the boxes show the points options";
}

} // namespace
} // namespace zandrel
