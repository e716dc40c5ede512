/*
 * Checks how the app gets from its start to the login: the update queue planned from the server's
 * configuration, the address gate, the unpacking of packages, the side check and the notices of
 * the host. The fixture opens a driver and registers an empty login scene. Some tests then only
 * install the app and call functions with JSON of their own, while others give the driver text
 * commands that start the app, set the server's answers and look at the screen, the requests and
 * the store. Tests that call the welcome scene directly first stop its schedule, or it could move
 * on by itself.
 */
#include "boot/LimitGate.h"
#include "boot/MyApp.h"
#include "boot/ServerConfig.h"
#include "boot/WelcomeScene.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/Servers.h"
#include "platform/Native.h"
#include "presentation/ModuleRegistry.h"
#include "presentation/Modules.h"
#include "tools/drive/Driver.h"

namespace zandrel {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using Kind = UpdateItem::Kind;

// The parsed value is taken without a check, so the literals given here must be well-formed JSON.
Json json(std::string_view text) {
    return Json::parse(text).value();
}

class StartUp : public testing::Test {
protected:
    StartUp() { open(); }

    /// With an empty login scene.
    void open() {
        driver.open();
        // Registered with each opening, since a test that stops the app and opens the driver again
        // needs the login scene once more.
        modules().add<Node>(scenes::LogonScene);
    }
    void run(std::initializer_list<std::string_view> commands) {
        for (const auto command : commands) {
            driver.run(command);
        }
    }
    // The cast down holds because the object just installed is a MyApp.
    static MyApp& installApp() { return static_cast<MyApp&>(runtime().install<AppContext>(std::make_shared<MyApp>())); }

    /// Starts, and holds the welcome scene back from the login.
    WelcomeScene& heldWelcomeScene() {
        run({"start", "received getgamelist", "wait 0.1"});
        // The cast to a reference throws if the first child is another scene, so a changed start
        // ends the test here and not in a later call.
        auto& scene = dynamic_cast<WelcomeScene&>(*stage().runningScene()->children().front());
        scene.unscheduleAll();
        return scene;
    }

    drive::Driver driver;
};

TEST_F(StartUp, TheQueueFollowsTheVersionsAndSwitches) {
    struct Case {
        const char* data;
        std::vector<Kind> queue;
    };
    // The app stands at version 11111 and client zip 99. A base version of 11112 queues Base; with
    // it a zip of 100 adds ClientZip, and a zip still at 99 adds Client only in the row where
    // open_examine is 0. A single game is queued when its version differs from the stored one, as
    // 11112 does from 11111 for kind 62, or when none is stored, as for kind 5. Two games in the
    // list queue nothing.
    const std::vector<Case> cases{
        {R"({"baseversion":11111,"resversion":"11111","clientZipVersion":100,"open_examine":0})", {}},
        {R"({"clientZipVersion":100,"open_examine":0})", {}},
        {R"({"baseversion":11112,"resversion":11112,"clientZipVersion":100})", {Kind::Base, Kind::ClientZip}},
        {R"({"baseversion":"11112","resversion":11112,"clientZipVersion":99,"open_examine":0})",
         {Kind::Base, Kind::Client}},
        {R"({"baseversion":11112,"resversion":11112,"clientZipVersion":99})", {Kind::Base}},
        {R"({"gamelist":[{"KindID":62,"ResVersion":11112}]})", {Kind::Game}},
        {R"({"gamelist":[{"KindID":62,"ResVersion":11111}]})", {}},
        {R"({"gamelist":[{"KindID":5,"ResVersion":1}]})", {Kind::Game}},
        {R"({"gamelist":[{"KindID":5}]})", {}},
        {R"({"gamelist":[{"KindID":5,"ResVersion":1},{"KindID":6,"ResVersion":1}]})", {}},
    };
    auto& versions = installApp().getVersionMgr();
    versions.setBaseResVersion(11111);
    versions.setResVersion(11111);
    versions.setResVersion(11111, 62);
    clientConfig().CLIENTZIP_VERSION = 99;
    // The rows are applied one after another to the same app, so they also show that an offer does
    // not linger: the first game row expects no Base, though the row before it had one.
    for (const auto& [data, expected] : cases) {
        std::vector<Kind> kinds;
        std::ranges::transform(planUpdates(applyServerConfig(json(data))), std::back_inserter(kinds),
                               &UpdateItem::kind);
        EXPECT_EQ(kinds, expected) << data;
    }
}

TEST_F(StartUp, AnAbsentValueIsNotZero) {
    installApp();
    applyServerConfig(json(R"({"auditMode":"0","open_examine":0,"deeplink":"1","showFB":0,"gamelist":[
        {"KindID":"57","ModuleName":"Rummy","SortID":"2"},{"KindID":62,"SortID":"first"}]})"));
    EXPECT_TRUE(clientConfig().MODE_SHENHE && clientConfig().isCashOpen());
    // The default is true, so a value that was not stored would fail here rather than pass as
    // false.
    EXPECT_FALSE(store().getBool("CashMode", true));
    EXPECT_EQ(app()._showFB, 0);
    EXPECT_EQ(app()._gameList.at(1)._Module, "rummy/");

    applyServerConfig(Json::object());
    EXPECT_FALSE(clientConfig().MODE_SHENHE || clientConfig().isCashOpen());
    // Unlike the values around it, the deeplink switch keeps its 1 when the next configuration
    // leaves it out.
    EXPECT_EQ(clientConfig().useDeeplink, 1);
    EXPECT_EQ(app()._showFB, std::nullopt);
}

TEST_F(StartUp, TheUpdateServerIsAskedOverHttpsWhenTheWebApiIs) {
    installApp();
    const std::vector<std::tuple<const char*, const char*, const char*>> cases{
        {"https://api.example", "http://cdn.example/res", "https://cdn.example/res"},
        {"HTTPS://api.example", "HTTP://cdn.example/res", "https://cdn.example/res"},
        {"https://api.example", "https://cdn.example/res", "https://cdn.example/res"},
        {"http://api.example", "http://cdn.example/res", "http://cdn.example/res"},
        {"https://api.example", "", ""},
    };
    // The server addresses are shared state, so the old one is kept and put back after the loop.
    // EXPECT_EQ lets the loop go on after a mismatch, so the address is still restored.
    const auto webApi = yl::servers().HTTP_URL_PHP;
    for (const auto& [api, offered, used] : cases) {
        yl::servers().HTTP_URL_PHP = api;
        applyServerConfig(Json::object({{"downloadurl", offered}}));
        EXPECT_EQ(app()._updateUrl, used) << api << " " << offered;
    }
    yl::servers().HTTP_URL_PHP = webApi;
}

TEST_F(StartUp, TheGateRefusesAnAddressOnlyWhenTheServerLimitsAddresses) {
    const std::vector<std::pair<const char*, bool>> cases{
        {R"({"limit_ina_ip":0,"is_india_ip":0,"subdivisions":"Assam"})", false},
        {R"({"limit_ina_ip":1,"is_india_ip":0})", true},
        {R"({"limit_ina_ip":1,"is_india_ip":1,"subdivisions":"Assam"})", true},
        {R"({"limit_ina_ip":1,"is_india_ip":1,"subdivisions":"Goa","limit_ina_timezone":1,"limit_vpn":1})", false},
    };
    clientConfig().isIndiaRegionLimit = true;
    for (const auto& [rules, limited] : cases) {
        // Cleared for each row, so that a refusal in one row cannot show up as the result of the
        // next.
        clientConfig().isLimited = false;
        EXPECT_EQ(LimitGate::checkLimit(json(rules)), limited) << rules;
    }
}

TEST_F(StartUp, AnUnknownSceneIsAnErrorThatNamesIt) {
    auto& application = installApp();
    EXPECT_THAT([&] { application.enterScene("Nowhere"); },
                ThrowsMessage<std::runtime_error>(HasSubstr(R"("Nowhere" in search paths "base.src.app.views")")));
    EXPECT_THAT([&] { application.enterSceneEx("a.B"); }, ThrowsMessage<std::runtime_error>(HasSubstr(R"("a.B")")));
}

TEST_F(StartUp, AFailedFirstUnpackingStoresNothingAndIsTriedAgain) {
    for (const std::string platform : {"android", "desktop"}) {
        run({"set platform " + platform, "allow could not be unpacked", "write client.zip rubbish", "start",
             "see client.LogonScene", "not stored res_client *", "stop"});
        open();
    }
    // With the bad package gone, the same start reaches the login and this time stores its
    // version.
    removeFile(driver.dataFolder() / "client.zip");
    run({"start", "see client.LogonScene", "stored res_client 11111"});
}

TEST_F(StartUp, ACommandPackageReplacesTheWelcomeScreenAndRunsNothing) {
    auto layout = files().read("Welcome.xml").value();
    // Inserted before the last closing tag, so the label lies inside the root and shows whether
    // the replaced layout is the one on screen.
    layout.insert(layout.rfind("</layout>"), R"(<label raw="Mended"/>)");
    run({"sandbox update put command_2/base/start anything",
         "sandbox update put command_2/base/res/Welcome.xml " + layout, "sandbox update corrupt command_2.zip"});
    heldWelcomeScene().excuteExtraCmd(2);
    run({R"(see "download failed,want to retry?")"});
    EXPECT_EQ(app().getVersionMgr().getCmdVersion(), 1);

    run({"sandbox update mend command_2.zip", "tap btn_sure", "see *HotFixAfterScene", R"(see "Mended")",
         "see client.LogonScene", "not file baseupdate/command_2.zip"});
    EXPECT_EQ(app().getVersionMgr().getCmdVersion(), 2);
    run({"stop", "start", R"(see "Mended")"});
}

TEST_F(StartUp, OnlyTheRealMoneySideStartsOverAfterTheSideCheck) {
    auto& scene = heldWelcomeScene();
    // The start has already asked for getgamelist, so the record is cleared first; otherwise the
    // check that it was not sent would find that earlier request.
    run({"forget", R"(sandbox answer natureopencheck 200 {"code":1,"data":{"open_true":0}})"});
    scene.getABData("-1");
    run({"sent action=natureopencheck client_id=101 is_natural=0", "wait 2", "not sent action=getgamelist",
         R"(sandbox answer natureopencheck 200 {"code":1,"data":{"open_true":1}})"});
    scene.getABData("1");
    run({"sent action=natureopencheck is_natural=1", "sent action=getgamelist", "see client.LogonScene"});
}

TEST_F(StartUp, TheHostMayReportTheInstallOrShowAToastAtAnyTime) {
    heldWelcomeScene();
    auto& native = Native::getInstance();
    for (const auto& [status, stored] : {std::pair{"Organic", "0"}, {"Non-organic", "1"}, {"Other", "1"}}) {
        native.JdataCallback.emit({{"af_status", std::string(status)}});
        EXPECT_EQ(store().getString("DLoadType"), stored) << status;
    }
    native.g_NativeToast.emit("Saved");
    run({R"(see "Saved")"});
}

TEST_F(StartUp, TheAttributionPollerGivesUpAtItsFifthPoll) {
    attribution::Wait wait;
    run({R"(host returns getAFDelayLinkSync "no JSON")"});
    // Four polls without a result, then the fifth returns "-1", the value that getABData is also
    // given for the side that does not start over.
    for (int poll = 1; poll < 5; ++poll) {
        EXPECT_EQ(wait.getAfData(), std::nullopt);
    }
    EXPECT_EQ(wait.getAfData(), "-1");
}

} // namespace
} // namespace zandrel
