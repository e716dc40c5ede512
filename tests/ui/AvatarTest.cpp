/*
 * Follows a player's picture from the server through the face cache to the head on the screen, and
 * tries the pop-up that a tap on a head opens. The first fixture logs in against a test server and
 * shows heads made from a HeadInfo. The second builds on it with a head that opens the pop-up and
 * a session that notes down the props sent. Downloads and animations need frames, so the tests
 * step the engine before they look.
 */
#include "engine/scene/Pictures.h"
#include "engine/scene/Progress.h"
#include "tests/support/LoginTest.h"
#include "tests/support/StreamingServer.h"
#include "ui/avatar/FaceCache.h"
#include "ui/avatar/PopupInfoHead.h"
#include "ui/avatar/PopupInfoLayer.h"

namespace zandrel {
namespace {

using ::testing::ElementsAre;

class Avatars : public LoginTest {
protected:
    static HeadSprite* show(const HeadInfo& info) { return scene().addChild(HeadSprite::createClipHead(info, 100)); }
    // A built-in face has a file name such as Avatar5.png, so an empty name tells that a
    // downloaded picture is shown.
    static bool showsOwnPicture(const HeadSprite* head) { return head->face().pictureName().empty(); }
    HeadInfo thirdParty(std::uint32_t userId) {
        return {.dwUserID = userId, .bThirdPartyLogin = true, .szThirdPartyUrl = server.web().url() + "/faces/1"};
    }
    static void enterAnonymousRoom() {
        user().bEnterGame = true;
        user().dwServerRule = yl::SR_ALLOW_AVERT_CHEAT_MODE;
    }
};

TEST_F(Avatars, AnUploadedPictureIsAskedForDownloadedAndKept) {
    server.accounts().newcomer().state.at("face").set("customId", 7);
    logIn();
    const auto info = HeadInfo::of(user().tabAccountInfo);
    auto* head = show(info);
    // Asks for the same picture again while the first request may still be under way; the count of
    // one below shows that the two share it.
    head->updateHead(info);
    ASSERT_TRUE(stepUntil([&] { return showsOwnPicture(head); }));
    EXPECT_EQ(readFile(faceCache::root() / std::to_string(info.dwUserID) / "face.vt"), R"(["7_custom_7.vt"])");
    // This head is checked without a step in between, so the picture has to be there at once.
    EXPECT_TRUE(showsOwnPicture(show(info)));
    EXPECT_EQ(server.journal().count("action=getuserface"), 1);

    // Drops the pictures held in memory. The next head has to get its picture from the kept file,
    // and the server still sees a single download.
    Pictures::destroyInstance();
    head = show(info);
    ASSERT_TRUE(stepUntil([&] { return showsOwnPicture(head); }));
    EXPECT_EQ(server.journal().count("/faces/7"), 1);
}

TEST_F(Avatars, APictureShowsOnlyForItsOwner) {
    auto* head = show(thirdParty(1));
    // The head passes to user 2 while the picture of user 1 is still on its way. When that
    // download ends it must be kept for user 1, but not appear on this head.
    head->updateHead({.dwUserID = 2, .wFaceID = 5});
    ASSERT_TRUE(stepUntil([] { return faceCache::findDownloaded({.dwUserID = 1}) != nullptr; }));
    exchange();
    EXPECT_EQ(head->face().pictureName(), "Avatar5.png");
    EXPECT_TRUE(showsOwnPicture(show(thirdParty(1))));
    // User 3 has the same address as user 1, yet must not get the picture at once: it is kept by
    // user and not by address alone.
    EXPECT_FALSE(showsOwnPicture(show(thirdParty(3))));
}

TEST_F(Avatars, ABuiltInFaceStandsInForWhatCannotBeShown) {
    auto broken = thirdParty(1);
    broken.szThirdPartyUrl = server.web().url() + "/faces/junk";
    server.web().route("/faces/junk", [](const auto&) { return ServedReply{.body = "no picture"}; });
    // In turn: a reply that is no picture, a face number without a face of its own, a custom
    // picture of user 9, and a custom picture without a user id. Two of them carry a custom id,
    // but only one request may go out.
    const std::array heads{show(broken), show({.wFaceID = 16}), show({.dwUserID = 9, .dwCustomID = 3}),
                           show({.dwCustomID = 4})};
    step(1);
    for (const auto* head : heads) {
        EXPECT_EQ(head->face().pictureName(), "Avatar0.png");
    }
    EXPECT_EQ(server.journal().count("action=getuserface"), 1);
}

TEST_F(Avatars, AnOversizedPictureIsNeitherKeptNorRead) {
    // One byte above the bound, the smallest size that must be refused.
    constexpr auto size = faceCache::maxPictureBytes + 1;
    StreamingServer faces({.piece = 1 << 20, .interval = frameSeconds, .total = size, .contentLength = size});
    auto info = thirdParty(1);
    info.szThirdPartyUrl = faces.url();
    const auto* head = show(info);
    step(2);
    // A single connection in two seconds shows that the refused download is not tried again
    // straight away.
    EXPECT_EQ(faces.links(), 1U);
    EXPECT_EQ(head->face().pictureName(), "Avatar0.png");
    EXPECT_THAT(listFiles(faceCache::root()), testing::IsEmpty());

    // One that was kept without the bound is deleted unread.
    const auto kept = faceCache::root() / faceCache::saveName(info);
    writeFile(kept, std::string(size, 'x'));
    EXPECT_EQ(faceCache::findDownloaded(info), nullptr);
    EXPECT_FALSE(isFile(kept));
}

TEST_F(Avatars, CleaningUpStaysInsideTheFolder) {
    // The second name leads out of the user's own folder. Showing user 1 clears away the old
    // picture listed here, but must leave the file that lies one level up.
    writeFile(faceCache::root() / "1/face.vt", R"(["old.png", "../other.png"])");
    writeFile(faceCache::root() / "1/old.png", "x");
    writeFile(faceCache::root() / "other.png", "x");
    show(thirdParty(1));
    EXPECT_FALSE(isFile(faceCache::root() / "1/old.png"));
    EXPECT_TRUE(isFile(faceCache::root() / "other.png"));
}

// Is both a session, so that it can be set as the user's game frame, and a prop sender, so that
// the pop-up can send through it.
class PropLog : public Session, public PropSender {
public:
    using Session::Session;
    bool SendUseProp(std::uint32_t target, int propId, int count) override {
        sent.push_back(fmt::format("{} {} {}", target, propId, count));
        return true;
    }
    std::vector<std::string> sent;
};

class PlayerPopup : public Avatars {
protected:
    // The members below are initialised before this body runs, so game and head already exist
    // here.
    PlayerPopup() {
        user().m_tabGameFrame = game;
        head->setPosition(300, 300);
        head->setPropInfo({.isProp = true});
        // The point lies near the corner of the 1920 by 1080 screen, so a panel opened there has
        // to be kept from reaching over the edge.
        head->enableInfoPop(true, Vec2{1800, 900});
    }
    // Gives null if the tap opened nothing, which the anonymous room relies on.
    Node* open() {
        tap(*head);
        step(0.3);
        return scene().find("pop_headinfo_layer_game");
    }

    std::shared_ptr<PropLog> game = std::make_shared<PropLog>(SessionManager::getInstance());
    PopupInfoHead* head = scene().addChild(PopupInfoHead::createClipHead({.dwUserID = 42, .wFaceID = 3}, 186));
};

TEST_F(PlayerPopup, AllPropsShareOneCooldown) {
    auto* popup = open();
    tap(*popup->require("prop3"));
    tap(*popup->require("prop4"));
    step(3.9);
    EXPECT_FALSE(popup->isVisible());

    popup = open();
    // The 3.9 seconds and the 0.3 for opening again make about 4.2 of ten, which leaves some 57
    // percent. The press on prop5 is therefore refused, and six seconds more are enough for prop6.
    EXPECT_NEAR(popup->require<Progress>("prop1/cooldown")->percent(), 57, 2);
    tap(*popup->require("prop5"));
    step(6);
    tap(*popup->require("prop6"));
    EXPECT_THAT(game->sent, ElementsAre("42 3 1", "42 6 1"));
}

TEST_F(PlayerPopup, StaysOnTheScreenUntilATouchBesideIt) {
    const auto* popup = open();
    const Rect panel = popup->require("bg_kuang")->worldBox();
    EXPECT_LE(panel.right(), 1920);
    EXPECT_LE(panel.top(), 1080);
    tap(*popup->require("nick_text"));
    step(0.3);
    EXPECT_TRUE(popup->isVisible());
    tap({900, 20});
    step(0.3);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(PlayerPopup, AnAnonymousRoomHidesTheOtherPlayers) {
    enterAnonymousRoom();
    head->updateHead({.dwUserID = 42, .wFaceID = 3});
    EXPECT_EQ(head->head().face().pictureName(), "Avatar0.png");
    EXPECT_EQ(open(), nullptr);

    // With the head's id the user is looking at himself: the face shows even in an anonymous room,
    // and the pop-up opens without props.
    user().tabAccountInfo.dwUserID = 42;
    head->updateHead({.dwUserID = 42, .wFaceID = 3});
    EXPECT_EQ(head->head().face().pictureName(), "Avatar3.png");
    EXPECT_FALSE(open()->require("prop1")->isShown());
}

} // namespace
} // namespace zandrel
