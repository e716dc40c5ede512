/*
 * Drives the lobby's session against a sandboxed login server and checks both directions: the
 * requests its operations send, and what replies and pushes change in the user record. Packets
 * come either from the scripted server or, when their exact bytes matter, from receive. Outcomes
 * collect in the watched lobby until next or takeCodes removes them, so a test has to take those
 * of one step before it checks the following one. The later tests cover the query queue and what
 * is repeated after a cut link.
 */
#include "account/QueryQueueFrame.h"

#include "engine/io/KeyValueStore.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/RewardKinds.h"
#include "protocol/CMD_LogonServer.h"
#include "tests/support/LoginTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

class QueryQueueFrameTest : public LoginTest {
protected:
    void SetUp() override {
        logIn();
        lobby = open<QueryQueueFrame>();
    }

    Watched<QueryQueueFrame> lobby;
};

TEST_F(QueryQueueFrameTest, TheUserTypeIsJoinedFromItsPiecesAndSurvivesABrokenReply) {
    const auto userType = [](const CMD_GP_QueryUserTypeResult& pieces) {
        return makePacket(MDM_GP_USER_SERVICE, SUB_GP_GET_USER_TYPE_RESULT, pieces);
    };
    // The pieces are cut inside a string and between keys, and one is empty. They must be joined
    // untouched: "play " and " ten" give two spaces, and the empty piece does not end the text.
    // GoldType comes once as a number and once as a string, and both forms have to be read.
    receive(userType({R"({"Card7RedPoint":1,"VIPGiftRedPoint":1,"MasterPathConfig":[{"TaskDescription":"play )",
                      R"( ten"}],)", "", R"("AccountBonus":[{"GoldType":40,"IsReceive":1,"RewardCount":1},)",
                      R"({"GoldType":"40","IsReceive":0,"RewardCount":250}]})"}));
    // A reply that cannot be parsed is still reported to the listener, but the values of the one
    // before it stay.
    receive(userType({"{not json"}));

    EXPECT_THAT(lobby.takeCodes(), ElementsAre(SUB_GP_GET_USER_TYPE_RESULT, SUB_GP_GET_USER_TYPE_RESULT));
    const ServerAccountInfo& type = user().tabServerAccountInfo;
    EXPECT_EQ(type.MasterPathConfig.at(0).TaskDescription, "play  ten");
    EXPECT_TRUE(user().GetVipCardIsShowRedPot());
    // The reply set this flag to 1 as well, so the getter depends on more than the flag.
    EXPECT_FALSE(user().GetVipGiftIsShowRedPot());
    // The entry already received, with a count of 1, is left out: the result is 250 and not 251.
    EXPECT_EQ(user().GetBonusScore(yl::BonusType::Bonus), 250);
    // The reply names none of these three fields, so they show what a missing one reads as: 0,
    // 9000 and empty.
    EXPECT_EQ(type.LessWithDrawScore, 0);
    EXPECT_EQ(type.GetBonusInterval, 9000);
    EXPECT_FALSE(type.DailyBonusTime);
}

TEST_F(QueryQueueFrameTest, EachOperationSendsItsOwnRequest) {
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[&] { lobby->onGetUserType(); }, "SUB_GP_QUERY_USER_TYPE"},
        {[&] { lobby->onQueryBaseEnsure(); }, "SUB_GP_BASEENSURE_QUERY"},
        {[&] { lobby->onTakeBaseEnsure(); }, "SUB_GP_BASEENSURE_TAKE"},
        {[&] { lobby->onGetFirstCharge(); }, "SUB_GP_GET_USER_FIRST_CASH"},
        {[&] { lobby->onClaimFirstCharge(); }, "SUB_GP_RECEIVE_USER_FIRST_CASH"},
        {[&] { lobby->onGetBonus(5, 40); }, "SUB_GP_GET_BONUS dwBonusID:5 dwGoldType:40"},
        {[&] { lobby->onGetSVIPBonus(2); }, "SUB_GP_GET_SVIP_BONUS wSVIP:2"},
        {[&] { lobby->onTaskPerform(9); }, "SUB_GP_TASK_PERFORM wTaskID:9"},
        {[&] { lobby->onRedeem("GIFT"); }, "SUB_GP_REQUEST_REDEMPTION_CODE"},
        {[&] { lobby->onGetWatchADPrize(3); }, "SUB_GP_WATCHAD_PRIZE cbChannelID:3"},
        {[&] { lobby->OnSendADID("ad"); }, "SUB_GP_SEND_ADID szADID:ad"},
        {[&] { lobby->OnSendFCMToken("token"); }, "SUB_GP_SEND_FCMTOKEN"},
        {[&] { lobby->onEventTrack(11, 12); }, "SUB_GP_EVENT_TRACK dwTrackerID:11 dwTrackerInfo:12"},
    };
    // Exchanging after each operation lets its request reach the journal before the next one is
    // sent. The text after a request's name also pins the fields it carries.
    for (const auto& [operate, request] : cases) {
        operate();
        exchange();
        EXPECT_EQ(server.journal().count(request), 1U) << request;
    }
    EXPECT_EQ(server.journal().count("SUB_GP_OPERATE_FAILURE expired", Sender::Server), 0U);
}

TEST_F(QueryQueueFrameTest, PushesUpdateTheRecord) {
    // A refresh of type 2 reaches the listener but does not make the user a paying one; the
    // deposit below does, and its time is stored too.
    server.run(R"(push SUB_GP_REFRESH_SCORE {"wRefreshType":2})");
    EXPECT_EQ(codeOf(next(lobby)), SUB_GP_REFRESH_SCORE);
    EXPECT_FALSE(user().isPayUser());

    server.run("deposit 10000");
    EXPECT_EQ(nextAs<ScoreRefreshed>(lobby).record.lScore, player().score);
    EXPECT_TRUE(user().isPayUser());
    EXPECT_EQ(store().getInteger(lastDepositTimeKey), clock.now());

    server.run(R"(push SUB_MB_TRANSFORM_SCORE_NOTIFY_RESULT {"lNowScore":70,"lNowInsureScore":30})");
    next(lobby);
    EXPECT_EQ(user().tabAccountInfo.lUserScore, 70);
    EXPECT_EQ(user().tabAccountInfo.lUserInsure, 30);
}

TEST_F(QueryQueueFrameTest, ADepositOfAnyAmountIsNoted) {
    // Going from the lowest balance to the highest gives a change too large for Money itself, so
    // noting the deposit must not hang on that difference.
    for (const auto score : {std::numeric_limits<Money>::min(), std::numeric_limits<Money>::max()}) {
        server.run(fmt::format(R"(push SUB_GP_REFRESH_SCORE {{"wRefreshType":1,"lScore":{}}})", score));
        EXPECT_EQ(nextAs<ScoreRefreshed>(lobby).record.lScore, score);
    }
    EXPECT_TRUE(user().isPayUser());
}

TEST_F(QueryQueueFrameTest, ATruncatedBalanceIsNotTakenForZeroAndTheLinkGoesOn) {
    // The body holds four zero bytes, too few for a balance. Reading it must raise one error and
    // leave the old score, and the next packet must still be handled.
    receive(makePacket(MDM_GP_USER_SERVICE, SUB_MB_UPDATE_SCORE_RESULT, std::uint32_t{0}));
    EXPECT_THAT(takeErrors(), SizeIs(1));
    EXPECT_EQ(user().tabAccountInfo.lUserScore, player().score);

    receive(makePacket(MDM_GP_USER_SERVICE, SUB_MB_UPDATE_SCORE_RESULT, Money{123}));
    EXPECT_EQ(user().tabAccountInfo.lUserScore, 123);
}

TEST_F(QueryQueueFrameTest, ARefusedVipGiftIsAnnouncedButOtherGenericRepliesAreIgnored) {
    std::vector<std::string> notices;
    const auto listener =
        events().listen(vipGiftEvent, [&](const VipGiftNotice& notice) { notices.push_back(notice.msg); });
    server.run("refuse SUB_GP_GET_SVIP_BONUS Tomorrow");
    lobby->onGetSVIPBonus(1);
    EXPECT_EQ(codeOf(next(lobby)), asCode(QueryQueueFrame::OP_GET_SVIP_BONUS));

    // Neither of these names the VIP gift request, so they must bring no outcome and no second
    // notice.
    receive(makePacket(MDM_GP_USER_SERVICE, SUB_GP_OPERATE_FAILURE, CMD_GP_OperateResult{1, 1, ""}));
    receive(
        makePacket(MDM_GP_USER_SERVICE, SUB_GP_OPERATE_SUCCESS, CMD_GP_OperateResult{0, SUB_GP_TASK_PERFORM, "ok"}));
    EXPECT_THAT(lobby.takeCodes(), IsEmpty());
    EXPECT_THAT(notices, ElementsAre("Tomorrow"));
}

TEST_F(QueryQueueFrameTest, TheQueueSendsItsHeadAndAnyPacketTakesItOff) {
    // With nothing queued, startQuery returns false and reports the end at once, without waiting
    // for a packet.
    EXPECT_FALSE(lobby->startQuery());
    EXPECT_THAT(lobby.takeCodes(), ElementsAre(asCode(QueryQueueFrame::OP_END)));

    std::optional<yl::POP_LAYER> requested;
    const auto listener =
        listenClientNotify<PopLayerRequest>([&](const PopLayerRequest& popup) { requested = popup.popLayer; });
    lobby->addToQueryList({QueryQueueFrame::OP_QUERYTRUMPET});
    lobby->addToQueryList({QueryQueueFrame::OP_QUERYROOM, true});
    server.run("mail 0 Hello Text");
    exchange();
    EXPECT_EQ(requested, yl::POP_LAYER::MAIL);

    // The locked server's id, 2, shows up in m_enterServerInfo once the queue has ended. The later
    // game data result empties that field but leaves the lock id as it was.
    user().tabAccountInfo.dwLockServerID = 2;
    EXPECT_TRUE(lobby->startQuery());
    EXPECT_EQ(codeOf(next(lobby)), asCode(QueryQueueFrame::OP_END));
    EXPECT_EQ(user().m_enterServerInfo.value().wServerID, 2);
    EXPECT_EQ(lobby->queueLength(), 0U);

    server.run("push SUB_GP_QUERY_USER_GAME_DATA_RESULT");
    next(lobby);
    EXPECT_FALSE(user().m_enterServerInfo);
    EXPECT_EQ(user().tabAccountInfo.dwLockServerID, 2U);
}

TEST_F(QueryQueueFrameTest, AReconnectRepeatsTheLastRequestWithoutALogin) {
    // The answer is taken before the cut, so the one read after init can only come from the
    // repeated request.
    lobby->onQueryUserScore();
    next(lobby);
    server.run("cut login");
    exchange();

    lobby->init();
    EXPECT_EQ(nextAs<UserScoreRead>(lobby).record.lScore, player().score);
    // The single logon is the one from the set-up.
    EXPECT_EQ(server.journal().count("SUB_MB_LOGON_VISITOR"), 1U);
}

TEST_F(QueryQueueFrameTest, AClaimThatAReconnectRepeatsPaysOnce) {
    server.run("account state.bonus.balance 1000");
    lobby->onGetUserType();
    next(lobby);
    // This is a copy because the later onGetUserType reads the record anew, and the second claim
    // must name the same bonus as the first.
    const BonusEntry bonus = user().tabServerAccountInfo.AccountBonus.at(0);
    const std::int64_t before = player().score;
    lobby->onGetBonus(bonus.BonusID, static_cast<std::uint32_t>(bonus.GoldType));
    EXPECT_EQ(codeOf(next(lobby)), SUB_GP_GET_BONUS_RESULT);
    server.run("cut login");
    exchange();

    // At once, as after an answer lost with its link: it is told what the claim was paid.
    lobby->init();
    const auto repeated = next(lobby);
    ASSERT_EQ(codeOf(repeated), SUB_GP_GET_BONUS_RESULT) << "the repeated claim is answered with its grant";
    EXPECT_EQ(std::get<BonusClaimed>(repeated).record.lRewardCount, 500);
    EXPECT_EQ(player().score, before + 500);

    // Long after, as after an answer that did arrive, on a link that the lobby's own query has proven the player's.
    step(60);
    lobby->onGetUserType();
    next(lobby);
    lobby->onGetBonus(bonus.BonusID, static_cast<std::uint32_t>(bonus.GoldType));
    EXPECT_EQ(codeOf(next(lobby)), asCode(QueryQueueFrame::OP_GET_BONUS)) << "the repeated claim is refused";
    // Three claims reached the server: the first, its repeat after the cut and the late one. Only
    // the first moved the score, by 500.
    EXPECT_EQ(server.journal().count("SUB_GP_GET_BONUS"), 3U);
    EXPECT_EQ(player().score, before + 500);
}

} // namespace
} // namespace zandrel
