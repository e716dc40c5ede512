/*
 * Feeds small XML layouts through the loader and compares the widgets that come out with boxes,
 * texts and colours worked out by hand. A test body usually goes through the fixture's load, which
 * stores it as a file, loads that file and hangs the result in the scene, where boxOf reads a
 * node's place by its name. Boxes are in world units with y counted upwards, on a stage 1920 by
 * 1080 until a test resizes the window. After a change to the widgets themselves a test calls
 * frame before it reads boxes again, so that the layout has run.
 */
#include "engine/layout/Layout.h"
#include "engine/io/Disk.h"
#include "engine/layout/Element.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Box.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/Texts.h"
#include "tests/support/EngineTest.h"

namespace zandrel {

// GoogleTest finds this through argument-dependent lookup, so it stays in zandrel itself; inside
// the unnamed namespace below it would not be found. A failed comparison then reads like "(10,
// 980) 1880 x 100".
void PrintTo(const Rect& rect, std::ostream* out) {
    *out << fmt::format("({}, {}) {} x {}", rect.x, rect.y, rect.width, rect.height);
}

namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class LayoutTest : public EngineTest {
protected:
    static Widget& load(const std::string& body) {
        supply("test/Screen.xml", "<layout>\n" + body + "</layout>");
        return *scene().addChild(loadLayout("test/Screen.csb"));
    }
    // The name is looked up from the scene, not from one layout, and the box is in world units
    // whatever the node's parents are.
    static Rect boxOf(std::string_view name) { return scene().require(name)->worldBox(); }
};

TEST_F(LayoutTest, DockedAndPercentNodesFollowTheWindow) {
    // Opposite edges given together stretch a node: 1920 - 10 - 30 = 1880 for the bar. A direction
    // without an edge or position is centred, as the height of "half" shows.
    load(R"(<panel name="bar" left="10" right="30" top="0" h="100"/>
            <panel name="corner" right="20" bottom="40" size="50"/>
            <panel name="half" w="50%" h="10"/>
            <panel name="point" x="25%" y="100" dy="5" size="20"/>)");
    EXPECT_EQ(boxOf("bar"), Rect(10, 980, 1880, 100));

    // No frame is run between the resize and the reads, so the new size has to reach the boxes at
    // once.
    stage().setWindowSize({2400, 1080});
    EXPECT_EQ(boxOf("bar"), Rect(10, 980, 2360, 100));
    // 2400 - 20 - 50 = 2330, measured from the right edge.
    EXPECT_EQ(boxOf("corner"), Rect(2330, 40, 50, 50));
    EXPECT_EQ(boxOf("half"), Rect(600, 535, 1200, 10));
    // x and y place the centre, and dy is added to it: 25% of 2400 is 600, less half of 20 gives
    // 590; 100 + 5 - 10 gives 95.
    EXPECT_EQ(boxOf("point"), Rect(590, 95, 20, 20));
}

TEST_F(LayoutTest, ARowSharesWhatIsLeftAndClosesUpOverHiddenChildren) {
    // "floating" has edges of its own, so it takes neither width nor a gap from the row.
    auto& root = load(R"(<row left="0" bottom="0" size="1000 100" pad="10" gap="20" align="top">
        <panel name="a" size="40"/><panel name="b" size="fill"/><panel name="c" w="2*" h="20" self="bottom"/>
        <panel name="floating" right="0" top="0" size="5"/></row>)");
    // The padding leaves 980 and two gaps take 40, so 900 remain after "a". "fill" counts as one
    // share and "2*" as two, which gives 300 and 600. Across the row, "a" hangs from the top (100
    // - 10 - 40 = 50), "b" fills the 80 inside the padding, and "c" goes to the bottom by its own
    // "self".
    EXPECT_EQ(boxOf("a"), Rect(10, 50, 40, 40));
    EXPECT_EQ(boxOf("b"), Rect(70, 10, 300, 80));
    EXPECT_EQ(boxOf("c"), Rect(390, 10, 600, 20));

    root.require("a")->setVisible(false);
    frame();
    // Without "a" its gap goes too: 980 - 20 = 960, of which "b" gets a third, 320, and it moves
    // to the padding's edge.
    EXPECT_EQ(boxOf("b"), Rect(10, 10, 320, 80));
}

TEST_F(LayoutTest, AGridWrapsItsCellsAndTakesTheirHeight) {
    load(R"(<grid name="grid" left="0" top="0" w="320" columns="3" gap="10">
        <panel repeat="4" name="cell{i}" w="fill" h="50"/></grid>)");
    // The grid is given no height: four cells in three columns make two rows, 50 + 10 + 50 = 110,
    // and 1080 - 110 = 970. The cells are (320 - 2 * 10) / 3 = 100 wide. {i} counts from 1, so
    // cell4 is the one that wraps to the lower row.
    EXPECT_EQ(boxOf("grid"), Rect(0, 970, 320, 110));
    EXPECT_EQ(boxOf("cell3"), Rect(220, 1030, 100, 50));
    EXPECT_EQ(boxOf("cell4"), Rect(0, 970, 100, 50));
}

TEST_F(LayoutTest, APopupGrowsWithItsTextUntilItsListMustScroll) {
    // The scroll view first grows with its text and starts to scroll only when the popup can grow
    // no further, so maxOffset stays 0 for 200 letters and rises above 0 for 2000.
    auto& root = load(R"(<popup><scroll name="scroll"><label name="text" style="paragraph" raw="Short"/></scroll>
                         <button name="ok" style="gold" raw="OK"/></popup>)");
    const float shortHeight = boxOf("panel_major").height;
    root.require<Label>("text")->setText(std::string(200, 'm'));
    frame();
    EXPECT_GT(boxOf("panel_major").height, shortHeight);
    EXPECT_EQ(root.require<ScrollView>("scroll")->maxOffset(), 0);

    root.require<Label>("text")->setText(std::string(2000, 'm'));
    frame();
    // The limit keeps the popup inside the stage's height of 1080, and the button must still lie
    // above the panel's lower edge instead of being pushed out by the text.
    EXPECT_LE(boxOf("panel_major").height, 1030);
    EXPECT_GT(boxOf("ok").y, boxOf("panel_major").y);
    EXPECT_GT(root.require<ScrollView>("scroll")->maxOffset(), 0);
}

TEST_F(LayoutTest, TheLongTextOfACrowdedRowGivesWayAndComesBack) {
    auto& root = load(R"(<row name="row" w="400"><label name="long" raw="A rather long name here"/>
                         <label name="short" raw="₹100"/></row>)");
    auto* label = root.require<Label>("long");
    // The long label is narrower than its text would like to be, yet the text fits what it was
    // given. The short label has no box imposed on it and ends exactly where the row ends.
    EXPECT_LT(label->width(), label->measure().width);
    EXPECT_FALSE(label->overflows());
    EXPECT_EQ(root.require<Label>("short")->box(), Size());
    EXPECT_NEAR(boxOf("short").right(), boxOf("row").right(), 0.1);

    // A text that fits gets its natural size back, so the earlier squeeze must leave no trace in
    // the label.
    label->setText("Al");
    frame();
    EXPECT_EQ(label->size(), label->measure());
}

TEST_F(LayoutTest, WhatCodeSetsSurvivesTheNextRun) {
    auto& root = load(R"(<panel name="moved" size="10"/><row name="sized"><panel size="10"/></row>)");
    // Both values are set by code after the load. The resize makes the layout run again, and that
    // run must not put the nodes back where the file has them.
    root.require("moved")->setPosition(7, 8);
    root.require("sized")->setSize({300, 200});
    stage().setWindowSize({1440, 1080});
    frame();
    EXPECT_EQ(root.require("moved")->position(), Vec2(7, 8));
    // A window of 1440 x 1080 gives a stage of 1920 x 1440, whose centre is (960, 720). The row
    // keeps the size set by code but is still centred: 960 - 150 = 810 and 720 - 100 = 620.
    EXPECT_EQ(boxOf("sized"), Rect(810, 620, 300, 200));
}

TEST_F(LayoutTest, ALayoutOrThemeThatAFolderComesToHideIsRead) {
    load(R"(<label name="text" text="first"/>)");
    // Files are written below the writable path, and front/ is not searched yet, so at this point
    // the two files change nothing.
    ASSERT_TRUE(files().write("front/test/Screen.xml", R"(<layout><label name="text" text="second"/></layout>)"));
    ASSERT_TRUE(files().write("front/theme/theme.xml", R"(<theme>
      <import src="theme/styles.xml"/><import src="theme/components.xml"/><color name="money" value="#123456"/>
    </theme>)"));
    // Loads afresh at each call, because a layout already built would not show which file is read
    // now.
    const auto text = [] { return loadLayout("test/Screen.csb")->require<Label>("text")->text(); };
    EXPECT_EQ(text(), "first");
    const auto money = themeColor("money");

    // The added folder goes before the others, so its files hide those of the same name. Neither
    // the layout nor the theme read earlier may be served from memory, and removing the folder has
    // to bring both back.
    files().addSearchPath(files().writablePath() + "front/", true);
    EXPECT_EQ(text(), "second");
    EXPECT_EQ(themeColor("money"), Color::hex(0x123456));
    files().removeSearchPath(files().writablePath() + "front/");
    EXPECT_EQ(text(), "first");
    EXPECT_EQ(themeColor("money"), money);
}

TEST_F(LayoutTest, ComponentsTakeParametersSlotsAndOtherAttributes) {
    // The component's own attributes are its parameters with their defaults: "none" for id and an
    // empty note. Other attributes, such as w on the first box, go to the component's outer row.
    auto& root = load(R"(<color name="c" value="#123456"/><style name="s" fill="@c" size="10"/>
        <component name="box" id="none" note="">
          <row name="box_{id}" style="s"><label name="note" if="{note}" raw="{note}"/><slot name="x"/><slot/></row>
        </component>
        <box id="1" w="500" note="a@b"><panel name="second"/><panel name="first" slot="x"/></box><box/>)");
    auto* box = root.require<Widget>("box_1");
    // The width given at the use wins over the style's 10, while the height still comes from the
    // style.
    EXPECT_EQ(box->size(), Size(500, 10));
    EXPECT_EQ(box->background().style().fill, Paint(Color::hex(0x123456)));
    // An @ inside a parameter's text is plain text and not a reference to a colour.
    EXPECT_EQ(box->require<Label>("note")->text(), "a@b");
    // Children go where their slots stand, not in the order written: the note, then "first" in
    // slot x, then "second" in the unnamed slot. The second box has an empty note, so its label is
    // left out, and its empty slots leave no nodes behind.
    EXPECT_EQ(box->children()[1]->name(), "first");
    EXPECT_EQ(root.require("box_none")->childCount(), 0);
}

TEST_F(LayoutTest, AStateRestylesWhatTheWidgetHoldsButNotOtherControls) {
    auto& root = load(R"(<row name="row"><label name="text" color="#111" selected:color="#222"/>
        <button><panel name="mark" visible="false" selected:visible="true"/></button></row>)");
    // The label follows the state of the row that holds it. "mark" belongs to the button, a
    // control with a state of its own, so it stays hidden although the row is selected.
    root.require<Widget>("row")->setSelected(true);
    EXPECT_EQ(root.require<Label>("text")->style().fill, Paint(Color::hex(0x222222)));
    EXPECT_FALSE(root.require("mark")->isVisible());
    root.require<Widget>("row")->setSelected(false);
    EXPECT_EQ(root.require<Label>("text")->style().fill, Paint(Color::hex(0x111111)));
}

TEST_F(LayoutTest, RelabellingChangesKeyedTextsAndLeavesLiteralOnes) {
    setTranslator([](std::string_view key) { return "en:" + std::string(key); });
    auto& root = load(R"(<label name="a" text="a"/><button name="b" text="b"/><input name="c" placeholder="c"/>
                         <label name="raw" raw="a"/><label name="overwritten" text="a"/><label name="holder" text="p"/>)");
    // A text set by code replaces the keyed one and drops its key, so relabelling must not bring
    // "hi:a" back over it.
    root.require<Label>("overwritten")->setText("₹5");
    // The inner label is made by code and gets its key by hand. After relabelling it reads "hi:q",
    // while the label around it keeps "en:p".
    auto* held = root.require("holder")->add<Label>();
    setTextKey(*held, "q");
    setTranslator([](std::string_view key) { return "hi:" + std::string(key); });
    relabel(root);
    EXPECT_EQ(root.require<Label>("a")->text(), "hi:a");
    EXPECT_EQ(root.require<Button>("b")->title(), "hi:b");
    EXPECT_EQ(root.require<TextInput>("c")->placeholder(), "hi:c");
    EXPECT_EQ(root.require<Label>("raw")->text(), "a");
    EXPECT_EQ(root.require<Label>("overwritten")->text(), "₹5");
    EXPECT_EQ(root.require<Label>("holder")->text(), "en:p");
    EXPECT_EQ(held->text(), "hi:q");
}

TEST_F(LayoutTest, TemplatesFeedListsTablesAndClones) {
    auto& root = load(R"(<list name="list" size="300"><row name="item" template="true" w="fill" h="50"/></list>
                         <table name="table" size="300"><row template="true" w="fill" h="86"/></table>)");
    auto* list = root.require<ListView>("list");
    // The template is not counted as an item of the list.
    EXPECT_EQ(list->itemCount(), 0);
    auto* item = list->addItem();
    frame();
    EXPECT_TRUE(item->isShown());
    // The list is centred, so its top is at 540 + 150 = 690, and an item 50 high begins at 640.
    EXPECT_EQ(item->worldBox(), Rect(810, 640, 300, 50));
    EXPECT_TRUE(cloneNode(*root.require("item"))->isVisible());

    auto* table = root.require<TableView>("table");
    table->setCells(10, [](Node&, std::size_t) {});
    // Cells count from 0, so this is the second. It ends 186 below the table's top at 690: two
    // heights of 86 and 14 more.
    EXPECT_EQ(table->cell(1)->worldBox(), Rect(810, 504, 300, 86));
}

TEST_F(LayoutTest, AMalformedLayoutSaysWhereAndWhy) {
    // Each body is paired with a piece of the message it must cause. Where two complaints are
    // possible the pair fixes which one is made: seven words for pad, the last of them not a
    // number, are reported for that word and not for their count.
    const std::pair<const char*, const char*> cases[] = {
        {"<row></column>", "mismatch"},
        {"<blob/>", "<blob> is neither"},
        {"<label txet='a'/>", "no attribute \"txet\""},
        {"<popup titel='a'/>", "no attribute \"titel\""},
        {"<row w='wide'/>", "w=\"wide\""},
        {"<row w='-5'/>", "0 or more"},
        {"<row pad='1 2 3'/>", "one, two or four"},
        {"<row pad='1 2 3 4 5'/>", "one, two or four"},
        {"<row pad='1 2 3 4 5 6 x'/>", "pad=\"1 2 3 4 5 6 x\" is not a number"},
        {"<row gap='1 2 3'/>", "one or two numbers"},
        {"<row z='1 2'/>", "one number"},
        {"<label text='a' x='1' y='2' zz='3'/>", "no attribute \"zz\""},
        {"<row fill='#12'/>", "fill=\"#12\""},
        {"<row selected:fill='blue'/>", "fill=\"blue\""},
        {"<row selected:w='1'/>", "cannot change"},
        {"<row fill='@nope'/>", "unknown colour @nope"},
        {"<row style='nope'/>", "unknown style"},
        {"<grid/>", "needs columns"},
        {"<label>Hello</label>", "loose text"},
        {"<image><label/></image>", "cannot hold"},
        {"<dot><label/></dot>", "no slot"},
        {"<component name='a'><a/></component><a/>", "contains itself"},
    };
    for (const auto& [body, problem] : cases) {
        EXPECT_THAT([&] { load(body); },
                    ThrowsMessage<LayoutError>(AllOf(HasSubstr("test/Screen.xml:2"), HasSubstr(problem))));
    }
    // The layout is kept, and its fault shows at every load.
    EXPECT_THROW(load("<button selected:fill='blue'/>"), LayoutError);
    EXPECT_THROW(loadLayout("test/Screen.csb"), LayoutError);
    EXPECT_THAT([] { loadLayout("no/Such.csb"); }, ThrowsMessage<LayoutError>(HasSubstr("no/Such.xml")));
    EXPECT_FALSE(hasLayout("no/Such.csb"));
    // Tells only that there is a file to read: the last one stored is faulty and still counts.
    EXPECT_TRUE(hasLayout("test/Screen.csb"));
}

TEST_F(LayoutTest, ADamagedInstalledLayoutIsSetAsideForTheOneItHid) {
    const auto& writable = files().writablePath();
    // front/ is searched first and back/ last, so a file in front/ hides the one of the same name
    // in back/.
    files().addSearchPath(writable + "front/", true);
    files().addSearchPath(writable + "back/");
    ASSERT_TRUE(files().write("back/test/Hidden.xml", R"(<layout><label name="text" raw="hidden"/></layout>)"));
    std::vector<Path> setAside;
    const auto heard = files().onSetAside.connect([&](const Path& file) { setAside.push_back(file); });
    // Cut short, of another kind, and well formed but not a layout: each damage keeps its own copy.
    const std::vector<std::string> damages{"<layout><label", "<theme/>", "<layout><blob/></layout>"};
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage);
        ASSERT_TRUE(files().write("front/test/Hidden.xml", damage));
        // Without this the file read in the previous round could be served again, and the new
        // damage would never be met.
        files().purgeCache();
        EXPECT_EQ(loadLayout("test/Hidden.csb")->require<Label>("text")->text(), "hidden");
    }
    // Each round reports once, with the path that the file had before it was set aside.
    EXPECT_EQ(setAside, std::vector<Path>(damages.size(), Path(writable + "front/test/Hidden.xml")));
    EXPECT_EQ(readFile(writable + "front/test/Hidden.xml.damaged"), damages[0]);
    EXPECT_EQ(readFile(writable + "front/test/Hidden.xml.damaged.2"), damages[1]);
    EXPECT_EQ(readFile(writable + "front/test/Hidden.xml.damaged.3"), damages[2]);
    // One that hides nothing stays where it is, and its fault shows.
    removeFile(writable + "back/test/Hidden.xml");
    ASSERT_TRUE(files().write("front/test/Hidden.xml", damages[0]));
    files().purgeCache();
    EXPECT_THAT([] { loadLayout("test/Hidden.csb"); }, ThrowsMessage<LayoutError>(HasSubstr("test/Hidden.xml:1")));
    EXPECT_TRUE(isFile(writable + "front/test/Hidden.xml"));
}

TEST(LayoutWords, AnyRunOfBlanksSeparatesAndNoneIsAWord) {
    using Words = std::vector<std::string>;
    // Blanks at the start or end must not yield empty words, and \r\n counts as one gap.
    const std::pair<std::string_view, Words> cases[] = {
        {"", {}},
        {" \t\r\n\v\f", {}},
        {"12", {"12"}},
        {"  1\t2\n 3  ", {"1", "2", "3"}},
        {"-0.5\r\n#fff", {"-0.5", "#fff"}},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(layout::words(text), expected) << text;
    }
}

TEST_F(LayoutTest, NumbersMaySpanLinesAndTabs) {
    // An ordinary string literal, so that \n and \t reach the file as a real line break and tab.
    auto& root = load("<panel name='box' w='100' h='50' scale='\n 2\t3 '/>\n");
    EXPECT_EQ(root.require("box")->scale(), Vec2(2, 3));
}

TEST_F(LayoutTest, ATimelinePlaysClipsOnceOrInALoop) {
    auto& root = load(R"(<panel name="dot" size="10"/>
        <timeline><track node="dot" property="dx" keys="0:0 60:120 120:0"/><clip name="out" to="60"/></timeline>)");
    const auto timeline = loadTimeline("test/Screen.csb");
    timeline->runOn(root);
    int ends = 0;
    timeline->play("out", false, [&] { ++ends; });
    step(0.5);
    // Half a second is frame 30 at 60 frames a second, halfway to 120: 960 + 60 = 1020.
    EXPECT_NEAR(boxOf("dot").center().x, 1020, 3);
    step(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(timeline->isPlaying());

    stage().setWindowSize({2400, 1080});
    // dx is added to the place the layout gives, so the pose held at the clip's end moves along
    // with the new centre: 1200 + 120.
    EXPECT_NEAR(boxOf("dot").center().x, 1320, 0.1);
    timeline->gotoFrameAndPlay(0, true);
    step(4.5);
    // The whole timeline lasts 120 frames, or 2 seconds. After two rounds 0.5 seconds remain,
    // which gives 1200 + 60.
    EXPECT_NEAR(boxOf("dot").center().x, 1260, 3);
    EXPECT_THROW(timeline->play("none", false), LayoutError);
}

// What a screen would only find when it opens: every layout and theme that the client ships is read and built here.
TEST_F(LayoutTest, EveryShippedLayoutAndThemeLoads) {
    // The game's own folder is searched once the game is loaded.
    files().addSearchPath("game/rummy/res/");
    int layouts = 0;
    int themes = 0;
    for (const std::string root : {"base/res/", "client/res/", "game/rummy/res/"}) {
        for (const std::string& file : listFiles(files().packagedRoot() / root)) {
            // Listed names are relative to their folder, so the text is read with the folder in
            // front but loaded by the short name, as other code would ask for it. Files that are
            // not .xml are passed over.
            const auto text = file.ends_with(".xml") ? files().read(root + file) : std::nullopt;
            if (text && text->find("<layout") != std::string::npos) {
                ++layouts;
                // Removed again at once, so that the scene does not fill up with all the layouts.
                EXPECT_NO_THROW(scene().addChild(loadLayout(file))->removeFromParent()) << root << file;
            } else if (text && text->find("<theme") != std::string::npos) {
                ++themes;
                // A theme is read whole when a layout imports it, whether or not the layout uses what it defines.
                supply("test/Theme.xml", fmt::format(R"(<layout><import src="{}"/></layout>)", file));
                EXPECT_NO_THROW(loadLayout("test/Theme.csb")) << root << file;
            }
        }
    }
    // Not a folder that has gone missing from the package.
    EXPECT_GT(layouts, 150);
    EXPECT_GT(themes, 10);
}

} // namespace
} // namespace zandrel
