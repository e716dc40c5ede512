#include "sandbox/login/LoginService.h"
#include "engine/io/Digest.h"
#include "engine/io/HttpClient.h"
#include "protocol/BankRecords.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/CMD_Private.h"
#include "protocol/Heartbeat.h"
#include "protocol/LobbyRecords.h"
#include "protocol/MailRecords.h"
#include "protocol/ShopRecords.h"
#include "sandbox/login/LobbyService.h"
#include "sandbox/login/OneTimeCodes.h"
#include "sandbox/login/Requests.h"
#include "sandbox/private/PrivateRooms.h"
#include "tests/sandbox/LoginServer.h"

namespace zandrel::sandbox {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(LoginServer, KnowsAGuestByMachineAndSendsTheListsInOrder) {
    const auto first = guest();
    std::vector<int> subs;
    for (const Bytes& packet : caller.received) {
        subs.push_back(InputStream(packet).getsub());
    }
    EXPECT_THAT(subs, ElementsAre(SUB_MB_LOGON_SUCCESS, SUB_MB_LIST_SERVER, SUB_MB_LIST_GAME_ITEM, SUB_MB_LIST_CONFIG,
                                  SUB_MB_LIST_CONFIG, SUB_GP_QUERY_PROPERTY_LIST_RESULT, SUB_MB_LIST_FINISH));
    EXPECT_EQ(std::tuple(first.lUserScore, first.cbRegister, first.RegisterDate.wYear), std::tuple(1000'00, 1, 2025));

    server.run("catalog rooms.1 null");
    EXPECT_THROW(server.run("catalog rooms.2.wKindID -1"), CommandError);
    const auto again = guest();
    EXPECT_EQ(std::tuple(again.dwUserID, again.cbRegister), std::tuple(first.dwUserID, 0));
    EXPECT_NE(again.szDynamicPass, first.szDynamicPass);
    const auto room = caller.find<tagGameServer>(SUB_MB_LIST_SERVER).value();
    EXPECT_EQ(std::tuple(room.wServerID, room.wKindID, room.wServerType), std::tuple(2, 57, yl::GAME_GENRE_GOLD));
    EXPECT_NE(guest("another").dwUserID, first.dwUserID);
}

TEST_F(LoginServer, APhoneNeedsItsCodeOnceAndThenOnlyTheSameDigest) {
    std::string printed;
    const auto console = server.console.connect([&](const std::string& line) { printed = line; });
    EXPECT_EQ(call("GetCode_New&Mobile=" + phone + "&Sign=" + md5Hex(phone))["data"]["rs"], Json(0));
    EXPECT_EQ(printed, "");
    EXPECT_EQ(call("GetCode_New&Mobile=" + phone + "&Sign=" + md5Hex(phone + settings().SmsSignKey))["data"]["rs"],
              Json(1));
    ASSERT_THAT(printed, HasSubstr(phone));
    const auto code = printed.substr(printed.size() - 6);

    EXPECT_FALSE(byPhone("DIGEST", ""));
    EXPECT_FALSE(byPhone("DIGEST", "000000"));
    const auto coded = byPhone("DIGEST", code).value();
    EXPECT_EQ(std::tuple(coded.szRegisterMobile, coded.cbLogonMode), std::tuple(phone, yl::enLogonMode_phone));
    EXPECT_FALSE(byPhone("OTHER", ""));
    clock.advance(601);
    EXPECT_FALSE(byPhone("OTHER", code));
    EXPECT_EQ(byPhone("DIGEST", "").value().dwUserID, coded.dwUserID);
}

TEST_F(LoginServer, ASecondLoginOfOneIdentityTellsTheFirstLink) {
    const CMD_MB_LogonOtherPlatform request{.szUserUin = "uin", .szNickName = "आशा"};
    const auto first = logOn(SUB_MB_LOGON_OTHERPLATFORM, request).value();
    EXPECT_EQ(first.szNickName, "आशा");

    Caller other;
    connect(other);
    other.link.write(makePacket(MDM_MB_LOGON, SUB_MB_LOGON_OTHERPLATFORM, request).build());
    listen(other);
    listen(caller);
    EXPECT_EQ(other.find<CMD_MB_LogonSuccess>(SUB_MB_LOGON_SUCCESS).value().dwUserID, first.dwUserID);
    EXPECT_EQ(caller.find<CMD_GR_SendMessage>(SUB_GC_PAOMADENG_SYSTEM_MESSAGE).value().cbSendMessageType,
              MESSAGE_TYPE_LOGIN_ELSEWHERE);
    EXPECT_FALSE(other.find<CMD_GR_SendMessage>(SUB_GC_PAOMADENG_SYSTEM_MESSAGE));
}

// A link that the client reopens has no login. Its heartbeat names the player, as anyone's may: it hears nothing of
// theirs, and what it asks without a proof waits, until a request with the player's credential makes it theirs.
TEST_F(LoginServer, AReopenedLinkIsThePlayersOnlyFromARequestWithTheirCredential) {
    const auto user = guest();
    ask(MDM_MB_PERSONAL_SERVICE, SUB_MB_QUERY_PERSONAL_ROOM_LIST, CMD_MB_QeuryPersonalRoomList{user.dwUserID});
    caller.link.close();
    // Right after the player's link closed, the new link's first request repeats its last, which may carry no proof.
    ask(logonHeartbeat.main, logonHeartbeat.request, user.dwUserID);
    ask(MDM_MB_PERSONAL_SERVICE, SUB_MB_QUERY_PERSONAL_ROOM_LIST, CMD_MB_QeuryPersonalRoomList{user.dwUserID});
    EXPECT_EQ(InputStream(caller.received.at(0)).getsub(), SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT);
    server.run("deposit 100");
    listen(caller);
    EXPECT_FALSE(caller.find<CMD_GP_RefreshScore>(SUB_GP_REFRESH_SCORE)) << "a reconnect's repeat proves nothing";

    caller.link.close();
    step(provenLinkGraceSeconds);
    EXPECT_EQ(ask(logonHeartbeat.main, logonHeartbeat.request, user.dwUserID).received.size(), 1U);
    server.run("deposit 5000");
    listen(caller);
    EXPECT_FALSE(caller.find<CMD_GP_RefreshScore>(SUB_GP_REFRESH_SCORE)) << "a heartbeat made the link the player's";

    ask(MDM_MB_PERSONAL_SERVICE, SUB_MB_QUERY_PERSONAL_ROOM_LIST, CMD_MB_QeuryPersonalRoomList{user.dwUserID});
    EXPECT_TRUE(caller.received.empty()) << "a request without a proof is answered before the link is proven";
    ask(MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_TYPE, CMD_GP_Credentials{user.dwUserID, "wrong"});
    EXPECT_EQ(caller.received.size(), 1U);
    EXPECT_EQ(caller.find<CMD_GP_OperateResult>(SUB_GP_OPERATE_FAILURE).value().nMessageID, SUB_GP_QUERY_USER_TYPE);

    const std::string padding(LEN_USER_TYPE_PIECE, ' ');
    server.run(fmt::format(R"(account state.userType {{"note": "{}", "hasEmail": 2}})", padding));
    ask(MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_TYPE, CMD_GP_Credentials{user.dwUserID, user.szDynamicPass});
    ASSERT_FALSE(caller.received.empty());
    EXPECT_EQ(InputStream(caller.received.front()).getsub(), SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT)
        << "what waited is answered first, in the order it came";
    const auto pieces = caller.find<CMD_GP_QueryUserTypeResult>(SUB_GP_GET_USER_TYPE_RESULT).value();
    const Json type = Json::parse(pieces.szJsonStr1 + pieces.szJsonStr2).value();
    EXPECT_EQ(Json::array({type["PayTotalMoney"], type["TGR"], type["hasEmail"], type["note"]}),
              Json::array({5100, 5, 2, padding}));
    server.run("deposit 200");
    listen(caller);
    EXPECT_EQ(caller.find<CMD_GP_RefreshScore>(SUB_GP_REFRESH_SCORE).value().lScore, 1051'00 + 200);
}

// What an attacker can send with nothing of the other player's but their user id: from a logged-in link of their own,
// from a link that only a heartbeat names the other on, and on the other's link once a login elsewhere replaced it.
// Nothing moves, nothing of the other's is told or read. The other's own client, on a link it reopened, still proves
// itself with what an attacker cannot know: the machine id of its login.
// The moment a player's link is lost, as it is when they sit at a table, another link that names them is not taken for
// their client's new one: only a repeat of what the lost link last asked is.
TEST_F(LoginServer, AfterALostLinkOnlyItsOwnLastRequestIsServedWithoutAProof) {
    Caller victimLink;
    const auto victim =
        send(victimLink, MDM_MB_LOGON, SUB_MB_LOGON_VISITOR, CMD_MB_LogonVisitor{.szMachineID = "victim"})
            .find<CMD_MB_LogonSuccess>(SUB_MB_LOGON_SUCCESS)
            .value();
    const CMD_MB_QeuryPersonalRoomList asked{victim.dwUserID};
    const auto answered = [](const Caller& who) {
        return std::ranges::any_of(who.received, [](const Bytes& packet) {
            return InputStream(packet).getsub() == SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT;
        });
    };
    send(victimLink, MDM_MB_PERSONAL_SERVICE, SUB_MB_QUERY_PERSONAL_ROOM_LIST, asked);
    ASSERT_TRUE(answered(victimLink));
    send(victimLink, MDM_GP_USER_SERVICE, SUB_GP_GET_BONUS, CMD_GP_GetBonus{victim.dwUserID, 1});
    victimLink.link.close();
    step(0.1);

    Caller attacker;
    send(attacker, MDM_MB_PERSONAL_SERVICE, SUB_MB_QUERY_PERSONAL_ROOM_LIST, asked);
    EXPECT_FALSE(answered(attacker)) << "served as the victim's reconnect";
    step(proofWaitSeconds);
    attacker.link.dispatch(100);
    EXPECT_FALSE(answered(attacker));
    EXPECT_EQ(attacker.find<CMD_GP_OperateResult>(SUB_GP_OPERATE_FAILURE).value().nMessageID,
              SUB_MB_QUERY_PERSONAL_ROOM_LIST);

    // The victim's client, back within the grace, repeats its last request.
    Caller reopened;
    send(reopened, MDM_GP_USER_SERVICE, SUB_GP_GET_BONUS, CMD_GP_GetBonus{victim.dwUserID, 1});
    EXPECT_TRUE(reopened.find<CMD_GP_OperateResult>(SUB_GP_OPERATE_FAILURE).has_value()) << "answered at once";
}

TEST_F(LoginServer, ARequestForAnotherPlayerThanTheLinksIsRefusedAndChangesNothing) {
    server.run(R"(catalog rooms.21 {"szServerName": "Private", "wServerType": 5, "wServerLevel": 2})");
    const std::string machine = "victim's machine";
    Caller victimLink;
    const auto victim =
        send(victimLink, MDM_MB_LOGON, SUB_MB_LOGON_VISITOR, CMD_MB_LogonVisitor{.szMachineID = machine})
            .find<CMD_MB_LogonSuccess>(SUB_MB_LOGON_SUCCESS)
            .value();
    send(victimLink, MDM_GP_USER_SERVICE, SUB_GP_USER_ENABLE_INSURE,
         CMD_GP_UserEnableInsure{victim.dwUserID, victim.szDynamicPass, "1234"});
    const PrivateRoom* room =
        server.get<PrivateRooms>().create(victim.dwUserID, 5, 100, 4, Define_Private::ONE_PAY, true);
    ASSERT_TRUE(room && room->password != 0);
    const Account& account = *server.accounts().find(victim.dwUserID);
    const auto balances = [&] { return std::tuple(account.score, account.insure); };
    const auto before = balances();

    guest("attacker's machine");
    const CMD_GP_UserSaveScore save{victim.dwUserID, 500'00, "attacker's machine"};
    const CMD_MB_SearchServerTable password{room->number};
    const auto refusesSave = [&](Caller& who, const CMD_GP_UserSaveScore& request) {
        const auto reply = send(who, MDM_GP_USER_SERVICE, SUB_GP_USER_SAVE_SCORE, request)
                               .find<CMD_GP_OperateResult>(SUB_GP_OPERATE_FAILURE);
        return reply && reply->nMessageID == SUB_GP_USER_SAVE_SCORE;
    };
    const auto passwordHeard = [&](Caller& who) {
        const auto reply = send(who, MDM_MB_PERSONAL_SERVICE, SUB_MB_QUERY_ROOM_PASSWORD, password)
                               .find<CMD_MB_QueryRoomPwdResult>(SUB_MB_QUERY_ROOM_PASSWORD_RESULT);
        return reply ? std::optional(reply->dwRoomDwd) : std::nullopt;
    };
    const auto hearsBalance = [&](Caller& who) {
        pushBalance(server, account, REFRESH_TYPE_SETTLED);
        listen(who);
        return who.find<CMD_GP_RefreshScore>(SUB_GP_REFRESH_SCORE).has_value();
    };

    EXPECT_TRUE(refusesSave(caller, save)) << "from the attacker's own link";
    EXPECT_EQ(passwordHeard(caller), 0U);

    Caller named;
    send(named, logonHeartbeat.main, logonHeartbeat.request, CMD_GP_UserID{victim.dwUserID});
    EXPECT_FALSE(hearsBalance(named)) << "a heartbeat alone made the link the victim's";
    EXPECT_TRUE(refusesSave(named, save)) << "a machine id that is not the login's";
    EXPECT_EQ(passwordHeard(named), std::nullopt) << "the link is proven nobody's yet";
    send(named, MDM_MB_PERSONAL_SERVICE, SUB_MB_QUERY_PERSONAL_ROOM_LIST,
         CMD_MB_QeuryPersonalRoomList{victim.dwUserID});
    EXPECT_TRUE(named.received.empty());
    step(proofWaitSeconds);
    named.link.dispatch(100);
    EXPECT_EQ(named.find<CMD_MB_QueryRoomPwdResult>(SUB_MB_QUERY_ROOM_PASSWORD_RESULT).value().dwRoomDwd, 0U)
        << "what waited for a proof that never came is answered as for nobody";
    EXPECT_EQ(named.find<CMD_GP_OperateResult>(SUB_GP_OPERATE_FAILURE).value().nMessageID,
              SUB_MB_QUERY_PERSONAL_ROOM_LIST);
    EXPECT_TRUE(std::ranges::none_of(named.received, [](const Bytes& packet) {
        return InputStream(packet).getsub() == SUB_MB_QUERY_PERSONAL_ROOM_LIST_RESULT;
    }));
    EXPECT_TRUE(hearsBalance(victimLink));

    Caller elsewhere;
    send(elsewhere, MDM_MB_LOGON, SUB_MB_LOGON_VISITOR, CMD_MB_LogonVisitor{.szMachineID = machine});
    listen(victimLink);
    EXPECT_EQ(victimLink.find<CMD_GR_SendMessage>(SUB_GC_PAOMADENG_SYSTEM_MESSAGE).value().cbSendMessageType,
              MESSAGE_TYPE_LOGIN_ELSEWHERE);
    EXPECT_TRUE(refusesSave(victimLink, {victim.dwUserID, 500'00, machine})) << "on the link that was replaced";
    EXPECT_EQ(passwordHeard(victimLink), 0U);
    EXPECT_FALSE(hearsBalance(victimLink));
    EXPECT_TRUE(hearsBalance(elsewhere));
    EXPECT_EQ(balances(), before);

    Caller reopened;
    send(reopened, logonHeartbeat.main, logonHeartbeat.request, CMD_GP_UserID{victim.dwUserID});
    EXPECT_FALSE(refusesSave(reopened, {victim.dwUserID, 500'00, machine}));
    EXPECT_EQ(reopened.find<CMD_GP_UserInsureSuccess>(SUB_GP_USER_INSURE_SUCCESS).value().lUserInsure, 500'00);
    EXPECT_EQ(passwordHeard(reopened), room->password);
}

/// Two sandboxes of one seed, as an attacker who knows the seed, or has worked it out from outputs of their own, has.
class TwinSandboxes : public LoginServer {
protected:
    void frame() override {
        twin.settle();
        LoginServer::frame();
    }

    /// A guest's credential, a code for the phone and an order's id, from that sandbox.
    std::array<std::string, 3> secretsOf(Sandbox& sandbox) {
        Caller link;
        connect(link, sandbox.login().port());
        const auto user = send(link, MDM_MB_LOGON, SUB_MB_LOGON_VISITOR, CMD_MB_LogonVisitor{.szMachineID = "machine"})
                              .find<CMD_MB_LogonSuccess>(SUB_MB_LOGON_SUCCESS)
                              .value();
        std::string printed;
        const auto console = sandbox.console.connect(
            [&](const std::string& line) { printed = line.starts_with("One-time code") ? line : printed; });
        std::string orderId;
        http().send({.url = fmt::format("{}{}?action=GetCode_New&Mobile={}&Sign={}", sandbox.web().url(),
                                        WebServer::apiPath, phone, md5Hex(phone + settings().SmsSignKey))},
                    [](const HttpResponse&) {});
        http().send({.method = "POST",
                     .url = sandbox.web().url() + "/v1/payin",
                     .body = Json::object({{"UserId", user.dwUserID}, {"Amount", 500}, {"PayIdentity", 0}}).dump(),
                     .headers = {"Content-Type: application/json"}},
                    [&](const HttpResponse& reply) {
                        orderId = Json::parse(reply.body).value_or(Json())["data"]["orderId"].text().value_or("");
                    });
        step(0.1);
        return {user.szDynamicPass, printed.substr(printed.size() - 6), orderId};
    }

    Sandbox twin{clock};
};

// The secrets and the ids that stand for them come from no seed: one who knows the seed knows none of them. The seeded
// generator, which deals and draws, goes on as it always has, so that every deal repeats under the seed.
TEST_F(TwinSandboxes, SecretsOfOneSeedDifferWhileItsDealsRepeat) {
    const auto ours = secretsOf(server);
    const auto theirs = secretsOf(twin);
    const std::array names{"the credential", "the code", "the order id"};
    for (std::size_t which = 0; which < ours.size(); ++which) {
        EXPECT_NE(ours.at(which), theirs.at(which)) << names.at(which);
    }
    EXPECT_EQ(server.random().next(), twin.random().next());

    const auto isHex = [](std::string_view text, std::size_t digits) {
        return text.size() == digits && text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
    };
    EXPECT_TRUE(isHex(ours[0], 32)) << ours[0];
    EXPECT_EQ(ours[1].find_first_not_of("0123456789"), std::string::npos) << ours[1];
    EXPECT_TRUE(ours[2].starts_with('P') && isHex(std::string_view(ours[2]).substr(1), 16)) << ours[2];
}

// A code takes a few wrong tries, counted against the phone's code from any link and for any of its uses; then it is
// void, the right code too, and the refusal says to ask for a new one, which works.
TEST_F(LoginServer, AOneTimeCodeIsVoidAfterAFewWrongTries) {
    const auto code = askForCode();
    const std::string wrong = code == "111111" ? "222222" : "111111";
    const auto refusal = [&](const std::string& tried) {
        Caller someone;
        return send(someone, MDM_MB_LOGON, SUB_MB_LOGON_ACCOUNTS,
                    CMD_MB_LogonAccounts{.szAccounts = phone, .szPassword = "DIGEST", .szVerifyCode = tried})
            .find<CMD_MB_LogonFailure>(SUB_MB_LOGON_FAILURE)
            .value_or(CMD_MB_LogonFailure{})
            .szDescribeString;
    };
    for (int tried = 1; tried < OneTimeCodes::mostWrongTries; ++tried) {
        EXPECT_EQ(refusal(wrong), "Wrong verification code") << "try " << tried;
    }
    const auto other = guest("other");
    const auto bound =
        ask(MDM_GP_USER_SERVICE, SUB_GP_VERIFY_PHONE, CMD_GP_VerifyPhone{other.dwUserID, phone, wrong, "DIGEST"})
            .find<CMD_GP_OperateResult>(SUB_GP_OPERATE_FAILURE);
    EXPECT_EQ(bound.value().szDescribe, "The verification code was entered wrongly too often");
    EXPECT_EQ(refusal(code), "The verification code was entered wrongly too often");

    const auto renewed = askForCode();
    EXPECT_EQ(byPhone("DIGEST", renewed).value().szRegisterMobile, phone);
}

// A web action that names its player and carries no credential acts only while that player's login is proven; the
// sign of a user's action, whose key every client holds, is no proof. A credential that is carried is checked.
TEST_F(LoginServer, AWebActionWithoutACredentialActsOnlyForAPlayerWhoseLoginIsProven) {
    const auto user = guest();
    const auto id = std::to_string(user.dwUserID);
    caller.link.close();
    listen(caller);
    step(provenLinkGraceSeconds + 1);
    const Account& account = *server.accounts().find(user.dwUserID);
    const auto before = account.toJson().dump();
    const auto code = askForCode("919000000001");
    const std::string payer =
        "SavePay3Merage1&userid=" + id + "&payName=M&payEmail=m%40evil.example&payMobile=" + "919000000001";
    const std::vector<std::string> actions{
        payer,
        "SaveWD3Merage1&userid=" + id + "&withdrawMobile=919000000001&verificationCode=" + code,
        "syncpayinorder&userid=" + id,
        "bankrupfastpay&userid=" + id,
        "sharetimesreward&userid=" + id + "&time=1&sign=" + md5Hex(id + settings().webSignKey + "1"),
        "ReceiveTaskRewards&userid=" + id + "&TaskId=1",
        "WithDrawAutoAudit&userid=" + id + "&orderId=W1",
    };
    for (const auto& action : actions) {
        EXPECT_EQ(call(action)["msg"], Json(loginExpired)) << action;
    }
    EXPECT_EQ(account.toJson().dump(), before);

    guest();
    EXPECT_EQ(call(payer + "&dypass=wrong")["msg"], Json(loginExpired));
    EXPECT_EQ(call(payer)["code"], Json(1));
    EXPECT_EQ(account.state["userInfo"]["payName"], Json("M"));
}

TEST_F(LoginServer, WebActionsCheckCredentialsAndSignatures) {
    serveSigned(server, "open", [](const WebCall&) { return success(); });
    serveSignedByUser(server, "mine", [](Account&, const WebCall&) { return success(); });
    const auto user = guest();
    const auto id = std::to_string(user.dwUserID);
    const auto plainSign = "&time=1&sign=" + md5Hex(settings().webSignKey + "1");
    const auto userSign = "&time=1&sign=" + md5Hex(id + settings().webSignKey + "1");
    for (const auto& [query, code] : std::vector<std::pair<std::string, int>>{
             {"getuserinfo&userid=" + id + "&dypass=" + user.szDynamicPass, 1},
             {"getuserinfo&userid=" + id + "&dypass=", 0},
             {"getuserwealth&userid=9&dypass=" + user.szDynamicPass, 0},
             {"open" + plainSign, 1},
             {"open" + userSign, 0},
             {"mine&userid=" + id + userSign, 1},
             {"mine&userid=" + id + plainSign, 0},
         }) {
        EXPECT_EQ(call(query)["code"], Json(code)) << query;
    }
    EXPECT_EQ(call("getuserwealth&userid=" + id + "&dypass=" + user.szDynamicPass)["data"]["score"], Json(1000'00));
}

// A request that the ledger refuses is refused whole: nothing is paid out, recorded or moved between the purses.
TEST_F(LoginServer, WhatTheLedgerRefusesIsRefusedWithNothingRecorded) {
    const auto user = guest();
    const auto entries = [&] {
        return server.ledger().entriesOf(user.dwUserID).size() +
               server.ledger().entriesOf(user.dwUserID, Purse::SafeBox).size();
    };
    const auto before = entries();
    // A bound part below 0 lets ₹1500 pass as winnings of a balance of ₹1000.
    server.run("account boundScore -100000");
    const CMD_GP_C_AskWithdraw withdrawal{.dwUserID = user.dwUserID,
                                          .nAmount = 1500,
                                          .cbDrawMode = yl::enDrawMode_upi,
                                          .szUPI = "asha.kumari@okbank",
                                          .szDynamicPass = user.szDynamicPass};
    const auto paid = ask(MDM_GP_PROPERTY, SUB_GP_ASK_WITHDRAW, withdrawal)
                          .find<CMD_GP_C_AskWithdrawResult>(SUB_GP_ASK_WITHDRAW_RESULT)
                          .value();
    EXPECT_FALSE(paid.bSuccessed);
    EXPECT_EQ(paid.szOrderID, "");
    EXPECT_EQ(std::tuple(paid.lResultScore, paid.dwTodayWDtime, paid.lTodatWDScore), std::tuple(1000'00, 0U, 0));
    clock.advance(30);
    step(0.1);
    Account& account = *server.accounts().find(user.dwUserID);
    EXPECT_EQ(account.state["withdraw"]["records"].size(), 0U);

    ask(MDM_GP_USER_SERVICE, SUB_GP_USER_ENABLE_INSURE,
        CMD_GP_UserEnableInsure{user.dwUserID, user.szDynamicPass, "1234"});
    const auto save = [&](std::int64_t amount) {
        return ask(MDM_GP_USER_SERVICE, SUB_GP_USER_SAVE_SCORE, CMD_GP_UserSaveScore{user.dwUserID, amount})
            .find<CMD_GP_UserInsureFailure>(SUB_GP_USER_INSURE_FAILURE)
            .has_value();
    };
    EXPECT_TRUE(save(1500'00));
    // A safe box that holds the largest count there is takes no more, so nothing leaves the balance either.
    server.run("account boundScore 0");
    server.run(fmt::format("account insure {}", std::numeric_limits<std::int64_t>::max()));
    const auto full = entries();
    EXPECT_TRUE(save(100'00));
    EXPECT_EQ(std::tuple(account.score, account.insure), std::tuple(1000'00, std::numeric_limits<std::int64_t>::max()));
    EXPECT_EQ(entries(), full);
    EXPECT_EQ(full, before + 1);
}

// A reward that a balance at the largest count cannot hold stays to be claimed, and is paid once the balance can.
TEST_F(LoginServer, ARewardThatTheBalanceCannotHoldStaysToBeClaimed) {
    const auto user = guest();
    const Account& account = *server.accounts().find(user.dwUserID);
    const auto full = std::numeric_limits<std::int64_t>::max() - 50;
    server.run(fmt::format("account score {}", full));
    server.run("mail 10000 Gift Yours");
    const auto entries = server.ledger().entriesOf(user.dwUserID).size();
    const auto claimMail = [&] {
        return ask(MDM_GP_USER_SERVICE, SUB_GP_GET_ALL_MESSAGE_REWARD,
                   CMD_GP_Credentials{user.dwUserID, user.szDynamicPass})
            .find<CMD_GP_GetMessageReward_result>(SUB_GP_GET_MESSAGE_REWARD_RESULT);
    };
    const auto grant = "receiveregistergrant&userid=" + std::to_string(user.dwUserID) + "&dypass=" + user.szDynamicPass;
    EXPECT_FALSE(claimMail());
    EXPECT_EQ(call(grant)["data"]["valid"], Json(false));
    EXPECT_EQ(account.score, full);
    EXPECT_EQ(server.ledger().entriesOf(user.dwUserID).size(), entries);

    server.run("account score 100000");
    const auto paid = claimMail();
    ASSERT_TRUE(paid);
    EXPECT_EQ(paid->lRewardCount, 10000);
    EXPECT_EQ(call(grant)["data"]["valid"], Json(true));
    EXPECT_EQ(account.score, 1000'00 + 100'00 + 20'00);
}

} // namespace
} // namespace zandrel::sandbox
