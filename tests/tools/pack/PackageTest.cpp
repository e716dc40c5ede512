/*
 * Merges text fragments into one set, and takes a small asset folder all the way to installed
 * archives. Files pass from collect to stage, which fills the package folder, and from there the
 * same contents go to publish. The archives are then unpacked, and the checksums in their lists
 * are compared with both the published and the installed files.
 */
#include "tools/pack/Package.h"

#include "engine/io/Archive.h"
#include "engine/io/Digest.h"
#include "engine/io/Json.h"
#include "tools/pack/Texts.h"

namespace zandrel::pack {
namespace {

TEST(Texts, FaultsAreNamedWithTheirFile) {
    const std::string sound = R"({"ok": "OK", "ok_hi": "ठीक"})";
    // A key may stand in two fragments as long as both give it the same text; the first fault
    // below is the same key with another text.
    EXPECT_EQ(Json::parse(mergeTexts({{"a", sound}, {"b", sound}})), Json::parse(sound));
    for (const auto& [fragment, fault] : {std::pair{R"({"ok": "Yes"})", R"(b: "ok" has another text in a)"},
                                          {R"({"no": "No"})", R"(b: "no" lacks its "no_hi")"},
                                          {R"({"no_hi": "नहीं"})", R"(b: "no_hi" lacks its "no")"},
                                          {R"({"n": 1, "n_hi": 1})", R"(b: "n" is not a text)"},
                                          {R"({"n": })", "b: parse error at line 1"}}) {
        const std::map<std::string, std::string> fragments{{"a", sound}, {"b", fragment}};
        EXPECT_THAT([&] { mergeTexts(fragments); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(fault)));
    }
}

TEST(Package, ListsAndArchivesMatchTheFilesAndDroppedFilesGo) {
    const TemporaryFolder folder;
    const auto assets = folder.path() / "assets";
    const auto package = folder.path() / "package";
    for (const auto* name : {"base/res/a", "client/res/deep/b", "client/res/dropped", "game/rummy/res/c"}) {
        writeFile(assets / name, name);
    }
    // The first staging puts the file that is dropped later into the package, so its absence
    // afterwards shows that staging again removes it.
    stage(collect(assets, folder.path() / "cache"), package);
    removeFile(assets / "client/res/dropped");
    const auto contents = collect(assets, folder.path() / "cache");
    stage(contents, package);
    EXPECT_FALSE(isFile(package / "client/res/dropped"));

    const auto published = folder.path() / "published";
    const auto installed = folder.path() / "installed";
    publish(contents, published);
    ASSERT_TRUE(unzip(package / "client.zip", installed).ok());
    // With this folder gone, the rummy files checked below can come only from their own archive.
    removeDirectory(installed / "game");
    ASSERT_TRUE(unzip(published / "game/rummy.zip", installed / "game").ok());
    for (const auto& [root, name, count] : {std::tuple{"", "base", 1u}, {"", "client", 2u}, {"game", "rummy", 1u}}) {
        const auto list = *Json::parse(readFile(installed / root / name / "res/filemd5List.json").value());
        EXPECT_EQ(list["listdata"].size(), count) << name;
        for (const auto& entry : list["listdata"].items()) {
            // Entries are relative to the root: for rummy that is the game folder, for the other
            // two the top folder.
            const auto file = *entry["path"].text() + *entry["name"].text();
            EXPECT_EQ(md5OfFile(published / root / file), entry["md5"].text()) << file;
            EXPECT_EQ(md5OfFile(installed / root / file), entry["md5"].text()) << file;
        }
    }
}

} // namespace
} // namespace zandrel::pack
