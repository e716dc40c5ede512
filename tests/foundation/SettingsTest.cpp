/*
 * Checks how settings are read from JSON, refused with a complaint, laid over one another and
 * turned into server addresses, and that the page documenting them matches their declarations.
 * Tests of a whole file go through Settings::load(), which insists on the required members;
 * merge() and set() change settings that are already in place. The last tests cover neighbouring
 * helpers for versions and for arithmetic on 32-bit numbers.
 */
#include "foundation/Settings.h"

#include "engine/io/Disk.h"
#include "engine/io/Files.h"
#include "foundation/Bit.h"
#include "foundation/Definitions.h"
#include "foundation/Servers.h"
#include "tests/support/RuntimeTest.h"

#include <cstdlib>

namespace zandrel {
namespace {

using namespace ::testing;
using SettingsTest = RuntimeTest;

/// What every file must name, before the members that a test is about.
std::string complete(std::string_view members) {
    // Doubled braces are fmt's way to write a single one. The comma depends on the members because
    // JSON allows none before the closing brace. The members come last, so a case can name a
    // required key again to give it a bad value.
    return fmt::format(R"({{"URL_SERVER": "127.0.0.1", "URL_REQUEST_PHP": "http://127.0.0.1",
                            "channelKey": "0123456789abcdef", "channelVector": "fedcba9876543210"{}{}}})",
                       members.empty() ? "" : ", ", members);
}

TEST_F(SettingsTest, AFileOverridesOnlyWhatItNames) {
    files().write("s.json", complete(R"("platform": "ios", "LOGONPORT": 17000, "FunctionName": {"getUUID": "uuid"},
                                        "ClientConfig": {"ClientType": 100, "AdjustEnable": false})"));
    settings() = Settings::load(files().writablePath() + "s.json");
    // A member inside a group is named by a dotted path, and its value is given as text.
    settings().set("ClientConfig.isOpenAddCash", "0");

    EXPECT_EQ(settings().platform, Platform::Ios);
    EXPECT_EQ(settings().LOGONPORT, 17000);
    EXPECT_EQ(settings().functionNames.at("getUUID"), "uuid");
    EXPECT_FALSE(clientConfig().AdjustEnable);
    EXPECT_TRUE(clientConfig().isCashOpen());
    EXPECT_FALSE(yl::isNormal());
    // The file has a ClientConfig but does not name this member, so it keeps its default: groups
    // are merged member by member, not replaced whole.
    EXPECT_EQ(clientConfig().BASE_VERSION, 1);
}

TEST_F(SettingsTest, ABadFileGivesOneLineThatNamesTheFaultAndNoSecret) {
    // Each pair is a file's text and a part of the expected complaint. Many of the files also lack
    // the required members, so the complaint about a bad member must not be lost behind one about
    // missing members. The long values lie just over the limit: 2049 bytes where 2048 are allowed.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"webSignKey": "hunter2)", "not JSON"},
        {"[]", "JSON object"},
        {R"({"LOGONPROT": 1})", "no setting \"LOGONPROT\""},
        {R"({"LOGONPORT": 70000})", "\"LOGONPORT\" must be a port"},
        {R"({"platform": "tv"})", "android, ios or desktop"},
        {R"({"channelKey": "hunter2"})", "16 bytes"},
        {R"({"URL_REQUEST_PHP": "file:///etc"})", "http://"},
        {R"({"URL_SERVER": []})", "\"URL_SERVER\" must be"},
        {R"({"ClientConfig": 3})", "must be an object"},
        {R"({"ClientConfig": {"ClientType": 1.5}})", "\"ClientConfig.ClientType\" must be a whole number"},
        {R"({"ClientConfig": {"AdjustEnable": 1}})", "true or false"},
        {complete(R"("channelVector": "hunter2")"), "\"channelVector\" must be a text of 16 bytes"},
        {complete(fmt::format(R"("noticeLine": "{}")", std::string(2049, 'x'))), "at most 2048 bytes"},
        {complete(fmt::format(R"("URL_SHARE": "http://{}")", std::string(2048, 'x'))), "at most 2048 bytes"},
        {complete(fmt::format(R"("FunctionName": {{"getUUID": "{}"}})", std::string(2049, 'x'))),
         "\"FunctionName.getUUID\" must be at most"},
        // A missing key is refused as a short one is, not taken as sixteen zeros that the server cannot read.
        {R"({"URL_SERVER": "127.0.0.1", "URL_REQUEST_PHP": "http://127.0.0.1", "channelKey": "0123456789abcdef"})",
         R"(missing setting: "channelVector" (a text of 16 bytes))"},
        {"{}",
         R"(missing settings: "URL_SERVER" (the login server's host), "URL_REQUEST_PHP" (the web API's address), )"
         R"("channelKey" (a text of 16 bytes), "channelVector" (a text of 16 bytes))"},
        {complete(R"("URL_SERVER": "")"), R"(missing setting: "URL_SERVER")"},
    };
    for (const auto& [text, complaint] : cases) {
        files().write("s.json", text);
        // The message has to name the file and stay on one line. "hunter2" is the marker placed in
        // bad values, and it must not be quoted back.
        EXPECT_THAT([] { Settings::load(files().writablePath() + "s.json"); },
                    ThrowsMessage<SettingsError>(AllOf(HasSubstr("s.json: "), HasSubstr(complaint),
                                                       Not(HasSubstr("\n")), Not(HasSubstr("hunter2")))));
    }
    // A file that cannot be read ends in the same exception type, so a caller needs only one
    // handler.
    EXPECT_THROW(Settings::load("/nowhere/s.json"), SettingsError);

    // A file too large for any settings is not even read.
    files().write("s.json", complete(fmt::format(R"("noticeLine": "", "x": "{}")", std::string(300 << 10, 'x'))));
    // 300 << 10 is 307'200 bytes, above the limit of 262'144. The complaint is about the size and
    // not about the undeclared name "x", which shows that the size is checked first.
    EXPECT_THAT([] { Settings::load(files().writablePath() + "s.json"); },
                ThrowsMessage<SettingsError>(HasSubstr("larger than 256 KiB")));
}

TEST_F(SettingsTest, TheSandboxsFileIsComplete) {
    // Loading throws on any missing or bad setting, so reaching the key's size already proves most
    // of this. The file is looked for beside the program's folder.
    EXPECT_EQ(Settings::load(programFolder().parent_path() / "sandbox-data/settings.json").channelKey.size(), 16U);
}

TEST_F(SettingsTest, ServersWrapAroundAndWebBasesFallBackOnTheApi) {
    // Unlike load(), merge() accepts a text that lacks required members. Several servers stand in
    // one setting, separated by commas, and the space after a comma is dropped.
    settings().merge(R"({"URL_SERVER": "10.0.0.1, 10.0.0.2", "URL_REQUEST_PHP": "http://api"})");
    auto& servers = yl::servers();
    EXPECT_EQ(servers.HTTP_URL, "http://api");
    EXPECT_EQ(servers.HTTP_URL_PRIVACYPOLICY, "http://api/Privacypolicy/Privacypolicy.html");

    servers.selectLogonServer(2);
    EXPECT_EQ(servers.LOGONSERVER, "10.0.0.2");
    // Servers count from 1, so with two of them the third choice is the first again, and
    // CURRENT_INDEX holds the wrapped number.
    servers.selectLogonServer(3);
    EXPECT_EQ(servers.LOGONSERVER, "10.0.0.1");
    EXPECT_EQ(servers.CURRENT_INDEX, 1);
}

// The page of settings shows every setting as it is declared. ZANDREL_WRITE_DOCS=1 writes its tables anew.
TEST(SettingsPage, HasTheTablesOfTheDeclaredSettings) {
    const Path file = Path(ZANDREL_SOURCE_DIR) / "docs/settings.md";
    std::string page = readFile(file).value_or("");
    constexpr std::string_view begin = "made from the declarations in src/foundation/Settings.cpp. -->\n";
    const auto from = page.find(begin);
    auto to = page.find("<!-- end of the made tables -->");
    // This must stop the test: with a marker missing, the offsets computed below would be
    // meaningless and the page could be written back damaged.
    ASSERT_TRUE(from != std::string::npos && to != std::string::npos && from < to);
    const auto start = from + begin.size();
    const std::string tables = Settings::describe() + "\n";
    if (std::getenv("ZANDREL_WRITE_DOCS")) {
        // The run that writes the page passes when what it wrote is right, as the protocol's pages do.
        writeFile(file, page.substr(0, start) + tables + page.substr(to));
        // The new tables may differ in length, so the end marker is searched for again. The start
        // still holds, as the text before it was written back unchanged.
        page = readFile(file).value_or("");
        to = page.find("<!-- end of the made tables -->");
    }
    EXPECT_EQ(page.substr(start, to - start), tables)
        << "A setting has changed. Run this test with ZANDREL_WRITE_DOCS=1.";
    // The comparison shows only that page and declarations agree; this makes sure that these three
    // have a row at all.
    for (const auto* undocumentedBefore : {"appStoreUrl", "allowListAdId1", "allowListAdId2"}) {
        EXPECT_NE(tables.find(fmt::format("| `{}` |", undocumentedBefore)), std::string::npos) << undocumentedBefore;
    }
}

TEST(Versions, OnlyThirteenAndFourteenMayBeRefused) {
    // The start counts as well as the target: 12 to 13 is not forced, but 11 to 13 is. Equal or
    // lower targets are not forced either.
    for (const auto& [from, to] : {std::pair{12, 13}, {12, 14}, {13, 14}, {5, 5}, {6, 5}, {-3, 0}}) {
        EXPECT_FALSE(appdf::checkMustUpdate(from, to)) << from << " to " << to;
    }
    for (const auto& [from, to] : {std::pair{12, 15}, {14, 15}, {1, 2}, {11, 13}}) {
        EXPECT_TRUE(appdf::checkMustUpdate(from, to)) << from << " to " << to;
    }
    // An unknown target version counts as one that must be installed.
    EXPECT_TRUE(appdf::checkMustUpdate(5, std::nullopt));
}

TEST(Versions, PackIntoFourBytes) {
    // Each part fills one byte, the first the highest: 6 * 16'777'216 + 7 * 65'536 + 0 * 256 + 1 =
    // 101'122'049.
    EXPECT_EQ(appdf::VersionValue(6, 7, 0, 1), 101'122'049U);
    EXPECT_EQ(appdf::ValuetoVersion(101'122'049), (appdf::VersionParts{6, 7, 0, 1}));
    // Parts are not cut to a byte: 256 in the last place spills into the third, while -1 adds
    // nothing.
    EXPECT_EQ(appdf::VersionValue(-1, 0, 0, 256), 256U);
    EXPECT_EQ(appdf::ValueToColor(), 0xFFFFFFU);
}

TEST(Bit, OperandsAreClampedAndOddShiftsGiveZero) {
    // A negative operand becomes 0. Had it wrapped to 0xFFFFFFFF, the result would be 255.
    EXPECT_EQ(bit::_and(-1, 255), 0U);
    EXPECT_EQ(bit::_and(5.7, 7), 5U);
    EXPECT_EQ(bit::_or(4'294'967'296.0, 0), UINT32_MAX);
    // The top bit is shifted out of the 32 bits, which leaves only the low bit, now worth 2.
    EXPECT_EQ(bit::_lshift(0x80000001, 1), 2U);
    EXPECT_EQ(bit::_lshift(1, 32), 0U);
    EXPECT_EQ(bit::_rshift(8, 0), 0U);
    // The bits are listed from the highest down, so the sign bit's place comes first.
    EXPECT_TRUE(bit::d2b(0x80000000).front());
    EXPECT_EQ(bit::b2d(bit::d2b(0x80000006)), 0x80000006U);
}

} // namespace
} // namespace zandrel
