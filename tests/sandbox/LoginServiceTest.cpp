#include "sandbox/login/LoginService.h"
#include "engine/io/Digest.h"
#include "engine/io/HttpClient.h"
#include "engine/io/TcpClient.h"
#include "foundation/Servers.h"
#include "protocol/BankRecords.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/Heartbeat.h"
#include "protocol/MailRecords.h"
#include "protocol/ShopRecords.h"
#include "sandbox/login/LobbyService.h"
#include "sandbox/login/Requests.h"
#include "tests/support/RuntimeTest.h"
#include "tests/support/SandboxTest.h"

namespace zandrel::sandbox {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const std::string phone = "919876543210";

/// Talks to the sandbox with bare packets, so that it can say what the client's sessions would not.
class LoginServer : public WithSandbox<RuntimeTest> {
protected:
    struct Caller {
        TcpClient link;
        std::vector<Bytes> received;

        template <typename Record>
        std::optional<Record> find(std::uint16_t sub) const {
            for (const Bytes& packet : received) {
                if (InputStream in(packet); in.getsub() == sub) {
                    return read_netdata<Record>(in);
                }
            }
            return std::nullopt;
        }
    };

    void connect(Caller& who) {
        who.link.open("127.0.0.1", settings().LOGONPORT, [&who](const TcpEvent& event) {
            if (event.kind == TcpEvent::Kind::ConnectAnswer) {
                who.link.startCipher(
                    makeChannelCipher(toCipherBlock(settings().channelKey), toCipherBlock(settings().channelVector)));
            } else if (event.kind == TcpEvent::Kind::Packet) {
                who.received.push_back(event.packet);
            }
        });
        listen(who);
    }
    void listen(Caller& who) {
        who.received.clear();
        step(0.1);
        who.link.dispatch(100);
    }
    template <typename Request>
    const Caller& ask(std::uint16_t main, std::uint16_t sub, const Request& request) {
        if (!caller.link.isOpen()) {
            connect(caller);
        }
        caller.link.write(makePacket(main, sub, request).build());
        listen(caller);
        return caller;
    }
    template <typename Request>
    std::optional<CMD_MB_LogonSuccess> logOn(std::uint16_t sub, const Request& request) {
        const auto reply = ask(MDM_MB_LOGON, sub, request).template find<CMD_MB_LogonSuccess>(SUB_MB_LOGON_SUCCESS);
        EXPECT_NE(reply.has_value(), caller.find<CMD_MB_LogonFailure>(SUB_MB_LOGON_FAILURE).has_value());
        return reply;
    }
    CMD_MB_LogonSuccess guest(std::string machine = "machine") {
        return logOn(SUB_MB_LOGON_VISITOR, CMD_MB_LogonVisitor{.szMachineID = std::move(machine)}).value();
    }
    std::optional<CMD_MB_LogonSuccess> byPhone(std::string digest, std::string code) {
        return logOn(SUB_MB_LOGON_ACCOUNTS,
                     CMD_MB_LogonAccounts{.szAccounts = phone, .szPassword = digest, .szVerifyCode = code});
    }
    Json call(const std::string& query) {
        Json reply;
        http().send({.url = yl::webApiUrl() + "?action=" + query},
                    [&](const HttpResponse& response) { reply = Json::parse(response.body).value(); });
        step(0.1);
        return reply;
    }

    Caller caller;
};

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

TEST_F(LoginServer, AReopenedLinkGetsPushesAfterAHeartbeatAndAnswersAfterACredential) {
    const auto user = guest();
    caller.link.close();
    EXPECT_EQ(ask(logonHeartbeat.main, logonHeartbeat.request, user.dwUserID).received.size(), 1U);
    server.run("deposit 5000");
    listen(caller);
    EXPECT_EQ(caller.find<CMD_GP_RefreshScore>(SUB_GP_REFRESH_SCORE).value().lScore, 1050'00);

    ask(MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_TYPE, CMD_GP_Credentials{user.dwUserID, "wrong"});
    EXPECT_EQ(caller.received.size(), 1U);
    EXPECT_EQ(caller.find<CMD_GP_OperateResult>(SUB_GP_OPERATE_FAILURE).value().nMessageID, SUB_GP_QUERY_USER_TYPE);

    const std::string padding(LEN_USER_TYPE_PIECE, ' ');
    server.run(fmt::format(R"(account state.userType {{"note": "{}", "hasEmail": 2}})", padding));
    ask(MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_TYPE, CMD_GP_Credentials{user.dwUserID, user.szDynamicPass});
    const auto pieces = caller.find<CMD_GP_QueryUserTypeResult>(SUB_GP_GET_USER_TYPE_RESULT).value();
    const Json type = Json::parse(pieces.szJsonStr1 + pieces.szJsonStr2).value();
    EXPECT_EQ(Json::array({type["PayTotalMoney"], type["TGR"], type["hasEmail"], type["note"]}),
              Json::array({5000, 5, 2, padding}));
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
