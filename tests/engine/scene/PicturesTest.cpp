/*
 * Asks for pictures by name and checks what is found, what is kept and what is reported. The tests
 * put files in place with supply or write them under the writable path, then look at the size,
 * identity or pixels of the result. Pictures once found are kept, so a purge comes before a name
 * asked for earlier is expected to give something new from a file written directly.
 */
#include "engine/scene/Pictures.h"

#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FullDisk.h"

namespace zandrel {
namespace {

using PicturesTest = EngineTest;
using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(PicturesTest, AFileComesBeforeAnSvgAndThatBeforeASkinEntry) {
    // The entry's name counts from the skin file's own folder, so deep/a.png in art/ answers to
    // art/deep/a.png.
    supply("art/more.skin.xml", R"(<skin><picture name="deep/a.png" size="10 10" fill="#fff"/></skin>)");
    EXPECT_EQ(pictures().get("art/deep/a.png")->size(), Size(10, 10));

    // The svg answers to the .png name, and its viewBox gives the size.
    supply("art/deep/a.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 30"/>)");
    EXPECT_EQ(pictures().get("art/deep/a.png")->size(), Size(20, 30));

    // The outer parentheses keep the commas inside the braces from splitting the macro's argument.
    ASSERT_TRUE((Screenshot{2, 1, {colors::white, colors::black}}.savePng(files().writablePath() + "art/deep/a.png")));
    files().purgeCache();
    EXPECT_EQ(pictures().get("art/deep/a.png")->size(), Size(2, 1));
}

TEST_F(PicturesTest, EachArrangementOfTheSearchPathsFindsItsOwnPicturesAgain) {
    supply("art/chip.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)");
    ASSERT_TRUE(
        files().write("table/art/chip.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20"/>)"));
    const auto table = files().writablePath() + "table/";
    const auto lobbyChip = pictures().get("art/chip.png");
    EXPECT_EQ(lobbyChip->size(), Size(10, 10));

    files().addSearchPath(table, true);
    const auto tableChip = pictures().get("art/chip.png");
    EXPECT_EQ(tableChip->size(), Size(20, 20));
    files().removeSearchPath(table);
    // The pictures themselves are compared, not their sizes: going back to earlier search paths
    // must give the very picture found under them before.
    EXPECT_EQ(pictures().get("art/chip.png"), lobbyChip);
    files().addSearchPath(table, true);
    EXPECT_EQ(pictures().get("art/chip.png"), tableChip);

    // A purge, as after an update, finds everything anew.
    files().purgeCache();
    EXPECT_NE(pictures().get("art/chip.png"), tableChip);
    files().removeSearchPath(table);
    EXPECT_NE(pictures().get("art/chip.png"), lobbyChip);
    EXPECT_EQ(pictures().get("art/chip.png")->size(), Size(10, 10));
}

TEST_F(PicturesTest, AScreenshotThatTheDiskRefusesIsNotSaved) {
    const Screenshot shot{2, 1, {colors::white, colors::black}};
    {
        // The disk counts as full only inside this block, so the second save below has room.
        const FullDisk full;
        EXPECT_FALSE(shot.savePng(files().writablePath() + "full.png"));
    }
    // A refused save must not leave a partial file behind.
    EXPECT_FALSE(std::filesystem::exists(files().writablePath() + "full.png"));
    EXPECT_TRUE(shot.savePng(files().writablePath() + "room.png"));
    EXPECT_GT(std::filesystem::file_size(files().writablePath() + "room.png"), 4U);
}

TEST_F(PicturesTest, WhatIsMissingOrFaultyIsReportedAndShowsNothing) {
    supply("bad/broken.png", "not a picture");
    // The faults in turn: a template that uses itself, a fill that is not accepted, a placeholder
    // with no value, and a file that does not exist.
    supply("bad/skin.xml", R"(<skin><template name="loop" use="loop"/>
        <picture name="colour.png" fill="red"/> <picture name="loop.png" use="loop"/>
        <picture name="hole.png" text="{rank}"/> <picture name="file.png" file="none.svg"/></skin>)");
    for (const char* name : {"bad/none.png", "bad/broken.png", "bad/colour.png", "bad/loop.png", "bad/hole.png",
                             "bad/file.png", "icon:no_such_icon", "/"}) {
        EXPECT_EQ(scene().add<Sprite>(name)->picture(), nullptr) << name;
        EXPECT_THAT(takeErrors(), testing::Contains(HasSubstr(name)));
    }
    EXPECT_FALSE(pictures().loadSheet("bad/none.plist"));
    // Exactly one error is expected here, which holds only because each round above took its own
    // errors away.
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("bad/none.plist")));
}

TEST_F(PicturesTest, TheCardSheetHoldsFiftyFourFacesAndABackThatAllDiffer) {
    const auto* sheet = "game/rummy/res/game_res/cards.plist";
    ASSERT_TRUE(pictures().loadSheet(sheet));
    std::set<std::size_t> looks;
    for (int byte = 0; byte <= 0x4F; ++byte) {
        // Not every number in the range has a face, so gaps are skipped and the count below
        // decides.
        if (const auto card = pictures().frame(fmt::format("game_res/cards/card_player_{}.png", byte))) {
            EXPECT_EQ(card->size(), Size(128, 175));
            looks.insert(card->key());
        }
    }
    // 54 faces and one back make 55. Two that looked alike would share a key, and the set would
    // come out smaller.
    EXPECT_EQ(looks.size(), 55U);
    pictures().unloadSheet(sheet);
    EXPECT_EQ(pictures().frame("game_res/cards/card_player_0.png"), nullptr);
}

TEST_F(PicturesTest, APackedSheetCutsItsFramesFromOnePicture) {
    // The frame starts at x 1 and is one pixel wide, so it holds only the red right half of the 2
    // by 1 picture.
    supply("pack.plist", "<plist><dict><key>frames</key><dict><key>right.png</key><dict><key>frame</key>"
                         "<string>{{1,0},{1,1}}</string></dict></dict></dict></plist>");
    ASSERT_TRUE((Screenshot{2, 1, {colors::white, Color::hex(0xff0000)}}.savePng(files().writablePath() + "pack.png")));
    ASSERT_TRUE(pictures().loadSheet("pack.plist"));
    scene().add<Sprite>("right.png", Size(100, 100))->setPosition(50, 50);
    EXPECT_EQ(backend().capture().at({80, 50}), Color::hex(0xff0000));
}

TEST_F(PicturesTest, ASpriteFollowsItsPictureUntilItIsGivenASize) {
    Sprite sprite(makePicture({10, 10}, BoxStyle{}));
    sprite.setPicture("icon:star");
    EXPECT_EQ(sprite.size(), Size(64, 64));
    // From here on the size is fixed, and a new picture is fitted into it instead of changing it.
    sprite.setSize({30, 30});
    sprite.setPicture("emoji:🎁");
    EXPECT_EQ(sprite.size(), Size(30, 30));
}

} // namespace
} // namespace zandrel
