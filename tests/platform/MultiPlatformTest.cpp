#include "engine/io/Digest.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/ClientConfig.h"
#include "platform/AdModule.h"
#include "platform/AdjustCenter.h"
#include "platform/ComponentChannel.h"
#include "platform/EventTrack.h"
#include "platform/MachineId.h"
#include "platform/NativeFunctions.h"
#include "tests/platform/PlatformTest.h"
#include "tests/support/FullDisk.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using MultiPlatformTest = PlatformTest;

TEST_F(MultiPlatformTest, TheMachineIdIsTheUuidsDigestOrElseAStoredIdentitys) {
    host_->answer("getUUID", "abc");
    EXPECT_EQ(phone().getMachineId(), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_FALSE(store().has("maccode"));

    host_->answer("getUUID", "null");
    const auto id = phone().getMachineId();
    EXPECT_EQ(store().getString("maccode").size(), 32U);
    EXPECT_EQ(id, md5Hex(store().getString("maccode")));

    host_->fail("getUUID");
    EXPECT_EQ(EventTrack::getMachineId(), id);
    settings().platform = Platform::Desktop;
    EXPECT_EQ(phone().getMachineId(), id);
}

TEST_F(MultiPlatformTest, AMachineIdIsKeptOnlyWhenTheDiskHoldsIt) {
    // The disk fills after the start. First the host's own id, which it keeps in the store, then the store's identity.
    store();
    for (const char* uuid : {static_cast<const char*>(nullptr), "null"}) {
        if (uuid) {
            host_->answer("getUUID", uuid);
        }
        std::string id;
        {
            const FullDisk full;
            EXPECT_FALSE(isMachineIdKept());
            id = phone().getMachineId();
            EXPECT_EQ(phone().getMachineId(), id);
        }
        EXPECT_TRUE(isMachineIdKept());
        EXPECT_EQ(phone().getMachineId(), uuid ? id : md5Hex(store().getString("hostDeviceId")));
        EXPECT_TRUE(store().isSaved(uuid ? "maccode" : "hostDeviceId"));
    }
    host_->answer("getUUID", "abc");
    const FullDisk full;
    EXPECT_TRUE(isMachineIdKept());
}

TEST_F(MultiPlatformTest, TheDesktopAnswersAtOnceWithoutAHost) {
    settings().platform = Platform::Desktop;
    phone().getCopyBoardData(listener());
    phone().getAFDelayLink(listener());
    phone().getFCMToken(listener());
    EXPECT_FALSE(phone().getAFCustomerId(listener()));
    EXPECT_FALSE(phone().jumpPayActivity(listener()));
    EXPECT_THAT(heard_, ElementsAre("", "1", "fail"));

    settings().testUserId = "tester";
    phone().FacebookLogin(listener());
    const auto user = Json::parse(heard_.back()).value();
    EXPECT_EQ(user["status"], "success");
    EXPECT_EQ(user["id"], "tester");
    EXPECT_TRUE(phone().isAppInstalled("pay.app"));
    EXPECT_FALSE(phone().openBrowser());
    EXPECT_TRUE(host_->calls().empty());
}

TEST_F(MultiPlatformTest, IosFallsBackForWhatItsBridgeLacksAndSimulatesNothing) {
    settings().platform = Platform::Ios;
    phone().FacebookLogin(listener());
    phone().getAFDelayLink(listener());
    EXPECT_EQ(phone().GetOrientation(), 1);
    EXPECT_EQ(phone().getADID(), "7b3e9d10-e4c2-4a58-b1f7-93c06af1e845");
    EXPECT_EQ(AdjustCenter::getAttribution(), "");
    EXPECT_TRUE(heard_.empty());
    EXPECT_TRUE(host_->calls().empty());
}

TEST_F(MultiPlatformTest, SwitchesAndChecksKeepCallsFromTheHost) {
    TestUser user;
    user.vibration = false;
    clientConfig().AdjustEnable = false;
    phone().makePhoneVibrate(0.5);
    phone().uploadEvent(2);
    AdjustCenter::report(AdjustCenter::Type::LOGIN_TYPE);
    ComponentChannel::setUID();
    EXPECT_FALSE(phone().saveImgToSystemGallery("/no/such.png", "qr_code.png"));
    EXPECT_FALSE(phone().startShare({}));
    EXPECT_TRUE(host_->calls().empty());

    user.vibration = true;
    clientConfig().ComponentEnable = true;
    phone().makePhoneVibrate(0.5);
    ComponentChannel::setUID();
    EXPECT_EQ(host_->callsOf("makePhoneVibrate").size(), 1U);
    EXPECT_EQ(host_->callsOf("componentUID").at(0).argument<std::string>(), "7");
}

TEST_F(MultiPlatformTest, EachPaidOrderBecomesOnePurchaseEvent) {
    phone().reqChargeAndSendAfEvent();
    EXPECT_TRUE(exchange().empty());

    TestUser user;
    for (const char* refusal : {R"({"code":0,"data":[{"Amount":1}]})", "<html>"}) {
        reply_.body = refusal;
        phone().reqChargeAndSendAfEvent();
        EXPECT_EQ(sentQuery()["userid"], "7");
    }
    EXPECT_TRUE(host_->calls().empty());

    reply_.body = R"({"code":1,"data":[{"Amount":"200"},{"Amount":50.5}]})";
    phone().reqChargeAndSendAfEvent();
    const auto sent = exchange();
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_THAT(sent[1].query, testing::StartsWith("action=addapperrlog&ClientType=101&userid=7&"));
    const auto events = host_->callsOf("sendAFEvent");
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].argument<std::string>(), "af_purchase");
    EXPECT_EQ(Json::parse(events[0].argument<std::string>(1)),
              Json::parse(R"({"af_revenue":200,"af_content_type":"money","af_content_id":"8888",
                              "af_virtual_currency_name":"INR","af_currency":"INR"})"));
}

TEST_F(MultiPlatformTest, APlayerIsJuniorUntilLocalMidnight) {
    TestUser user;
    EXPECT_FALSE(AdjustCenter::checkJunior());
    user.account->RegisterDate = std::chrono::year(2025) / 3 / 10;
    EXPECT_TRUE(AdjustCenter::checkJunior());
    clock.advance(12 * 3600);
    EXPECT_FALSE(AdjustCenter::checkJunior());
}

TEST_F(MultiPlatformTest, AnAdLoadAnswersItsFirstCallerOnce) {
    auto& ads = AdModule::getInstance();
    const auto caller = [&](std::string name) {
        return [this, name](bool loaded) { heard_.push_back(fmt::format("{} {}", name, loaded)); };
    };
    ads.loadADMovie(2, caller("first"));
    ads.loadADMovie(2, caller("second"));
    for (const char* result : {"", "4_OK", "1_OK", "2_OK!"}) {
        ads.loadADMovieCallBack(result);
    }
    ads.loadADMovie(1, caller("ready"));
    ads.loadADMovie(2, caller("cancelled"));
    ads.cancelADCallback(2);
    ads.loadADMovieCallBack("2_OK");
    EXPECT_THAT(heard_, ElementsAre("first false", "ready true"));
    EXPECT_TRUE(ads.checkAdSuccess(2));
}

TEST_F(MultiPlatformTest, OnlyTheLatestBackgroundCallbackHears) {
    native::setbackgroundcallback([&](bool) { heard_.push_back("replaced"); });
    native::setbackgroundcallback([&](bool entering) { heard_.push_back(entering ? "back" : "away"); });
    host_->enterBackground();
    host_->enterForeground();
    native::removebackgroundcallback();
    host_->enterBackground();
    EXPECT_THAT(heard_, ElementsAre("away", "back"));
}

TEST_F(MultiPlatformTest, ADownloadStaysInItsFolderAndKeepsTheOldFileOnFailure) {
    const auto folder = Path(files().writablePath()) / "pictures";
    const auto download = [&](const std::string& name) {
        int outcome = 0;
        native::downFileAsync(settings().URL_REQUEST_PHP, name, folder, [&](auto code, int) { outcome = code; });
        exchange();
        return outcome;
    };
    reply_.body = "picture";
    EXPECT_EQ(download("../a.png"), appdf::DOWN_ERROR_PATH);
    EXPECT_EQ(download("a.png"), appdf::DOWN_COMPELETED);
    reply_.status = 404;
    reply_.body = "not found";
    EXPECT_EQ(download("a.png"), appdf::DOWN_ERROR_NET);
    EXPECT_EQ(readFile(folder / "a.png"), "picture");
}

} // namespace
} // namespace zandrel
