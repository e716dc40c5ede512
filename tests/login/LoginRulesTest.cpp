#include "account/GlobalUserItem.h"
#include "account/SmsCode.h"
#include "engine/io/Json.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "login/GlobalMoudle.h"
#include "login/InstallSource.h"
#include "net/HttpUtils.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScriptedHost.h"

namespace zandrel {
namespace {

using LoginRules = EngineTest;

TEST_F(LoginRules, TheAttributionComesFromTheKitThatTheBuildHas) {
    const auto host = ScriptedHost::attach();
    for (const auto& [answer, expected] : {std::pair{R"({"trackerName":"Organic"})", "0"},
                                           {R"({"trackerName":"Diwali"})", "1"},
                                           {"{}", "-1"},
                                           {"nonsense", "-1"}}) {
        host->answer("getAttribution", answer);
        EXPECT_EQ(installSource::getAttributionResult(), expected) << answer;
    }
    clientConfig().AdjustEnable = false;
    host->answer("getAFDelayLinkSync", R"({"af_delaylink":"1"})");
    EXPECT_EQ(installSource::getAttributionResult(), "1");
}

TEST_F(LoginRules, ADeferredLinkThatSaysNothingIsOrganic) {
    for (const auto* answer : {"", "-1", "{}", R"({"af_delaylink":"-1"})"}) {
        EXPECT_EQ(installSource::attributionOfDelayLink(answer), "0") << answer;
    }
    EXPECT_EQ(installSource::attributionOfDelayLink("1"), "1");
    EXPECT_EQ(installSource::attributionOfDelayLink(R"({"af_delaylink":"1"})"), "1");
}

TEST_F(LoginRules, OnlyANumberAfterTheMarkerIsAReferrer) {
    EXPECT_EQ(installSource::referrerInText("Join! share_gameid=>12345\n"), 12345);
    for (const auto* text : {"", "12345", "share_gameid=>", "share_gameid=>12 friends"}) {
        EXPECT_FALSE(installSource::referrerInText(text)) << text;
    }
}

TEST_F(LoginRules, ACodeReplyFallsBackOnTheServersOwnWords) {
    const auto textOf = [](const char* reply) { return smsCode::replyText(*Json::parse(reply)); };
    EXPECT_EQ(textOf(R"({"msg":"Later","data":{"rs":2}})"), tr("web_success1"));
    EXPECT_EQ(textOf(R"({"msg":"Later","data":{"rs":-1}})"), "Later");
    EXPECT_EQ(textOf(R"({"msg":"Later","data":{}})"), "Later");
    EXPECT_EQ(textOf("{}"), "");
}

TEST_F(LoginRules, ASecondBootstrapRenewsTheManagersButNotTheUserRecord) {
    const GlobalMoudle first;
    user().Gaid = "kept";
    HttpUtils::getInstance().setGlobalTimeOut(1);
    const GlobalMoudle second;
    EXPECT_EQ(user().Gaid, "kept");
    EXPECT_EQ(HttpUtils::getInstance().getGlobalTimeOut(), 8);
}

TEST_F(LoginRules, TheHostsSystemTextsReachTheClient) {
    loadClientGlobals();
    std::vector<std::pair<yl::NotifyCode, std::string>> heard;
    const auto listener = listenClientNotify([&](const ClientNotify& each) {
        const auto* info = std::get_if<notice::SystemInfo>(&each);
        heard.emplace_back(whatOf(each), info ? info->msg : "");
    });
    Native::getInstance().g_SystemInfo.emit("ios_openurl");
    Native::getInstance().g_SystemInfo.emit("battery low");
    const decltype(heard) expected{{yl::CLIENT_MSG_IOS_OPENURL, ""}, {yl::CLIENT_MSG_SYSTEMINFO, "battery low"}};
    EXPECT_EQ(heard, expected);
}

} // namespace
} // namespace zandrel
