#include "protocol/MessageType.h"
#include "protocol/LogonRecords.h"

namespace zandrel {
namespace {

using testing::HasSubstr;
using testing::Not;

OutPutStream make(std::string_view name, std::string_view fields) {
    return findMessage(logonMessages(), name)->make(*Json::parse(fields));
}

std::string describe(const OutPutStream& packet, Sender sender) {
    return describePacket(logonMessages(), InputStream(packet.build()), sender);
}

TEST(LogonMessages, NoTwoShareASubCommand) {
    std::map<int, std::string_view> names;
    for (const MessageType& type : logonMessages()) {
        EXPECT_TRUE(names.emplace(type.sub, type.name).second) << type.name << " and " << names[type.sub];
    }
}

TEST(LogonMessages, AreMadeFromJsonAndRefuseWhatDoesNotFit) {
    const auto packet = make("SUB_MB_KIND_ONLINE", R"({"wKindID": "57", "OnlineInfo": [{}, {"dwOnlineCount": 9}]})");
    InputStream in(packet.build());
    const auto online = read_netdata<CMD_MB_KindOnline>(in);
    EXPECT_EQ(std::tuple(in.getmain(), online.wKindID, online.wCount), std::tuple(MDM_MB_SERVER_LIST, 57, 2));
    EXPECT_EQ(online.OnlineInfo.at(1).dwOnlineCount, 9U);

    for (const char* fields : {R"({"wKindID": 65536})", R"({"wKindID": -1})", R"({"wKindID": "x"})", R"({"kind": 1})",
                               R"({"OnlineInfo": 1})", "[1]"}) {
        EXPECT_THROW(make("SUB_MB_KIND_ONLINE", fields), std::invalid_argument) << fields;
    }
}

TEST(LogonMessages, AreDescribedWithoutTheirSecretsWhateverTheirSize) {
    const auto logon = make("SUB_MB_LOGON_ACCOUNTS",
                            R"({"szAccounts": "919876543210", "szPassword": "HUSH", "szVerifyCode": "HUSH"})");
    EXPECT_THAT(describe(logon, Sender::Client), HasSubstr(R"("szAccounts":"919876543210")"));
    EXPECT_THAT(describe(logon, Sender::Client), Not(HasSubstr("HUSH")));
    EXPECT_EQ(describe(OutPutStream(9, 9, 2), Sender::Client), "9/9 (2 bytes)");

    for (const MessageType& type : logonMessages()) {
        for (const std::size_t size : {0, 1, 7, 70, 1001}) {
            OutPutStream noise(type.main, type.sub);
            noise.pushByteText(std::string(size, '\xDB'));
            EXPECT_THAT(describe(noise, type.sender), testing::StartsWith(std::string(type.name)));
        }
    }
}

} // namespace
} // namespace zandrel
