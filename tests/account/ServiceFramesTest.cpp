/*
 * Runs the account screens' sessions, for mail, profile, agent, sharing, safe box and shop,
 * against a sandboxed login server. A test opens one or more sessions, calls an operation, and
 * takes the typed outcome with nextAs or just its code with codeOf. It then compares the client's
 * user record with the server's account, since the two must agree after a success and the record
 * must stay put after a refusal. Several tests open sessions side by side to settle which of them
 * gets a reply. Packets that the scripted server would not send are fed in through receive.
 */
#include "account/BankFrame.h"
#include "account/MailFrame.h"
#include "account/MillionsAgentFrame.h"
#include "account/ModifyFrame.h"
#include "account/ShopDetailFrame.h"
#include "account/TargetShareFrame.h"
#include "account/UserParts.h"
#include "engine/scene/Label.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/ExtensionBlock.h"
#include "protocol/RoomServiceRecords.h"
#include "sandbox/login/OneTimeCodes.h"
#include "tests/support/LoginTest.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

constexpr const char* phone = "919876543210";

class ServiceFramesTest : public LoginTest {
protected:
    void SetUp() override { logIn(); }

    // Gives the text of the toast on screen, or an empty string when none is shown, so a missing
    // toast fails a comparison instead of crashing the test.
    static std::string toast() {
        Node* shown = scene().childByName("toast_bg");
        return shown ? shown->require<Label>("toast_lab")->text() : "";
    }
    // The code belongs to this phone number, so the request that spends it has to name the same
    // one.
    std::string issueCode() { return server.get<sandbox::OneTimeCodes>().issue(phone); }

    // A reference and not a copy: each check reads what the record holds at that moment, including
    // changes made by packets since the last one.
    const AccountInfo& account = user().tabAccountInfo;
};

TEST_F(ServiceFramesTest, MailIsListedReadClaimedOnceAndDeleted) {
    server.run("mail 500 Gift Welcome aboard");
    server.run("mail 0 News Nothing new");
    const auto mail = open<MailFrame>();

    mail->onGetMailInfo();
    const auto list = nextAs<MailListed>(mail).record;
    ASSERT_THAT(list, SizeIs(2));
    // The list runs from newest to oldest, so index 1 is the gift, which was sent first.
    mail->onGetMailDetailInfo(list[1].dwMessageID);
    EXPECT_EQ(nextAs<MailContent>(mail).record.szMessage, "Welcome aboard");
    mail->onReceiveMail(list[1].dwMessageID);
    EXPECT_EQ(nextAs<MailRewarded>(mail).record.lRewardCount, 500);
    // The gift has been claimed and the other mail carries 0, so claiming everything finds nothing
    // and is refused.
    mail->onReceiveMailAll();
    EXPECT_EQ(codeOf(next(mail)), SUB_GP_OPERATE_FAILURE);
    mail->onDeleteMailAll();
    EXPECT_EQ(codeOf(next(mail)), asCode(MailFrame::CB_SUCCESS));
    mail->onGetMailInfo();
    EXPECT_THAT(nextAs<MailListed>(mail).record, IsEmpty());
}

TEST_F(ServiceFramesTest, ARequestOnADeadLinkGoesOutOnceItIsBackAndAnOwnerMayLeaveInItsCallback) {
    // The popup owns the session, and the callback removes the popup while the session is still
    // delivering to it. The session must get through that without touching what is gone.
    Node* popup = scene().add<Node>();
    int reports = 0;
    const auto closePopup = [&](const MailOutcome& outcome) {
        if (std::holds_alternative<MailListed>(outcome)) {
            ++reports;
            popup->removeFromParent();
        }
    };
    MailFrame& mail = *SessionManager::getInstance().createLoginSession<MailFrame>(closePopup, popup);
    // The exchange lets the client notice the cut, so both requests below are made on a link
    // already known to be dead.
    server.run("cut login");
    exchange();

    mail.onGetMailInfo();
    mail.onGetMailInfo();
    step(1);
    // Both requests go out after the reconnect, but the first reply removes the owner, so the
    // second finds nobody to report to and the count stays at 1.
    EXPECT_EQ(server.journal().count("SUB_GP_GET_ACCOUNT_MESSAGE"), 2U);
    EXPECT_EQ(reports, 1);
}

TEST_F(ServiceFramesTest, AProfileChangeIsStoredOnlyOnceTheServerAgrees) {
    std::size_t bodySize = 0;
    const auto watch = server.login().onPacket.connect([&](sandbox::Link&, const InputStream& packet) {
        // Keeps the size of the latest profile change and lets all other packets pass without
        // resetting it.
        bodySize = packet.getsub() == SUB_GP_MODIFY_INDIVIDUAL ? packet.getlen() : bodySize;
    });
    const auto profile = open<ModifyFrame>();
    server.run("once refuse SUB_GP_MODIFY_INDIVIDUAL");
    profile->onModifyUserInfo(1, "Asha", "Hi");
    EXPECT_FALSE(nextAs<OperateOutcome>(profile).succeeded);
    EXPECT_NE(account.szNickName, "Asha");

    // The address is no argument of onModifyUserInfo; it travels from tabPlusInfo. The query at
    // the end proves this by reading "Pune" back from the server.
    user().tabPlusInfo.szAddress = "Pune";
    profile->onModifyUserInfo(1, "Asha", "Hi");
    EXPECT_TRUE(nextAs<OperateOutcome>(profile).succeeded);
    // Pins the length of the whole body for these texts, so a change in how the request is laid
    // out shows up here.
    EXPECT_EQ(bodySize, 817U);
    EXPECT_EQ(account.szNickName, "Asha");
    EXPECT_EQ(player().nickName, "Asha");

    profile->onRealAuth("Asha Rao", "ABCDE1234F");
    EXPECT_EQ(codeOf(next(profile)), ModifyFrame::OP_REALAUTH);
    // The spreader has to be an existing account, so a second one is created. Its game id is the
    // 500002 read back below.
    profile->onBindSpreader(server.accounts().create().gameId);
    EXPECT_EQ(codeOf(next(profile)), ModifyFrame::INPUT_SPREADER);
    profile->onModifySystemHead(9);
    next(profile);
    EXPECT_EQ(account.wFaceID, 9);

    // Emptied first, so that the values checked below can only have come from the server's reply.
    user().tabPlusInfo = {};
    profile->onQueryUserInfo();
    EXPECT_EQ(codeOf(next(profile)), ModifyFrame::QUERY_USERINFO);
    EXPECT_EQ(user().tabPlusInfo.szAddress, "Pune");
    EXPECT_EQ(user().tabPlusInfo.szSpreaderAccount, "500002");
    EXPECT_TRUE(user().isRealAuth());
}

TEST_F(ServiceFramesTest, TheProfilesBlocksAreReadToTheLastShortOne) {
    const auto profile = open<ModifyFrame>();
    auto reply = makePacket(MDM_GP_USER_SERVICE, SUB_GP_USER_INDIVIDUAL, CMD_GP_UserIndividual{account.dwUserID});
    // The counts are 4 for the four letters of Pune and 2 for the single letter a, so a text is
    // read both with and without room for a terminator.
    pushTextBlock(reply, DTP_GP_UI_DWELLING_PLACE, "Pune", 4);
    pushTextBlock(reply, DTP_GP_UI_EMAIL, "a", 2); // Eight bytes, all of them within the body's last eight.
    receive(reply);
    EXPECT_EQ(codeOf(next(profile)), ModifyFrame::QUERY_USERINFO);
    EXPECT_EQ(user().tabPlusInfo.szAddress, "Pune");
    EXPECT_EQ(user().tabPlusInfo.szEmailAddress, "a");
}

TEST_F(ServiceFramesTest, AChangedPasswordIsSavedOnlyByTheSessionThatAskedForIt) {
    const auto profile = open<ModifyFrame>();
    // A wrong code is refused, and the outcome names the request it belongs to. The same call with
    // an issued code then succeeds.
    profile->onVerifyPhone(phone, "first", "000000");
    EXPECT_EQ(nextAs<OperateOutcome>(profile).nMessageID, SUB_GP_VERIFY_PHONE);
    profile->onVerifyPhone(phone, "first", issueCode());
    EXPECT_GT(nextAs<PhoneVerified>(profile).record.lBindMolibleRewardt, 0);
    profile->onModifyLoginPass(phone, issueCode(), "second");
    next(profile);

    // This session never asked for a new password. The success it hears must not replace the saved
    // "second" with anything of its own.
    const auto bystander = open<ModifyFrame>();
    receive(userServiceRequest(SUB_GP_OPERATE_SUCCESS, CMD_GP_OperateResult{0, SUB_GP_MODIFY_LOGON_PASS, "ok"}));
    // Clearing the record and loading it again makes the checks below read what was stored and not
    // what was still in memory.
    user().reSetData();
    user().LoadData();
    EXPECT_EQ(user().szSaveAccount, phone);
    EXPECT_EQ(user().szSavePassword, "second");
    EXPECT_TRUE(user().bAutoLogon);
}

TEST_F(ServiceFramesTest, ListsPassOnToTheSessionThatClaimsThemAndEndWithTheBody) {
    const auto panel = open<ModifyFrame>();
    const auto picker = open<ModifyFrame>();
    // The picker is the newer session and of the same type, yet these three replies must pass it
    // by and reach the panel, because the panel has claimed them.
    panel->claimReplies({SUB_GP_QUERY_TURNOVER_RESULT_NEW, SUB_GP_KEFU_CHAT_RESULT, SUB_GP_NET_GETSHORTMESSAGE_RESULT});

    // The reply announces four billion rows but carries one. The reader has to stop at the end of
    // the body and must not size anything by the announced number.
    server.run(R"(reply SUB_GP_QUERY_TURNOVER_RESULT_NEW {"nResultNum":4000000000})");
    panel->onQueryTurnover();
    EXPECT_THAT(nextAs<TurnoverRead>(panel).record.turnover, SizeIs(1));
    panel->onSendKefuChat("Help");
    EXPECT_EQ(nextAs<ChatSent>(panel).record.lErrorCode, 0);
    server.run("support At once");
    panel->onGetShortMessage(2, 1);
    const auto page = nextAs<ShortMessages>(panel).record;
    // The total counts the user's own "Help" as well as the support's answer.
    EXPECT_EQ(page.dwTotalNum, 2U);
    EXPECT_EQ(page.turnover.at(0).szContent, "Help");
    EXPECT_THAT(picker.takeCodes(), IsEmpty());
}

/// A pop-up's session as a new one is first written: it handles its reply and nothing else.
using ShareRead = Reply<1, CMD_GP_ShareResult>;
// It has no branch for SUB_GP_OPERATE_FAILURE, so the failure that the test below expects has to
// come from the base class, which learns of the request through ask. Any packet but the share
// reply returns false before its body is read.
class ReplyOnlyFrame : public ServiceSession<std::variant<SessionClosed, SessionFailed, ShareRead>> {
public:
    using ServiceSession::ServiceSession;

    void read() { ask(SUB_GP_SHARE_INFO, currentCredentials()); }
    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override {
        return main == MDM_GP_USER_SERVICE && sub == SUB_GP_SHARE_INFO_RESULT && deliver<ShareRead>(body);
    }
};

TEST_F(ServiceFramesTest, TheRefusalOfASessionsOwnRequestEndsItsWaitAndNoOtherOne) {
    const auto mail = open<MailFrame>();
    const auto reader = open<ReplyOnlyFrame>();
    server.run("refuse SUB_GP_SHARE_INFO Come back tomorrow");
    reader->read();
    EXPECT_EQ(nextAs<SessionFailed>(reader).text, "Come back tomorrow");

    // The refusal of an older session's request passes it by.
    server.run("refuse SUB_GP_REMOVE_ALL_MESSAGE Not now");
    mail->onDeleteMailAll();
    EXPECT_EQ(nextAs<MailRefused>(mail).text, "Not now");
    // The reader's wait ended with its own refusal, so although it is the newer session, the
    // mail's refusal brings it nothing.
    EXPECT_THAT(reader.takeCodes(), IsEmpty());
}

TEST_F(ServiceFramesTest, CommissionCountsAsWinningsOnceAndAMilestoneDoesNot) {
    server.run("refer Ravi 500");
    // A claim's answer is credited by the newest session that hears it and by no older one.
    const auto older = open<MillionsAgentFrame>();
    const auto agent = open<MillionsAgentFrame>();
    // Three requests go out without waiting in between, and their replies are taken below in the
    // order they were asked.
    agent->onQueryAwardRecord(1, 6);
    agent->GetMyTeamData(1, 5);
    agent->onGetAgentInfo();
    EXPECT_EQ(nextAs<AgentRecords>(agent).record.turnover.at(0).szNickName, "Ravi");
    EXPECT_EQ(nextAs<AgentTeam>(agent).record.dwPayCount, 1U);
    const Money commission = nextAs<AgentInfo>(agent).record.lCurentBonus;
    agent->getReward();
    EXPECT_EQ(nextAs<AgentReward>(agent).record, commission);
    // Commission leaves lUserBoundScore at 0, while the share package below raises it by exactly
    // its reward.
    EXPECT_EQ(account.lUserBoundScore, 0);

    const auto share = open<TargetShareFrame>();
    share->onGetShareInfo();
    const Money reward = nextAs<ShareInfo>(share).record.tgSpreadInfo[0].lSpreadReward;
    share->onGetPackage(1);
    EXPECT_EQ(nextAs<SharePackage>(share).record, reward);
    EXPECT_EQ(account.lUserBoundScore, reward);

    // Both rewards are spent by now, so both claims are refused. The agent hears of it as its own
    // outcome, while the share session reports none.
    agent->getReward();
    share->onGetPackage(1);
    exchange();
    EXPECT_EQ(toast(), "There is nothing to claim.");
    EXPECT_THAT(agent.takeCodes(), ElementsAre(AgentRewardRefused::code)) << "the claim was answered";
    EXPECT_THAT(share.takeCodes(), IsEmpty());
    EXPECT_THAT(older.takeCodes(), IsEmpty());
    // The client's score matches the server's, which would not hold if the older agent session had
    // credited the commission a second time.
    EXPECT_EQ(account.lUserScore, player().score);
}

TEST_F(ServiceFramesTest, TheSafeBoxMovesMoneyOnlyWithItsPassword) {
    const auto bank = open<BankFrame>();
    bank->onEnableBank("open");
    EXPECT_EQ(codeOf(next(bank)), asCode(BankFrame::OP_ENABLE_BANK));
    EXPECT_EQ(account.cbInsureEnabled, 1);
    // The amounts are in hundredths. From 1000.00, 300.00 goes into the box; the wrong password
    // moves nothing and the right one takes 100.00 out, which leaves 800.00 in hand and 200.00 in
    // the box.
    bank->onSaveScore(300'00);
    bank->onTakeScore(100'00, "wrong");
    bank->onTakeScore(100'00, "open");
    exchange();
    EXPECT_THAT(bank.takeCodes(),
                ElementsAre(asCode(BankFrame::OP_SAVE_SCORE), SESSION_CB_FAILED, asCode(BankFrame::OP_SAVE_SCORE)));
    EXPECT_EQ(account.lUserScore, 800'00);

    const sandbox::Account& target = server.accounts().create();
    // This first step only looks up the receiver, so the user can confirm the name. No money moves
    // until sendTransferScore, as the receiver's empty box shows.
    bank->onTransferScore(50'00, std::to_string(target.gameId), "open", "Thanks");
    EXPECT_EQ(nextAs<BankTransferTarget>(bank).record.szAccounts, target.nickName);
    EXPECT_EQ(target.insure, 0);
    bank->sendTransferScore();
    next(bank);
    EXPECT_EQ(target.insure, 50'00);

    // The packet names the other account's user id, so its balances of 1 must not be taken over.
    // The box keeps 150.00, the 200.00 less the 50.00 sent.
    receive(userServiceRequest(SUB_GP_USER_INSURE_SUCCESS, CMD_GP_UserInsureSuccess{target.userId, 1, 1}));
    EXPECT_EQ(account.lUserInsure, 150'00);

    // The server's account needs this number before a code sent to it can change the password.
    player().phone = phone;
    bank->onEditPassWord(phone, issueCode(), "new");
    EXPECT_EQ(codeOf(next(bank)), asCode(BankFrame::OP_EDIT_PASSWORD));
    EXPECT_EQ(toast(), "Operation succeeded");
}

TEST_F(ServiceFramesTest, OnlyAPasswordThatTheServerTookIsRemembered) {
    // A reference into the saved login, so the checks below follow each change that the session
    // makes there.
    const auto& remembered = savedLogin().thirdPartyData;
    const auto bank = open<BankFrame>();
    bank->onEnableBank("123456");
    next(bank);
    EXPECT_EQ(remembered.strBankPass, "123456");

    savedLogin().thirdPartyData.strBankPass.clear();
    bank->onSaveScore(300'00);
    // The wrong password sits between two deposits that succeed. Neither success may be mistaken
    // for its answer, or "654321" would be remembered; the field, emptied above, has to stay
    // empty.
    bank->onTakeScore(100'00, "654321");
    bank->onSaveScore(100'00);
    exchange();
    EXPECT_THAT(bank.takeCodes(),
                ElementsAre(asCode(BankFrame::OP_SAVE_SCORE), SESSION_CB_FAILED, asCode(BankFrame::OP_SAVE_SCORE)));
    EXPECT_EQ(remembered.strBankPass, "");
    bank->onTakeScore(100'00, "123456");
    next(bank);
    EXPECT_EQ(remembered.strBankPass, "123456");

    // Changing the password must both forget the remembered one and switch this setting off, so it
    // is switched on first.
    savedLogin().thirdPartyData.enableBankPass = true;
    player().phone = phone;
    bank->onEditPassWord(phone, issueCode(), "111111");
    EXPECT_EQ(codeOf(next(bank)), asCode(BankFrame::OP_EDIT_PASSWORD));
    EXPECT_EQ(remembered.strBankPass, "");
    EXPECT_FALSE(remembered.enableBankPass);
}

TEST_F(ServiceFramesTest, AnswersThatNoServerCouldMeanAreRefusedOnEitherRoute) {
    const auto bank = open<BankFrame>();
    const Money score = account.lUserScore;
    const Money insure = account.lUserInsure;
    // The box balance of -1 cannot be real. The whole answer is refused, so the score of 1 beside
    // it is not taken over either.
    receive(userServiceRequest(SUB_GP_USER_INSURE_INFO, CMD_GP_UserInsureInfo{.lUserScore = 1, .lUserInsure = -1}));
    EXPECT_THAT(nextAs<SessionFailed>(bank).text, testing::HasSubstr("cannot be right"));
    receive(userServiceRequest(SUB_GP_USER_INSURE_SUCCESS, CMD_GP_UserInsureSuccess{account.dwUserID, -1, 1}));
    nextAs<SessionFailed>(bank);
    const auto roomSuccess =
        makePacket(MDM_GR_INSURE, SUB_GR_USER_INSURE_SUCCESS, CMD_GR_S_UserInsureSuccess{0, -1, 1});
    InputStream body(roomSuccess.build());
    // The room's form of the same answer is handed straight to the session, without a game server,
    // to show that this route makes the same check.
    bank->onGameSocketEvent(body.getmain(), body.getsub(), body);
    nextAs<SessionFailed>(bank);
    // A flag of 2 is refused as a value, unlike the 1 further down, which is valid but answers no
    // request.
    receive(userServiceRequest(SUB_GP_USER_INSURE_ENABLE_RESULT, CMD_GP_UserInsureEnableResult{2, "Done"}));
    nextAs<SessionFailed>(bank);
    // Sound ones that answer no deposit, withdrawal or enabling are ignored.
    receive(userServiceRequest(SUB_GP_USER_INSURE_SUCCESS, CMD_GP_UserInsureSuccess{account.dwUserID, 5, 5}));
    receive(userServiceRequest(SUB_GP_USER_INSURE_ENABLE_RESULT, CMD_GP_UserInsureEnableResult{1, "Done"}));
    EXPECT_EQ(account.lUserScore, score);
    EXPECT_EQ(account.lUserInsure, insure);
    EXPECT_EQ(account.cbInsureEnabled, 0);
}

TEST_F(ServiceFramesTest, AWithdrawalReachesTheScreenThatClaimsItAndShowsInTheRecords) {
    const auto balance = open<ShopDetailFrame>();
    const auto records = open<ShopDetailFrame>();
    // Both sessions are of the same type, so the claims alone decide which screen gets which
    // reply. The records screen also claims the general failure, to hear when its own list is
    // refused.
    balance->claimReplies({SUB_GP_GET_WITHDRAWINFO_RESULT, SUB_GP_ASK_WITHDRAW_RESULT});
    records->claimReplies({SUB_GP_GET_WITHDRAWRECORD_RESULT, SUB_GP_GET_ADDCASHRECORD_RESULT, SUB_GP_OPERATE_FAILURE});

    balance->onAskWithdraw({.amountRupees = 5000});
    EXPECT_FALSE(nextAs<WithdrawAsked>(balance).record.bSuccessed);
    // Rupees are turned into hundredths: 200 becomes 200'00, and 1000'00 less that leaves the
    // 800'00 checked below.
    balance->onAskWithdraw({.amountRupees = 200, .upi = "asha@upi", .Mobile = phone});
    EXPECT_EQ(nextAs<WithdrawAsked>(balance).record.lResultScore, 800'00);
    balance->onGetWithdrawInfo();
    const auto info = nextAs<WithdrawInfo>(balance).record;
    EXPECT_EQ(info.szWithdrawUPI, "asha@upi");
    EXPECT_EQ(info.szMobile, phone);
    EXPECT_EQ(info.lTodatWDScore, 200'00);

    records->onGetWithdrawRecord(1, 10, ShopDetailFrame::WITHDRAW_RECORDS);
    EXPECT_EQ(nextAs<WithdrawRecords>(records).record.turnover.at(0).nChangeScore, 200'00);
    server.run("refuse SUB_GP_GET_ADDCASHRECORD");
    records->onGetWithdrawRecord(1, 10, ShopDetailFrame::ADDCASH_RECORDS);
    // The refusal is reported under the code of the refused request, which tells the screen which
    // of its two lists failed.
    EXPECT_EQ(codeOf(next(records)), SUB_GP_GET_ADDCASHRECORD);

    records->onGetLastPayInfo();
    // The failure is there at once, with no exchange in between, and the session still counts as
    // connected afterwards.
    EXPECT_THAT(records.takeCodes(), ElementsAre(SESSION_CB_FAILED));
    EXPECT_TRUE(records->isSocketServer());
}

TEST_F(ServiceFramesTest, PropRepliesKeepTheTrumpetCount) {
    const auto shop = open<ShopDetailFrame>();
    shop->claimReplies({SUB_GP_QUERY_BACKPACKET_RESULT, SUB_GP_PROPERTY_BUY_RESULT});
    // The count claims far more items than the one that follows, so the bag must be read by the
    // length of the body. That item sets the trumpet count to 3.
    const CMD_GP_S_BackpackProperty bag{.dwCount = 0xFFFFFFFF, .items = {{._count = 3, ._index = yl::LARGE_TRUMPET}}};
    receive(makePacket(MDM_GP_PROPERTY, SUB_GP_QUERY_BACKPACKET_RESULT, bag));
    EXPECT_THAT(nextAs<BagRead>(shop).record, SizeIs(1));
    // The purchase adds 2 trumpets to the 3 from the bag and carries the new score of 900.
    receive(makePacket(MDM_GP_PROPERTY, SUB_GP_PROPERTY_BUY_RESULT,
                       CMD_GP_S_PropertySuccess{yl::LARGE_TRUMPET, 2, 8, 900}));
    EXPECT_EQ(user().nLargeTrumpetCount, 5);
    EXPECT_EQ(account.lUserScore, 900);
}

TEST_F(ServiceFramesTest, InARoomPropsAndTransfersGoToTheGameServer) {
    // Port 0 leaves the choice of a free port to the system; the session below asks the server
    // which one it got.
    sandbox::PacketServer& roomServer = server.listen("props", 0);
    std::vector<std::uint16_t> requests;
    // Only property and safe box packets are noted, so the room's logon and other traffic do not
    // disturb the exact list checked at the end.
    const auto watch = roomServer.onPacket.connect([&](sandbox::Link&, const InputStream& packet) {
        if (packet.getmain() == MDM_GR_PROPERTY || packet.getmain() == MDM_GR_INSURE) {
            requests.push_back(packet.getsub());
        }
    });
    const auto shop = open<ShopDetailFrame>();
    const auto bank = open<BankFrame>();
    // Nothing has been exchanged yet when the room takes over below. The query then appears
    // neither at the login server nor among the room's requests.
    shop->onQueryBag();

    const auto room =
        SessionManager::getInstance().createGameSession<Session>({"127.0.0.1", roomServer.port()}, &scene());
    shop->setGameSession(room);
    bank->setGameSession(room);
    exchange();
    shop->onPropertyBuy(1, yl::LARGE_TRUMPET, 0);
    const auto target =
        makePacket(MDM_GR_INSURE, SUB_GR_USER_TRANSFER_USER_INFO, CMD_GR_S_UserTransferUserInfo{1, "Ravi"});
    InputStream body(target.build());
    // In a room the receiver's details are enough: the bank answers them with the transfer request
    // itself, without a call to sendTransferScore.
    bank->onGameSocketEvent(body.getmain(), body.getsub(), body);
    exchange();

    EXPECT_THAT(requests, ElementsAre(SUB_GR_GAME_PROPERTY_BUY, SUB_GR_TRANSFER_SCORE_REQUEST));
    EXPECT_EQ(server.journal().count("SUB_GP_QUERY_BACKPACKET"), 0U);
}

} // namespace
} // namespace zandrel
