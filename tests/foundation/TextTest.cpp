/*
 * Covers text as the player sees and types it: measuring and shortening, checks of input, paths
 * and lists, generated values, and lookup in the translation and bad-word files. Plain tests call
 * free functions directly; those that need random numbers or the log create a Runtime first. The
 * tests on the tables write their own files into the writable folder and read them back through
 * the lookup functions, so a change on disk and its effect can be seen in one test.
 */
#include "foundation/Text.h"

#include "engine/io/Files.h"
#include "foundation/Generators.h"
#include "foundation/Language.h"
#include "foundation/Preferences.h"
#include "foundation/PrintTable.h"
#include "tests/support/RuntimeTest.h"

namespace zandrel {
namespace {

using namespace ExternalFun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(Text, WalksStepByEachCharactersRealLength) {
    EXPECT_EQ(stringLen("abc"), 3);
    // A character of several bytes counts 2 and an ASCII one counts 1, whatever the byte length:
    // three characters of 3 bytes give 6, and one of 4 bytes with an "a" gives 3.
    EXPECT_EQ(stringLen("नमस"), 6);
    EXPECT_EQ(stringLen("éa"), 3);
    EXPECT_EQ(stringLen("😀a"), 3);
    // Two wide characters take 40 of the 55 and a third would make 60. The appdf function of the
    // same name keeps only one wide character for the same numbers, so the two cannot be swapped.
    EXPECT_EQ(stringEllipsis("😀😀😀😀", 10, 20, 55), "😀😀...");
    EXPECT_EQ(appdf::stringEllipsis("éééé", 10, 20, 55), "é...");
    // The literal is broken after \x80 because a hex escape takes in all hex digits that follow,
    // and "a" is one. Stray bytes that start no character are left out of the result.
    EXPECT_THAT(utf8StringSplit("\x80"
                                "aé\xFF\x80न"),
                ElementsAre("a", "é", "न"));
}

TEST(Text, EllipsisReservesRoomForTheDots) {
    const WidthConfig widths{.upperEnSize = 20, .cnSize = 30, .lowerEnSize = 15, .numSize = 10};
    // Eight letters of 15 take 120 and must be cut. Six would take 90, which leaves too little for
    // the dots, so five stay. Of the capitals at 20, five would fill the 100 exactly, so four
    // stay.
    EXPECT_EQ(EllipsisByConfig("abcdefgh", 100, widths), "abcde...");
    EXPECT_EQ(EllipsisByConfig("ABCDEFGH", 100, widths), "ABCD...");
    // Five letters take 75 and fit. Spaces cannot cost as much as letters, or the sum would be 135
    // and the text would be cut.
    EXPECT_EQ(EllipsisByConfig("a b c d e", 100, widths), "a b c d e");
    EXPECT_EQ(EllipsisByConfig("", 100, widths), "...");
    EXPECT_EQ(EllipsisByConfig("abc", 29, widths), "...");
}

TEST(Text, ClipDecidesByBytesAndCutsByCells) {
    // Six bytes exceed 5, so the text is cut to 5 - 2 = 3 cells and two dots.
    EXPECT_EQ(clip("abcdef", 5), "abc..");
    EXPECT_EQ(clip("abcde", 5), "abcde");
    // These three characters fill just 6 cells but take 9 bytes, so they are cut all the same, to
    // 4 cells, which is two characters.
    EXPECT_EQ(clip("नमस", 6), "नम..");
}

TEST(Text, ChecksWhatThePlayerTypes) {
    EXPECT_TRUE(isPhoneNum("9876543210"));
    for (const auto* text : {"98765432101", "+919876543210", "987654321x", ""}) {
        EXPECT_FALSE(isPhoneNum(text)) << text;
    }
    EXPECT_TRUE(isRightEmail("a@b.co.in"));
    for (const auto* text :
         {"a@b.c", "nobody.in", "a@.b.com", "a@b..com", "a@b@c.com", "a@b .com", "ab@cd.", "ab@cdef", "a@b.c.d.e.f"}) {
        EXPECT_FALSE(isRightEmail(text)) << text;
    }
    // The check works by what it lets through: letters, digits, spaces and Chinese characters
    // pass, while "é", "₹" and even "?" count as emoji. filterEmoji() drops such characters.
    EXPECT_FALSE(isContainEmoji("Ravi 42 网"));
    for (const auto* text : {"😀", "é", "₹", "a?"}) {
        EXPECT_TRUE(isContainEmoji(text)) << text;
    }
    EXPECT_EQ(filterEmoji("a₹?b"), "ab");
    // Spaces, line breaks and Devanagari letters are dropped along with what the name suggests.
    EXPECT_EQ(RejectChinese("Ravi Kumar\nनमस"), "RaviKumar");
}

TEST(Text, TakesPathsAndListsApart) {
    EXPECT_EQ(getFileName("res\\act/pic_1.png"), "pic_1.png");
    // A name is found only behind a folder and with an extension of its own; the dot in "a.b/c"
    // belongs to the folder.
    for (const auto* path : {"pic_1.png", "/pic.png", "a/b", "a.b/c", "a/..", "a/b.png?x=1"}) {
        EXPECT_EQ(getFileName(path), std::nullopt) << path;
    }
    EXPECT_EQ(getExtension("a.tar.gz"), "gz");
    EXPECT_THAT(appdf::split("a;b;", ';'), ElementsAre("a", "b", ""));
    // The inserted text is not searched again; otherwise "%s!" would match without end.
    EXPECT_EQ(replaceAll("%s and %s", "%s", "%s!"), "%s! and %s!");
}

TEST(Generators, CombinationsComeInEitherOrder) {
    using List = std::vector<std::vector<int>>;
    // The numbers 1 to 4 are taken two at a time, each pair ascending. By default the pairs with
    // the highest numbers come first, and the flag reverses the list.
    EXPECT_EQ(idx_combine(4, 2), (List{{3, 4}, {2, 4}, {1, 4}, {2, 3}, {1, 3}, {1, 2}}));
    EXPECT_EQ(idx_combine(4, 2, true), (List{{1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}));
    EXPECT_THAT(idx_combine(2, 3), IsEmpty());
}

TEST(Generators, TheRunsSeedDoesNotRepeatAPassword) {
    // Each call builds its own Runtime with the same seed, so equal passwords would mean that they
    // are derived from it.
    const auto passwordOfARun = [] {
        const SteppableClock clock;
        const Runtime run(clock, 1);
        return random_alphabet(16);
    };
    EXPECT_THAT(passwordOfARun(), ::testing::MatchesRegex("[0-9a-zA-Z]{16}"));
    EXPECT_NE(passwordOfARun(), passwordOfARun());
}

TEST(Generators, MadeUpAddressesComeFromEveryPrivateBlockAndNoOther) {
    const SteppableClock clock;
    const Runtime run(clock, 7);
    // These are the first two bytes of an address. The final comparison needs each pair to come up
    // at least once in the 500 draws.
    const std::set<std::pair<int, int>> blocks{{10, 0},   {10, 64},  {10, 128}, {10, 192},  {100, 64},
                                               {100, 96}, {172, 16}, {172, 24}, {192, 168}, {198, 18}};
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 500; ++i) {
        const auto address = long2ip(random_longip());
        EXPECT_TRUE(blocks.contains({address.p, address.m})) << address.p << '.' << address.m;
        seen.insert({address.p, address.m});
    }
    EXPECT_EQ(seen, blocks);
    // An address above 128.0.0.0 travels as a negative number.
    EXPECT_EQ(long2ip(-1062731519), (appdf::VersionParts{192, 168, 1, 1}));
}

TEST(PrintTable, ListsEveryEntryOfNestedTablesAndNamesWhatIsNone) {
    const SteppableClock clock;
    const Runtime run(clock, 1);
    std::vector<std::string> lines;
    const auto listening =
        runtime().onLog.connect([&](log::Level, std::string_view line) { lines.emplace_back(line); });
    appdf::printTable(Json::parse(R"({"a": 1, "b": {"c": true}, "d": ["x", null]})").value());
    // A nested table has no line of its own, so "b" and "d" do not appear, and array entries are
    // numbered from 1.
    EXPECT_THAT(lines, ElementsAre("key[a]value[1]", "key[c]value[true]", "key[1]value[x]", "key[2]value[null]"));
    lines.clear();
    appdf::printTable(Json());
    appdf::printTable(Json(3));
    EXPECT_THAT(lines, ElementsAre("printTable:dataBuffer is nil!", "printTable:dataBuffer is not table!"));
}

class Tables : public RuntimeTest {
protected:
    // Searching the writable folder alone keeps tables from other folders from answering.
    Tables() { files().setSearchPaths({files().writablePath()}); }

    static void publish(std::string_view name, std::string_view text) {
        // A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(files().write(name, text));
        files().purgeCache();
    }
};

TEST_F(Tables, LookupFollowsTheLanguageAndFallsBackOnTheKey) {
    publish("public/translate.json", R"({"yes": "Yes", "yes_hi": "हाँ", "no": "No"})");
    EXPECT_EQ(getGameLanguage("yes"), "Yes");
    EXPECT_EQ(getGameLanguage("Yes"), "Yes");
    preferences().bLanguageEn = false;
    EXPECT_EQ(getGameLanguage("yes"), "हाँ");
    // Without "no_hi" the answer is the key itself, not the English "No". A "MESSAGE_" prefix is
    // removed from a key that falls back.
    EXPECT_EQ(getGameLanguage("no"), "no");
    EXPECT_EQ(getGameLanguage("MESSAGE_yes"), "yes");
    EXPECT_EQ(getGameLanguage("MESSAGE_"), "");
}

TEST_F(Tables, OnlyOurOwnOmissionsCountAsMissing) {
    publish("public/translate.json", R"({"no": "No"})");
    getGameLanguage("The room is full");
    tr("MESSAGE_42");
    EXPECT_THAT(missingTextKeys(), IsEmpty());

    EXPECT_EQ(tr("typo"), "typo");
    preferences().bLanguageEn = false;
    getGameLanguage("no");
    // The missing key is noted with its language suffix, and the list is sorted: "no_hi" was noted
    // last but stands first.
    EXPECT_THAT(missingTextKeys(), ElementsAre("no_hi", "typo"));
}

TEST_F(Tables, AnUpdatedTableShowsAndADamagedOneIsEmpty) {
    publish("public/translate.json", R"({"yes": "Yes"})");
    EXPECT_EQ(getGameLanguage("yes"), "Yes");
    publish("public/translate.json", R"({"yes": "Yes!"})");
    EXPECT_EQ(getGameLanguage("yes"), "Yes!");
    // Even a line break after the closing brace makes a table damaged. The table read before is
    // not kept, so the key comes back.
    for (const auto* damaged : {"", "{\"yes\": \"Yes\"}\n", "{\"yes\": }"}) {
        publish("public/translate.json", damaged);
        EXPECT_EQ(getGameLanguage("yes"), "yes");
    }
}

TEST_F(Tables, AFolderThatComesToHideTheTableIsRead) {
    publish("public/translate.json", R"({"yes": "Yes"})");
    ASSERT_TRUE(files().write("game/public/translate.json", R"({"yes": "Haan"})"));
    EXPECT_EQ(getGameLanguage("yes"), "Yes");
    // The flag puts the folder ahead of the others, so its table hides the first one until the
    // folder is removed.
    files().addSearchPath(files().writablePath() + "game/", true);
    EXPECT_EQ(getGameLanguage("yes"), "Haan");
    files().removeSearchPath(files().writablePath() + "game/");
    EXPECT_EQ(getGameLanguage("yes"), "Yes");
}

TEST_F(Tables, BadWordsAreFoundAcrossFillersOnceTheLexiconIsLoaded) {
    publish("public/badwords.txt", R"({"गधा": 1})");
    EXPECT_FALSE(isContainBadWords("गधा"));
    loadLexicon();
    // The hyphen, the "x" and the space between the two halves of the word are skipped as fillers.
    // A "%" is not, so it breaks the word.
    EXPECT_TRUE(isContainBadWords("तू ग-x धा!"));
    EXPECT_FALSE(isContainBadWords("ग%धा"));
}

} // namespace
} // namespace zandrel
