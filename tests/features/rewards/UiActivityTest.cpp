/*
 * Checks the activity board from its data to its behaviour on the scene. The ActivityBoard cases
 * cover the parsing of entries and the meaning of a link, while the fixture opens a real board
 * with two activities and two notices and drives it by taps and elapsed time. The board starts on
 * the notices, has to finish moving in before it can be operated, and reports its closing through
 * a listener that the fixture counts. The last case swaps the kept banners for a download from a
 * local server.
 */
#include "features/rewards/UiActivity.h"

#include "engine/io/Disk.h"
#include "engine/io/Json.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Widget.h"
#include "tests/support/EngineTest.h"
#include "tests/support/StreamingServer.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zandrel {
namespace {

TEST(ActivityBoard, OnlyActivitiesWithABannerFileGetAnEntry) {
    const auto activities = Json::parse(R"([
        {"ResourceURL": "https://cdn.example/a/week.png", "LinkURL": 4, "SortID": 2, "Title": "Cash week"},
        {"ResourceURL": "", "LinkURL": "1", "Title": "No banner"},
        {"LinkURL": "1", "Title": "No address"},
        {"ResourceURL": "https://cdn.example/a/", "Title": "No file"},
        {"ResourceURL": "https://cdn.example/a/..", "Title": "Not a file"},
        {"ResourceURL": "https://cdn.example/b/week.png", "LinkURL": "https://events.example", "Title": "Same file"}
    ])");
    ASSERT_TRUE(activities);
    const auto entries = activityEntries(*activities);
    // Two of the six remain: an address that is empty, missing, ends in a slash or ends in two
    // dots names no file.
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0].imageName, "week.png");
    // The link was the number 4 in the reply and is kept as text, the form that jumpOf() takes.
    EXPECT_EQ(entries[0].LinkURL, "4");
    EXPECT_EQ(entries[0].SortID, 2);
    EXPECT_EQ(entries[0].NoticeTitle, "Cash week");
    // Entries are not merged by file name: both addresses end in week.png and both stay.
    EXPECT_EQ(entries[1].imageName, "week.png");
    EXPECT_EQ(entries[1].LinkURL, "https://events.example");
    EXPECT_TRUE(activityEntries(Json()).empty());
}

TEST(ActivityBoard, ANumberIsAJumpAndAnyOtherTextAPage) {
    // Digits alone make a jump code, so a sign or a letter turns the text into a page. The whole
    // number counts, not its first digit: 44 is unlisted and does not open the shop like 4.
    const std::pair<std::string_view, ActivityJump> cases[] = {
        {"", ActivityJump::None},       {"1", ActivityJump::SignIn},
        {"2", ActivityJump::Share},     {"3", ActivityJump::Match},
        {"4", ActivityJump::Shop},      {"7", ActivityJump::Unlisted},
        {"44", ActivityJump::Unlisted}, {"https://events.example", ActivityJump::WebPage},
        {"4a", ActivityJump::WebPage},  {"-4", ActivityJump::WebPage},
    };
    for (const auto& [link, jump] : cases) {
        EXPECT_EQ(jumpOf(link), jump) << link;
    }
}

/// A board on the scene whose banners are all kept already, so that it shows without downloading.
class ActivityBoardTest : public EngineTest {
protected:
    // The folder has to exist before the banners are written. They are stored under the file names
    // that the addresses in open() end in, which is how the board finds them.
    ActivityBoardTest() {
        std::filesystem::create_directories(std::filesystem::path(uiActivity::cachePath("week.svg")).parent_path());
        for (const char* name : {"week.svg", "page.svg"}) {
            EXPECT_TRUE(writeFile(uiActivity::cachePath(name),
                                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="89" height="50"/>)"));
        }
    }

    // Without a delay the board keeps its own waiting time; tests that are not about the move-in
    // pass 0. The listener and the delay are set before refresh() hands over the activities and
    // then the notices.
    uiActivity& open(std::optional<double> delay = {}) {
        uiActivity& board = uiActivity::create(scene(), {.popShopLayer = [this] { ++shopOpened; }});
        board.setRemoveListener([this] { ++removed; });
        if (delay) {
            board.setdelayTime(*delay);
        }
        board.refresh(*Json::parse(R"([
            {"ResourceURL": "https://cdn.example/week.svg", "LinkURL": "4", "Title": "Cash week"},
            {"ResourceURL": "https://cdn.example/page.svg", "LinkURL": "https://events.example/", "Title": "Tables"}
        ])"),
                      *Json::parse(R"([{"NoticeTitle": "Open", "PublisherTime": "today", "MoblieContent": "Play"},
                                                   {"NoticeTitle": "Closed", "PublisherTime": "later"}])"));
        frame();
        return board;
    }

    static Node& node(std::string_view name) { return *scene().require(name); }
    // Lets 0.2 s pass so that the tap counts as a click of its own and not as part of what came
    // just before.
    void tapAfterTheDeafness(std::string_view name) {
        step(0.2);
        tap(node(name));
    }

    int shopOpened = 0;
    int removed = 0;
};

TEST_F(ActivityBoardTest, TheMaskAndTheQuitButtonWaitForTheMoveIn) {
    uiActivity& board = open();
    EXPECT_EQ(board.type(), uiActivity::ACT_TYPE::notice);
    // At 2 s the mask is still hidden. At 3 s the taps on the button and on the mask have no
    // effect, because the move-in is not over until the next half second has passed.
    step(2);
    EXPECT_FALSE(node("Image_bg").isVisible());
    step(1);
    tap(node("Button_1"));
    tap(Vec2{10, 10});
    EXPECT_TRUE(board.isActive());
    step(0.5);
    EXPECT_TRUE(board.isOperable());
    tapAfterTheDeafness("Button_1");
    EXPECT_FALSE(board.isActive());
    EXPECT_EQ(scene().find(uiActivity::nodeName), nullptr);
    // Counts the listener calls, so a board that reported its closing twice would fail here.
    EXPECT_EQ(removed, 1);
}

TEST_F(ActivityBoardTest, AJumpCodeOpensItsScreenAndClosesTheBoard) {
    uiActivity& board = open(0);
    step(1);
    // The notices are the first page, so this tap must not reach the first activity, whose link is
    // 4.
    tap(node("Image_1"));
    EXPECT_EQ(shopOpened, 0) << "the notices have no banner";
    // The page is switched as a tap elsewhere would, so the next tap here is a click of its own.
    step(0.5);
    board.onClickAct();
    frame();
    ASSERT_TRUE(node("Image_1").isVisible());
    tapAfterTheDeafness("Image_1");
    EXPECT_EQ(shopOpened, 1);
    EXPECT_FALSE(board.isActive());
}

TEST_F(ActivityBoardTest, AWebPageOpensOverTheBoardAndQuitClosesItFirst) {
    uiActivity& board = open(0);
    step(1);
    board.onClickAct();
    // Items count from 1, so 2 is the entry whose link is a web address.
    board.onClickItem(2);
    frame();
    tapAfterTheDeafness("Image_1");
    frame();
    ASSERT_NE(scene().find("webview"), nullptr);
    // The first quit takes away the web page alone; a second one, after its own wait, closes the
    // board.
    tapAfterTheDeafness("Button_1");
    EXPECT_EQ(scene().find("webview"), nullptr);
    EXPECT_TRUE(board.isActive());
    tapAfterTheDeafness("Button_1");
    EXPECT_FALSE(board.isActive());
    EXPECT_EQ(shopOpened, 0);
}

TEST_F(ActivityBoardTest, BuildingItAgainReplacesTheBoardAndKeepsTheChoice) {
    uiActivity& board = open(0);
    step(1);
    board.onClickAct();
    board.onClickItem(2);
    // The new board starts on the notices again but with item 2 still chosen, hence the title
    // "Closed". The reference from the first open() is used further below and has to stand for the
    // board now shown.
    open(0);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(scene().require<Label>("Text_Tittle")->text(), "Closed");
    // Counts the children by name, because a lookup by name would not reveal a second board.
    int boards = 0;
    for (const Node* child : scene().children()) {
        boards += static_cast<int>(child->name() == uiActivity::nodeName);
    }
    EXPECT_EQ(boards, 1);
    step(1);
    board.onClickAct();
    frame();
    tap(node("Image_1"));
    EXPECT_EQ(shopOpened, 0) << "the second activity, a web page, is still the chosen one";
    EXPECT_NE(scene().find("webview"), nullptr);
}

TEST_F(ActivityBoardTest, ABannerLargerThanAnyPictureIsNotKept) {
    // 6 << 20 is 6,291,456 bytes, sent as six pieces of 1 MiB a frame apart and announced in the
    // content length.
    constexpr std::int64_t size = 6 << 20;
    StreamingServer cdn({.piece = 1 << 20, .interval = frameSeconds, .total = size, .contentLength = size});
    uiActivity& board = uiActivity::create(scene(), {});
    // This is the one activity on offer and there are no notices, so its failure leaves the board
    // nothing to show.
    board.refresh(Json::array({Json::object({{"ResourceURL", cdn.url() + "huge.png"}, {"Title", "Huge"}})}),
                  Json::array());
    step(2);
    EXPECT_FALSE(isFile(uiActivity::cachePath("huge.png")));
    EXPECT_FALSE(board.isActive()) << "as for any banner that fails";
}

} // namespace
} // namespace zandrel
