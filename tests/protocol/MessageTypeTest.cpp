/*
 * Checks the tables of message types: their numbering, the packets made from JSON by name, and the
 * text that describes a packet. The two helpers go through the logon table, one from a name and
 * JSON to a packet, the other from a packet's bytes back to text. The tests share no state, so
 * their order does not matter.
 */
#include "protocol/MessageType.h"
#include "protocol/CMD_Game.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/CMD_Video.h"
#include "protocol/LogonRecords.h"

namespace zandrel {
namespace {

using testing::HasSubstr;
using testing::Not;

// The name must be in the logon table and the fields must parse, since both results are
// dereferenced unchecked. JSON that parses but does not fit the record throws
// std::invalid_argument from the inner make.
OutPutStream make(std::string_view name, std::string_view fields) {
    return findMessage(logonMessages(), name)->make(*Json::parse(fields));
}

std::string describe(const OutPutStream& packet, Sender sender) {
    return describePacket(logonMessages(), InputStream(packet.build()), sender);
}

TEST(LogonMessages, NoTwoShareASubCommand) {
    // The lobby's sessions hand sub commands to their owners without the main command. Replays keep their server's
    // numbers and report in types, so theirs need only differ within their main command.
    const std::set<int> ownNumbering{MDM_MB_VIDEO_PLAY_BACK_INFO};
    // Keyed by sub command alone, so a client's and a server's message with the same number clash
    // here even though the set below would take both. The stored name lets a failure print both
    // owners.
    std::map<int, std::string_view> names;
    std::set<std::tuple<int, int, Sender>> messages;
    for (const MessageType& type : logonMessages()) {
        EXPECT_TRUE(messages.emplace(type.main, type.sub, type.sender).second) << type.name;
        if (!ownNumbering.contains(type.main)) {
            EXPECT_TRUE(names.emplace(type.sub, type.name).second) << type.name << " and " << names[type.sub];
        }
    }
}

TEST(FriendMessages, AreOneEachWithinTheirMainCommand) {
    // The set is made anew for each table, so two tables may use the same numbers.
    for (const MessageTable table : {clubMessages(), chatMessages(), gameMessages()}) {
        std::set<std::tuple<int, int, Sender>> messages;
        for (const MessageType& type : table) {
            EXPECT_TRUE(messages.emplace(type.main, type.sub, type.sender).second) << type.name;
            EXPECT_NE(type.main, yl::MAIN_SOCKET_INFO) << type.name;
        }
    }
}

// The text "57" is taken as the number 57, and wCount becomes 2 from the length of OnlineInfo
// although the JSON never names it. The empty first entry still counts as a record.
TEST(LogonMessages, AreMadeFromJsonAndRefuseWhatDoesNotFit) {
    const auto packet = make("SUB_MB_KIND_ONLINE", R"({"wKindID": "57", "OnlineInfo": [{}, {"dwOnlineCount": 9}]})");
    InputStream in(packet.build());
    const auto online = read_netdata<CMD_MB_KindOnline>(in);
    EXPECT_EQ(std::tuple(in.getmain(), online.wKindID, online.wCount), std::tuple(MDM_MB_SERVER_LIST, 57, 2));
    EXPECT_EQ(online.OnlineInfo.at(1).dwOnlineCount, 9U);

    // 65536 and -1 lie just outside the 16 bits of wKindID. The others are text that is no number,
    // a field the record lacks, a number where a list belongs, and JSON that is no object.
    for (const char* fields : {R"({"wKindID": 65536})", R"({"wKindID": -1})", R"({"wKindID": "x"})", R"({"kind": 1})",
                               R"({"OnlineInfo": 1})", "[1]"}) {
        EXPECT_THROW(make("SUB_MB_KIND_ONLINE", fields), std::invalid_argument) << fields;
    }
}

/// A record that grew twice.
struct Later {
    // The required field: its two bytes are what remains when both optional ones are left off.
    std::uint16_t value{};
    std::optional<std::uint16_t> first{};
    std::optional<std::uint16_t> second{};

    static constexpr auto fields =
        descriptors(field("value", &Later::value), field("first", &Later::first), field("second", &Later::second));
};

TEST(GameMessages, LeaveOffTheOptionalFieldsAtTheEndThatAreNamedAsNull) {
    const MessageType& end = *findMessage(gameMessages(), "SUB_S_GAME_END");
    const std::size_t whole = end.make(Json::object()).build().size();
    // A field that is not named is still written, as 0, so "{}" gives the whole size. Only null
    // leaves it off, which shortens the body by the two bytes of a word.
    const std::tuple<const char*, std::optional<std::uint16_t>, std::size_t> cases[] = {
        {"{}", 0, whole}, {R"({"wKindID": 57})", 57, whole}, {R"({"wKindID": null})", std::nullopt, whole - 2}};
    for (const auto& [fields, kind, size] : cases) {
        const auto packet = end.make(*Json::parse(fields));
        InputStream in(packet.build());
        EXPECT_EQ(packet.build().size(), size) << fields;
        EXPECT_EQ(read_netdata<rummy::CMD_S_GameEnd>(in).wKindID, kind) << fields;
    }
    // Naming only `first` as null leaves `second` to be written in its place, where a reader would
    // take it for `first`. So that is refused, while dropping both leaves a body of 2 bytes.
    const MessageType later{"LATER", 1, 1, Sender::Server, bodyOf<Later>()};
    EXPECT_EQ(later.make(*Json::parse(R"({"first": null, "second": null})")).build().size(), PacketHeader::size + 2);
    EXPECT_THROW(later.make(*Json::parse(R"({"first": null})")), std::invalid_argument)
        << "a body cannot lose its middle";
}

TEST(LogonMessages, AreDescribedWithoutTheirSecretsWhateverTheirSize) {
    const auto logon = make("SUB_MB_LOGON_ACCOUNTS",
                            R"({"szAccounts": "919876543210", "szPassword": "HUSH", "szVerifyCode": "HUSH"})");
    EXPECT_THAT(describe(logon, Sender::Client), HasSubstr(R"("szAccounts":"919876543210")"));
    EXPECT_THAT(describe(logon, Sender::Client), Not(HasSubstr("HUSH")));
    // 9/9 is in no entry of the table, so the description falls back to the numbers and the body
    // size.
    EXPECT_EQ(describe(OutPutStream(9, 9, 2), Sender::Client), "9/9 (2 bytes)");

    for (const MessageTable table : {logonMessages(), gameMessages(), clubMessages(), chatMessages()}) {
        for (const MessageType& type : table) {
            // A body of noise may end inside a number, a text or a list. Describing it must
            // neither throw nor lose the message's name.
            for (const std::size_t size : {0, 1, 7, 70, 1001}) {
                OutPutStream noise(type.main, type.sub);
                noise.pushByteText(std::string(size, '\xDB'));
                EXPECT_THAT(describePacket(table, InputStream(noise.build()), type.sender),
                            testing::StartsWith(std::string(type.name)));
            }
        }
    }
}

} // namespace
} // namespace zandrel
