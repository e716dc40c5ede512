/*
 * Keeps the protocol documents in step with the code. The first test renders the declared messages
 * of four servers as Markdown tables and compares the text with the files in `docs`, after
 * rewriting them if an environment variable asks for it. The second scans the sources as plain
 * text for web actions and looks for each name it collected in `docs/protocol.md`.
 */
#include "engine/io/Disk.h"
#include "protocol/CMD_Game.h"
#include "protocol/MessageType.h"

#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

namespace zandrel {
namespace {

Path inProject(const Path& name) {
    return Path(ZANDREL_SOURCE_DIR) / name;
}

/// What a body holds beyond its declared record, if anything.
std::string undeclaredPart(const MessageType& type) {
    using namespace rummy::CMD_Game;
    // The key includes the sender, since the note belongs to one direction of a message. The text
    // is put straight after the layout in the same table cell, which is why notes that continue a
    // record begin with a comma and those that replace one do not. The two scene layouts are
    // computed from their types and follow any change to them.
    const std::map<std::pair<std::string_view, Sender>, std::string> parts{
        {{"SUB_MB_LOGON_SUCCESS", Sender::Server}, ", then extension blocks"},
        {{"SUB_MB_LIST_MATCH", Sender::Server}, "not read"},
        {{"SUB_MB_LIST_CONFIG", Sender::Server}, "JSON, one byte a character"},
        {{"SUB_GP_USER_INDIVIDUAL", Sender::Server}, ", then extension blocks"},
        {{"SUB_GP_MODIFY_INDIVIDUAL", Sender::Client}, ", then nine extension blocks and zeros: 817 bytes in all"},
        {{"SUB_GR_USER_RULE", Sender::Client}, ", then an extension block of type 1: the table's password"},
        {{"SUB_GF_USER_CHAT", Sender::Client}, ", then a text of `wChatLength` units"},
        {{"SUB_GF_USER_VOICE", Sender::Server}, "a recording, which this client does not play"},
        {{"SUB_MB_PERSONAL_RULE", Sender::Client}, "not sent"},
        {{"SUB_GA_UPDATE_GROUP", Sender::Client}, ", then the record of `cbUpdateKind`"},
        {{"SUB_GA_APPEND_CONFIG", Sender::Client}, "built by the play-configuration screen"},
        {{"SUB_GA_MODIFY_CONFIG", Sender::Client}, "built by the play-configuration screen"},
        {{"SUB_GA_GROUP_UPDATE", Sender::Server},
         ", then for each bit of `cbUpdateKind`, in this order: 1 a wealth record, 2 a club record, 4 a rule record"},
        {{"SUB_GA_SYSTEM_MESSAGE", Sender::Server}, "not read"},
        {{"SUB_GC_MODIFY_FRIEND_NOTIFY", Sender::Server}, "not read"},
        {{"SUB_GC_MODIFY_GROUP_NOTIFY", Sender::Server}, "not read"},
        {{"SUB_MB_PERSONAL_RULE_RESULT", Sender::Server}, ", then the game's own rule bytes"},
        {{"SUB_GR_PERSONAL_TABLE_END", Sender::Server},
         ", then what is left of the game's own area of 1000 bytes, of which the record has counted "
         "`nSpecialInfoLen`, and a word, the big winner"},
        {{"SUB_GR_QUERY_JOIN_INFO_RESULT", Sender::Server}, ", then the room's 100 rule bytes"},
        {{"SUB_GF_GAME_SCENE", Sender::Server},
         fmt::format("after status 0, {} bytes: {}; after status 100, {} bytes: {}", wireSize<CMD_S_StatusFree>,
                     wire::layoutOf<CMD_S_StatusFree>(), wireSize<CMD_S_StatusPlay>,
                     wire::layoutOf<CMD_S_StatusPlay>())},
    };
    // A message without an entry gets an empty note: its record is the whole body.
    const auto found = parts.find({type.name, type.sender});
    return found == parts.end() ? "" : found->second;
}

/// One table for each main command, in the order in which they are first listed.
std::string messageTables(MessageTable messages) {
    std::string tables;
    std::set<int> mains;
    // The outer loop finds the first message of a main command and the inner one collects all that
    // share it, so messages of one command need not be declared side by side. Rows keep the order
    // of declaration, and reordering declarations therefore changes the documents.
    for (const MessageType& first : messages) {
        if (!mains.insert(first.main).second) {
            continue;
        }
        tables +=
            fmt::format("\n## Main {}\n\n| Sub | Name | From | Bytes | Body |\n|---|---|---|---|---|\n", first.main);
        for (const MessageType& type : messages) {
            if (type.main == first.main) {
                // `layout` may be null for a body without a declared record; the cell then holds
                // just the note.
                tables += fmt::format("| {} | `{}` | {} | {} | {}{} |\n", type.sub, type.name,
                                      type.sender == Sender::Client ? "client" : "server", type.body.size,
                                      type.body.layout ? type.body.layout() : "", undeclaredPart(type));
            }
        }
    }
    return tables;
}

void expectDocumented(const std::string& server, MessageTable messages) {
    const Path file = inProject("docs/" + server + "-messages.md");
    const std::string expected =
        fmt::format("# Messages of the {} server\n\n"
                    "Made from the declarations in `src/protocol`; [protocol.md](protocol.md) says how to read it "
                    "and how to renew it.\n{}",
                    server, messageTables(messages));
    // Writing comes before the comparison, so a run that renews the files also checks what was
    // written. Setting the variable to any value, even an empty one, turns it on.
    if (std::getenv("ZANDREL_WRITE_DOCS")) {
        writeFile(file, expected);
    }
    // A missing file counts as different. Comparing inside `EXPECT_TRUE` keeps two whole documents
    // out of the failure message.
    EXPECT_TRUE(readFile(file) == expected) << "The wire has changed. Run this test with ZANDREL_WRITE_DOCS=1.";
}

TEST(Documents, HaveTheTablesOfTheDeclaredMessages) {
    expectDocumented("login", logonMessages());
    expectDocumented("game", gameMessages());
    expectDocumented("club", clubMessages());
    expectDocumented("chat", chatMessages());
}

TEST(Documents, DescribeEveryWebActionThatTheClientSends) {
    // Group 1 takes the word after `action=`, where the string starts with it or with `{}?`; group
    // 2 takes a path under `/v1/`. So `"{}?action=getgamelist` yields `getgamelist`, and
    // `"/v1/payin` yields the path with its slash.
    const std::regex call(R"re("(?:\{\}\?)?action=(\w+)|"(/v1/[\w/]+))re");
    std::set<std::string> names;
    for (const std::string& file : listFiles(inProject("src"))) {
        std::istringstream source(readFile(inProject("src") / file).value_or(""));
        for (std::string line; std::getline(source, line);) {
            // A cheap search for either marker spares most lines the regular expression.
            const bool mayCall = line.find("action=") != std::string::npos || line.find("/v1/") != std::string::npos;
            if (std::smatch match; mayCall && std::regex_search(line, match, call)) {
                // One group matches and the other is empty, so joining them gives the name. A line
                // adds at most one.
                names.insert(match.str(1) + match.str(2));
            }
        }
    }
    // Guards against a scan that finds nothing, for which the loop below would pass without
    // checking anything.
    ASSERT_THAT(names, testing::IsSupersetOf({"getgamelist", "addapperrlog", "/v1/payin"}));

    const std::string protocol = readFile(inProject("docs/protocol.md")).value_or("");
    for (const std::string& name : names) {
        // The backquotes make the name match as a whole, not as part of a longer one.
        EXPECT_NE(protocol.find('`' + name + '`'), std::string::npos) << name << " is not in docs/protocol.md";
    }
}

} // namespace
} // namespace zandrel
