/*
 * Drives the private-room keypads through their buttons on a real scene and checks what reaches
 * the sandbox servers or the opener. The fixture logs in and attaches the PriRoom singleton to the
 * scene; the layers read a handed-over password from it and leave their login action in it. Time
 * is stepped by hand, because the keypads act after a delay. Weak pointers tell whether a layer
 * has closed itself.
 */
#include "features/privateroom/PrivateKeypads.h"

#include "table/privateroom/PriRoom.h"

#include "engine/scene/Label.h"
#include "engine/widgets/TextInput.h"
#include "tests/support/LoginTest.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A logged-in player whose private-room session runs, on a lobby-less scene.
class PrivateKeypadsTest : public LoginTest {
protected:
    void SetUp() override {
        logIn();
        PriRoom::getInstance().initFrame(scene());
    }
    // The singleton would otherwise carry its password and login action into the next test.
    void TearDown() override {
        PriRoom::destroyInstance();
        LoginTest::TearDown();
    }

    // Appends the level 1 after the layer's own parameters, then steps half a second so that the
    // opening is over; digits typed earlier can be dropped.
    template <typename Layer, typename... Param>
    Weak<Layer> open(Param... param) {
        Weak<Layer> layer = scene().add<Layer>(nullptr, param..., 1);
        step(0.5);
        return layer;
    }
    void press(std::string_view path) { tap(*scene().require(path)); }
    void typeDigits(std::string_view digits) {
        for (const char digit : digits) {
            press(fmt::format("btn_num_{}", digit));
        }
    }
    // Joins the six cell labels. Empty cells add nothing, so the result shows the digits but not
    // where a gap would be.
    static std::string cells() {
        std::string shown;
        for (int cell = 1; cell <= 6; ++cell) {
            shown += scene().require<Label>(fmt::format("txt_id_{}", cell))->text();
        }
        return shown;
    }
    /// The private-room requests that reached the login and game servers.
    std::vector<std::string> requests() {
        // The result is grouped by request name, searches before sit-downs, and does not show the
        // order in time between the two. Each line is cut to start at the request name.
        std::vector<std::string> found;
        for (const char* request : {"SUB_MB_SEARCH_SERVER_TABLE", "SUB_GR_USER_SITDOWN"}) {
            for (const std::string& line : server.journal().find(request)) {
                found.push_back(line.substr(line.find(request)));
            }
        }
        return found;
    }
};

TEST_F(PrivateKeypadsTest, TheTableIdIsSearchedASecondAfterEachKeyOnSixDigits) {
    const auto keypad = open<PrivateIdInputLayer>();
    EXPECT_EQ(keypad->getLevel(), TransitionLayer::SECOND_LEVEL);
    typeDigits("04711");
    // Two deletions turn 04711 into 047, and 199 then fills the six cells to 047199.
    press("btn_del");
    press("btn_del");
    typeDigits("199");
    EXPECT_EQ(cells(), "047199");
    // 0.9 seconds is still short of the delay; the next 0.4 pass it and leave time for the request
    // to arrive.
    step(0.9);
    EXPECT_THAT(requests(), IsEmpty());
    step(0.4);
    EXPECT_THAT(requests(), ElementsAre(HasSubstr("dwPersonalRoomID:47199")));

    // The seventh digit is dropped, but the entry is still full, so the same id is searched a
    // second time.
    typeDigits("3");
    EXPECT_EQ(cells(), "047199");
    step(1.3);
    EXPECT_THAT(requests(), ElementsAre(HasSubstr("dwPersonalRoomID:47199"), HasSubstr("dwPersonalRoomID:47199")));
    EXPECT_TRUE(keypad) << "the keypad waits for the search to lead into the room";

    press("btn_clear");
    EXPECT_EQ(cells(), "");
}

TEST_F(PrivateKeypadsTest, TheTableIdEntryTakesSixDigitsAndNothingElse) {
    for (const char* refused : {"-12345", "1.2345", "12345"}) {
        const auto entry = open<PrivateIdEditLayer>(std::string());
        press("editbg");
        scene().require<TextInput>("edit")->setText(refused);
        press("btn_sure");
        EXPECT_TRUE(entry) << refused;
        // A refused entry stays open, so it is removed by hand; otherwise the next round's lookups
        // by name could find the old layer's field.
        entry->animationRemove();
        frame();
    }
    exchange();
    EXPECT_THAT(requests(), IsEmpty());

    const auto entry = open<PrivateIdEditLayer>(std::string("012345"));
    press("btn_sure");
    EXPECT_TRUE(entry) << "the first tap only ends the keyboard";
    press("btn_sure");
    EXPECT_FALSE(entry);
    exchange();
    EXPECT_THAT(requests(), ElementsAre(HasSubstr("dwPersonalRoomID:12345")));
}

TEST_F(PrivateKeypadsTest, AHandedOverPasswordSitsDownBySelf) {
    // The keypad takes the password over when it opens and empties the session's copy, so that it
    // is used once.
    PriRoom::getInstance().m_szPasswd = "654321";
    const auto keypad = open<PrivatePasswdInputLayer>();
    EXPECT_EQ(cells(), "654321");
    EXPECT_TRUE(PriRoom::getInstance().m_szPasswd.empty());
    step(1.1);
    EXPECT_FALSE(keypad);
    EXPECT_EQ(PriRoom::getInstance().m_nLoginAction, PriRoom::L_ACTION::ACT_INPUTPASSWD);
}

TEST_F(PrivateKeypadsTest, ThePasswordKeypadRefusesToCloseEmpty) {
    // Five digits are no complete password, so nothing is taken over and the cells start empty.
    PriRoom::getInstance().m_szPasswd = "12345";
    const auto keypad = open<PrivatePasswdInputLayer>();
    EXPECT_EQ(cells(), "");
    typeDigits("12");
    // With two of the six digits typed, the close button leaves the keypad open and the login
    // action untouched.
    press("btn_close");
    EXPECT_TRUE(keypad);
    EXPECT_EQ(PriRoom::getInstance().m_nLoginAction, PriRoom::L_ACTION::ACT_NULL);
}

/// A screen that takes the score keypad's numbers, and remembers them.
class NumberTaker final : public Node, public ConfigStringTarget {
public:
    // Tag and value are kept as one string, so a single comparison covers both as well as the
    // number of calls.
    void setConfigString(int tag, std::int64_t value) override { heard.push_back(fmt::format("{} {}", tag, value)); }
    std::vector<std::string> heard;
};

TEST_F(PrivateKeypadsTest, TheScoreKeypadHandsItsNumberToItsOpenerOnlyOnConfirm) {
    Weak<NumberTaker> taker = scene().add<NumberTaker>();
    const ScoreInputParam param{.owner = Weak<Node>(taker.get()), .tag = 119};
    // Added directly, because open() would step past the opening during which the 7 has to be
    // pressed.
    Weak<PrivateScoreInputLayer> keypad = scene().add<PrivateScoreInputLayer>(nullptr, param, 2);
    // Typed while it opens: dropped when the opening ends.
    press("btn_num_7");
    step(0.5);
    EXPECT_EQ(scene().require<Label>("txt_num")->text(), "0");
    press("btn_num_4");
    press("btn_num_2");
    // Closing discards the typed 42 without a call to the opener.
    press("btn_close");
    EXPECT_FALSE(keypad);
    EXPECT_THAT(taker->heard, IsEmpty());

    keypad = open<PrivateScoreInputLayer>(param);
    // Zero is a number like any other: it can be confirmed and is handed over as "119 0".
    press("btn_num_0");
    EXPECT_EQ(scene().require<Label>("txt_num")->text(), "0");
    press("btn_sure");
    EXPECT_FALSE(keypad);
    EXPECT_THAT(taker->heard, ElementsAre("119 0"));

    // Without an opener, confirming does nothing.
    keypad = open<PrivateScoreInputLayer>(ScoreInputParam{.tag = 119});
    press("btn_num_5");
    press("btn_sure");
    EXPECT_TRUE(keypad);
}

} // namespace
} // namespace zandrel
