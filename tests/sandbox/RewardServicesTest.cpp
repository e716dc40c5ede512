#include "engine/io/HttpClient.h"
#include "engine/io/TcpClient.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/LobbyRecords.h"
#include "sandbox/cash/BankruptcyService.h"
#include "sandbox/core/Scenario.h"
#include "sandbox/private/PrivateRooms.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel::sandbox {
namespace {

/// A sandbox with a save, and a player who asks on the login server and on the web. Each answer comes with the player
/// as the save held them when it arrived, which is all that a kill of the sandbox's process at that moment would leave.
class RewardServices : public RuntimeTest {
protected:
    struct Heard {
        std::uint16_t sub = 0;
        Bytes packet;
        Json saved;
    };

    RewardServices() {
        player.dynamicPass = "pass";
        login.open("127.0.0.1", sandbox->login().port(), [this](const TcpEvent& event) {
            if (event.kind == TcpEvent::Kind::ConnectAnswer) {
                login.startCipher(makeChannelCipher(block("channelKey"), block("channelVector")));
                // As the lobby does on a new link: a query with the credential makes the link the player's.
                login.write(makePacket(MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_TYPE,
                                       CMD_GP_Credentials{player.userId, player.dynamicPass})
                                .build());
            } else if (!event.packet.empty()) {
                heard.push_back({InputStream(event.packet).getsub(), event.packet, savedPlayer()});
            }
        });
        step(0.1);
    }

    void frame() override {
        sandbox->settle();
        RuntimeTest::frame();
        login.dispatch(64);
    }

    CipherBlock block(std::string_view name) const {
        CipherBlock bytes{};
        std::ranges::copy(sandbox->setting(name), bytes.begin());
        return bytes;
    }

    /// The player as the save holds them, or null.
    Json savedPlayer() const {
        const auto saved = Json::parse(readFile(folder.path() / "saved.json").value_or("")).value_or(Json());
        for (const Json& account : saved["accounts"].items()) {
            if (account["userId"].integer() == player.userId) {
                return account;
            }
        }
        return Json();
    }

    /// The first answer to a request of the login server's user service.
    template <typename Request>
    std::optional<Heard> ask(std::uint16_t sub, const Request& request) {
        heard.clear();
        login.write(makePacket(MDM_GP_USER_SERVICE, sub, request).build());
        for (int frames = 0; heard.empty() && frames < 10; ++frames) {
            frame();
        }
        return heard.empty() ? std::nullopt : std::optional(heard.front());
    }

    struct WebAnswer {
        Json reply;
        Json saved;
    };

    /// A web action with the player's credential.
    WebAnswer call(const std::string& action, const std::string& parameters = "") {
        std::optional<WebAnswer> answer;
        http().send({.url = fmt::format("{}{}?action={}&userid={}&dypass=pass{}", sandbox->web().url(),
                                        WebServer::apiPath, action, player.userId, parameters)},
                    [&](const HttpResponse& response) {
                        answer = WebAnswer{Json::parse(response.body).value_or(Json()), savedPlayer()};
                    });
        for (int frames = 0; !answer && frames < 10; ++frames) {
            frame();
        }
        return answer.value_or(WebAnswer{});
    }

    /// Orders a pack of `rupees`, and pays for it on the pay page. False when it is not on sale.
    bool buy(std::int64_t rupees, int goods) {
        std::optional<Json> order;
        http().send(
            {.method = "POST",
             .url = sandbox->web().url() + "/v1/payin",
             .body = Json::object({{"UserId", player.userId}, {"Amount", rupees}, {"PayIdentity", goods}}).dump(),
             .headers = {"Content-Type: application/json"}},
            [&](const HttpResponse& response) { order = Json::parse(response.body).value_or(Json()); });
        step(0.2);
        const auto id = order.value_or(Json())["data"]["orderId"].text();
        if (!id) {
            return false;
        }
        http().send({.method = "POST",
                     .url = sandbox->web().url() + "/pay/order?id=" + *id,
                     .body = "choice=pay",
                     .headers = {"Content-Type: application/x-www-form-urlencoded", "Origin: " + sandbox->web().url()}},
                    [](const HttpResponse&) {});
        step(0.2);
        return true;
    }

    TemporaryFolder folder;
    std::unique_ptr<Sandbox> sandbox =
        launchSandbox(clock, {.saveFile = folder.path() / "saved.json"}, {}, [](const std::string&) {});
    Account& player = sandbox->accounts().create();
    TcpClient login;
    std::vector<Heard> heard;
};

// What pays into the bonus balance or diamonds moves no cash, and its answer still leaves only once the save holds the
// player as the answer tells of them.
TEST_F(RewardServices, ARewardThatMovesNoCashIsSavedBeforeItsAnswerLeaves) {
    sandbox->run("catalog firstCharge.bVisible true");
    player.payTotal = 500'00;
    player.state.at("firstCharge").set("tier", 1);
    player.state.set("rankingRewards", Json::array({Json::object({{"dateid", 20250309}, {"typeid", 1}})}));
    sandbox->accounts().setPlayer(player);
    sandbox->run("refer Aarav");
    step(1.5);
    struct Case {
        const char* name;
        std::function<std::optional<Json>()> ask;
    };
    const auto onLogin = [this](std::uint16_t sub, const auto& request) {
        return [this, sub, request]() -> std::optional<Json> {
            const auto answer = ask(sub, request);
            return answer ? std::optional(answer->saved) : std::nullopt;
        };
    };
    const auto onWeb = [this](std::string action, std::string parameters) {
        return [this, action, parameters]() -> std::optional<Json> {
            const auto answer = call(action, parameters);
            return answer.reply["data"]["valid"].boolean() == true ? std::optional(answer.saved) : std::nullopt;
        };
    };
    const std::vector<Case> cases{
        {"the monthly VIP gift", onLogin(SUB_GP_GET_SVIP_BONUS, CMD_GP_GetSVIPBonus{player.userId, 3})},
        {"the first-charge pack's share of the day",
         onLogin(SUB_GP_RECEIVE_USER_FIRST_CASH, CMD_GP_GetUserFirstCash{player.userId, "pass"})},
        {"a bonus code",
         onLogin(SUB_GP_REQUEST_REDEMPTION_CODE, CMD_GP_RequestRedemptionCode{player.userId, "BONUS50"})},
        {"a referral gift box", onWeb("receivespreadaward", "&configid=101")},
        {"a ranking reward", onWeb("receiverankingaward", "&dateid=20250309&typeid=1")},
    };
    for (const auto& [name, claim] : cases) {
        SCOPED_TRACE(name);
        const auto cash = player.score;
        const Json before = player.toJson();
        const auto saved = claim();
        ASSERT_TRUE(saved.has_value()) << "no answer";
        EXPECT_EQ(player.score, cash);
        EXPECT_NE(player.toJson(), before);
        EXPECT_EQ(saved->dump(), player.toJson().dump());
    }
    // Well within the second between the timer's saves.
    EXPECT_LT(clock.monotonic(), 2.5);
}

// However its ids are written, a ranking reward is one claim, and only a player who holds it is paid.
TEST_F(RewardServices, PaysARankingRewardOnlyToItsHolderAndOnce) {
    player.state.set("rankingRewards", Json::array({Json::object({{"dateid", 20270101}, {"typeid", 1}})}));
    struct Case {
        const char* date;
        const char* type;
        bool paid;
    };
    const std::vector<Case> cases{
        {"20270102", "1", false},  {"20270101", "2", false},  {"1", "1", false},         {" 20270101", "1", false},
        {"+20270101", "1", false}, {"20270101x", "1", false}, {"", "1", false},          {"20270101", "", false},
        {"20270101", "1", true},   {"20270101", "1", false},  {"020270101", "1", false}, {"20270101", "01", false},
    };
    const auto diamonds = PrivateRooms::diamondsOf(player);
    for (const auto& [date, type, paid] : cases) {
        SCOPED_TRACE(fmt::format("'{}' '{}'", date, type));
        const auto answer = call("receiverankingaward", fmt::format("&dateid={}&typeid={}", date, type)).reply;
        EXPECT_EQ(answer["data"]["valid"].boolean(), paid);
    }
    EXPECT_EQ(PrivateRooms::diamondsOf(player), diamonds + 4);
}

// The gift's packs are on sale only once a table has found the player too poor to play on, and one paid order takes
// the offer: a second order of it is then a deposit of its price alone.
TEST_F(RewardServices, SellsTheBankruptcyGiftOnlyAfterATableOffersItAndOnceForEachOffer) {
    sandbox->run("catalog bankruptcy.atTable gift");
    ASSERT_TRUE(sandbox->ledger().post(player, 152'50, "a win"));
    EXPECT_FALSE(buy(100, 3));
    EXPECT_EQ(std::tuple(player.score, player.state["bonus"]["balance"].integer()),
              std::tuple(1152'50, std::optional<std::int64_t>()));

    ASSERT_TRUE(sandbox->get<BankruptcyService>().offerAtTable(player, 500'00));
    // Two orders of the one offer, both paid.
    EXPECT_TRUE(buy(100, 3));
    EXPECT_EQ(player.score, 1152'50 + 110'00);
    EXPECT_EQ(player.state["bonus"]["balance"].integer(), 20'00);
    EXPECT_FALSE(buy(100, 3));

    ASSERT_TRUE(sandbox->get<BankruptcyService>().offerAtTable(player, 500'00));
    std::optional<Json> first;
    std::optional<Json> second;
    for (auto* reply : {&first, &second}) {
        http().send({.method = "POST",
                     .url = sandbox->web().url() + "/v1/payin",
                     .body = Json::object({{"UserId", player.userId}, {"Amount", 500}, {"PayIdentity", 3}}).dump(),
                     .headers = {"Content-Type: application/json"}},
                    [reply](const HttpResponse& response) { *reply = Json::parse(response.body).value_or(Json()); });
    }
    step(0.2);
    for (auto* reply : {&first, &second}) {
        const auto id = reply->value_or(Json())["data"]["orderId"].text();
        ASSERT_TRUE(id);
        http().send({.method = "POST",
                     .url = sandbox->web().url() + "/pay/order?id=" + *id,
                     .body = "choice=pay",
                     .headers = {"Content-Type: application/x-www-form-urlencoded", "Origin: " + sandbox->web().url()}},
                    [](const HttpResponse&) {});
        step(0.2);
    }
    EXPECT_EQ(player.score, 1262'50 + 600'00 + 500'00);
    EXPECT_EQ(player.state["bonus"]["balance"].integer(), 20'00 + 150'00);
}

} // namespace
} // namespace zandrel::sandbox
