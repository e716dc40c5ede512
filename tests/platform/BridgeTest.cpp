#include "foundation/ClientConfig.h"
#include "foundation/Sharing.h"
#include "platform/Bridge_android.h"
#include "platform/Bridge_ios.h"
#include "platform/FunctionName.h"
#include "platform/MachineId.h"
#include "tests/platform/PlatformTest.h"

namespace zandrel {
namespace {

using yl::ThirdParty;

std::string show(const NativeArgument::Value& value) {
    return std::visit(
        []<typename T>(const T& each) -> std::string {
            if constexpr (std::is_same_v<T, NativeCallback>) {
                return "fn";
            } else if constexpr (std::is_same_v<T, NativeTable>) {
                return fmt::format("table of {}", each.size());
            } else {
                return fmt::format(fmt::runtime(std::is_same_v<T, std::string> ? "'{}'" : "{}"), each);
            }
        },
        value);
}

class BridgeTest : public PlatformTest {
protected:
    /// The host's last call, with "Ljava/lang/String;" shortened to "S".
    std::string lastCall() const {
        const auto& call = host_->calls().back();
        auto text = call.method + call.signature;
        for (constexpr std::string_view code = "Ljava/lang/String;"; text.find(code) != std::string::npos;) {
            text.replace(text.find(code), code.size(), "S");
        }
        for (const auto& [name, value] : call.arguments) {
            text += ' ' + (name.empty() ? "" : name + '=') + show(value);
        }
        return text;
    }

    void expectCalls(const std::vector<std::pair<std::function<void()>, std::string>>& cases) const {
        for (const auto& [operation, expected] : cases) {
            operation();
            EXPECT_EQ(lastCall(), expected);
        }
    }

    Bridge_android& android_ = Bridge_android::getInstance();
};

TEST_F(BridgeTest, AndroidCallsCarryTheHostsNamesSignaturesAndArgumentOrder) {
    const ShareContent share{"t", "c", "u", "i", true};
    expectCalls({
        {[&] { android_.getMachineId(); }, "getVantorUUID()S"},
        {[&] { android_.getNetworkStrength(); }, "getWIFIStatus()I"},
        {[&] { android_.changedActivityOrientation(false); }, "changedVantorActivityOrientation(I)V 2"},
        {[&] { android_.makePhoneVibrate(0.5); }, "makeVantorPhoneVibrate(F)V 0.5"},
        {[&] { android_.copyToClipboard("x"); }, "copyToClipboardVantor(S)Z 'x'"},
        {[&] { android_.triggerPickImg({}, false); }, "pickImg(IZ)V fn false"},
        {[&] { android_.FacebookLogout(); }, "FacebookLogoutVantor"},
        {[&] { android_.delAuthorized(ThirdParty::FACEBOOK, {}); }, "deleteVantorThirdPartyAuthorization(II)V 1 -1"},
        {[&] { android_.customShare(share, listener()); }, "customShare(SSSSSI)V 't' 'c' 'u' 'i' 'true' fn"},
        {[&] { phone().shareToTarget(ThirdParty::WHATSAPP, listener(), "t", {}, "u"); },
         "shareVantorToTarget(ISSSI)V 2 't' '' 'u' fn"},
        {[&] { phone().uploadEvent(3); }, "uploadVantorEvent(IS)V 3 ''"},
        {[&] { phone().sendAFEvent("e"); }, "sendAFEvent(SS)V 'e' ''"},
        {[&] { phone().getAppsflyerId(listener()); }, "getAppsflyerId(I)V fn"},
        {[&] { phone().sendLogToJava("m", "f"); }, "sendLogToJava(SSSSI)S 'm' 'f' '' '' -1"},
    });
    EXPECT_EQ(host_->calls().front().className, settings().G_CLASS_NAME);
    EXPECT_EQ(host_->calls().back().className, settings().gameChannelClass);
}

TEST_F(BridgeTest, IosCallsUsePlainNamesAndNamedArguments) {
    settings().platform = Platform::Ios;
    expectCalls({
        {[&] { phone().getClientIpAddress(); }, "getHostAdress"},
        {[&] { phone().systemCall("12"); }, "systemCall msg='12'"},
        {[&] { phone().isAuthorized(ThirdParty::FACEBOOK); }, "isAuthorized _nidx=1"},
        {[&] {
             phone().configSocial({"T", "C", "U"});
         },
         "socialShareConfig title='T' content='C' url='U'"},
        {[&] { phone().shareToTarget(ThirdParty::SMS, listener(), "t"); },
         "shareToTarget title='t' content='C' url='U' img='' imageOnly='false' scriptHandler=fn target=3"},
        {[&] { phone().sendAFEvent("e"); }, "sendAFEvent scripteventName='e'"},
        {[&] {
             phone().sendAFEvent("e", NativeTable{{"a", 1}});
         },
         "sendAFEvent scripteventName='e' scripteventData=table of 1"},
        {[&] { phone().getAFShareLink("9", listener()); }, "getAFShareLink scriptHandler=fn scriptparentUID='9'"},
        {[&] {
             Bridge_ios::current()->thirdPartyConfig(ThirdParty::FACEBOOK, {{"id", "a"}});
         },
         "thirdPartyConfig _nidx=1 id='a'"},
    });
}

TEST_F(BridgeTest, AHostThatThrowsGivesTheFixedAnswers) {
    struct BrokenHost : NativeHost {
        NativeResult call(const NativeCall&) override { throw std::runtime_error("no such method"); }
    };
    Native::getInstance().attach(std::make_shared<BrokenHost>());

    EXPECT_EQ(phone().getSystemModel(), "?");
    EXPECT_EQ(phone().getClientIpAddress(), settings().placeholderAddress);
    EXPECT_EQ(phone().getGAID(), "");
    EXPECT_EQ(phone().getMCC(), std::nullopt);
    EXPECT_EQ(phone().GetOrientation(), 0);
    EXPECT_EQ(phone().getNetworkType(), 2);
    EXPECT_FALSE(phone().openBrowser("https://example.test"));
    EXPECT_FALSE(phone().isAppInstalled("pay.app"));
    EXPECT_EQ(android_.getIsIndiaTime(), Bridge_android::ProbeAnswer(true));
    EXPECT_EQ(android_.getIsVpn(), Bridge_android::ProbeAnswer(false));
}

TEST_F(BridgeTest, ARowsPresenceSwitchesTheOptionalFeatures) {
    settings().merge(R"({"FunctionName": {"getVantorGAID": null}})");
    EXPECT_EQ(phone().getGAID(), "00000000-0000-0000-0000-000000000000");
    EXPECT_TRUE(phone().jumpPayActivity(listener()));
    EXPECT_TRUE(phone().sdkUserBind(1, 2, listener()));
    EXPECT_TRUE(host_->calls().empty());

    FunctionName::getInstance().set("sdkUserBind", "");
    phone().sdkUserBind(1, 2, listener());
    EXPECT_EQ(lastCall(), "sdkUserBind(SSI)V '1' '2' fn");
}

TEST_F(BridgeTest, TheSettingsRenameMethodsExceptMeasurementOnEarlyChannels) {
    settings().set("FunctionName.sendAFEvent", "measure");
    for (const auto& [channel, method] : {std::pair{21, "sendAFEvent"}, {22, "measure"}}) {
        clientConfig().ClientType = channel;
        phone().sendAFEvent("e");
        EXPECT_EQ(host_->calls().back().method, method);
    }
}

TEST_F(BridgeTest, AProbeAnswersTheTokenOrABoolByItsSignature) {
    EXPECT_EQ(android_.getIsVpn(), Bridge_android::ProbeAnswer(limitGateToken()));
    FunctionName::getInstance().removeJavaFunctionParameter("getIsVpn");
    EXPECT_EQ(android_.getIsVpn(), Bridge_android::ProbeAnswer(false));
    EXPECT_EQ(lastCall(), "getIsVpn()Z");
}

TEST_F(BridgeTest, TheBareHostOpensOnlyWebLinks) {
    for (const char* link : {"file:///etc/passwd", "upi://pay?pa=a", "--help", "", "http://a\nb", " https://a"}) {
        EXPECT_FALSE(phone().openBrowser(link)) << link;
    }
    EXPECT_TRUE(phone().openBrowser("HTTPS://example.test/?a=$(b);c"));
    EXPECT_THAT(host_->openedLinks(), testing::ElementsAre("HTTPS://example.test/?a=$(b);c"));
}

TEST_F(BridgeTest, TheBareHostTurnsTheStage) {
    phone().changedActivityOrientation(false);
    EXPECT_TRUE(stage().isPortrait());
    EXPECT_EQ(phone().GetOrientation(), 2);
}

TEST_F(BridgeTest, TheBareHostAnswersEveryCallbackOnALaterFrame) {
    FunctionName::getInstance().set("jumpPayActivity", "choosePayApp");
    phone().copyToClipboard("copied");
    phone().getCopyBoardData(listener());
    phone().FacebookLogin(listener());
    phone().getAFDelayLink(listener());
    phone().getAFCustomerId(listener());
    phone().jumpPayActivity(listener());
    EXPECT_TRUE(heard_.empty());

    runtime().frame(0);
    EXPECT_THAT(heard_, testing::ElementsAre("copied", R"({"status":"error"})", R"({"af_delaylink":"0"})", "", "-1"));
}

} // namespace
} // namespace zandrel
