/*
 * Opens the private room creation layer in a test scene, works its drop-downs and buttons by taps,
 * and checks the create request's bytes, the stored base score, which create button shows and
 * whether the balance lets a creator through. A tap on a create button makes the layer PriRoom's
 * view frame; the packet itself comes from sendCreateTable, which wants the login action set
 * first. The balance, the client settings and the PriRoom singleton are shared state that the
 * tests set for themselves.
 */
#include "games/rummy/play/privateroom/PriRoomCreateLayer.h"

#include "account/UserState.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/ClientConfig.h"
#include "protocol/CMD_Private.h"
#include "protocol/Limits.h"
#include "tests/support/EngineTest.h"

namespace zandrel::rummy {
namespace {

using testing::ElementsAre;

class PriRoomCreateLayerTest : public EngineTest {
protected:
    // Enough for a hand at the dearest point value, ₹100, which can cost ₹8000.
    PriRoomCreateLayerTest() { loginState().tabAccountInfo.lUserScore = 800000; }
    // Drops the singleton with its login action, room option and create-for-other flag, so that no
    // test starts from what the one before it set.
    ~PriRoomCreateLayerTest() override { PriRoom::destroyInstance(); }

    Weak<PriRoomCreateLayer> open(PrivateRoomParam param = {}) {
        Weak<PriRoomCreateLayer> layer = scene().add<PriRoomCreateLayer>(nullptr, param, 2);
        step(0.5);
        return layer;
    }
    // Two taps are needed because the entries lie in the list that btn_drop opens: node_Cell with
    // item_5 taps node_Cell/btn_drop and then node_Cell/list/item_5.
    void choose(std::string_view dropDown, std::string_view entry) {
        tap(*scene().require(fmt::format("{}/btn_drop", dropDown)));
        tap(*scene().require(fmt::format("{}/list/{}", dropDown, entry)));
    }
    // Two digits a byte, zero padded; without the padding a byte such as 02 would lose a digit and
    // shift what follows.
    static std::string hexOf(const OutPutStream& packet) {
        return fmt::format("{:02x}", fmt::join(packet.build(), ""));
    }
};

TEST_F(PriRoomCreateLayerTest, TheChosenTableGoesOutAsTheCreateRequest) {
    const auto layer = open();
    choose("node_drop", "item_5");
    choose("node_CountLimit", "item_5");
    choose("node_Cell", "item_5");
    tap(*scene().require("btn_createroom"));
    EXPECT_EQ(PriRoom::getInstance().getViewFrame(), layer.get());

    PriRoom::getInstance().m_nLoginAction = PriRoom::L_ACTION::ACT_CREATEROOM;
    // Numbers go out low byte first: 10000 is 0x2710 and reads 10 27, then six zero bytes. The
    // size counts the header too, 8 bytes and 146 of body making 154, so a field added to the body
    // changes it as well.
    ASSERT_TRUE(layer->sendCreateTable(yl::US_FREE));
    // Header: size 154, main 210, sub 1. Then cell score 10000, 25 rounds, time 10, 6 players, the unnamed dword,
    // password and pay modes, the rule bytes 1, 6, 6, 0 and 96 more, the mode, enter and leave scores, open mode, club.
    EXPECT_EQ(hexOf(layer->createTablePacket()), std::string("02009a00d2000100"
                                                             "1027000000000000"
                                                             "19000000"
                                                             "0a000000"
                                                             "0600"
                                                             "00000000"
                                                             "00"
                                                             "00"
                                                             "01060600" +
                                                             std::string(2 * 96, '0') +
                                                             "00"
                                                             "0000000000000000"
                                                             "0000000000000000"
                                                             "00"
                                                             "00000000"));
    EXPECT_EQ(store().getInteger(PriRoomCreateLayer::baseScoreKey), 10000);
}

TEST_F(PriRoomCreateLayerTest, NothingIsSentForAPlayerWhoIsReadyOrAnotherAction) {
    const auto layer = open({.clubID = 1234});
    PriRoom::getInstance().m_nLoginAction = PriRoom::L_ACTION::ACT_CREATEROOM;
    EXPECT_FALSE(layer->sendCreateTable(yl::US_READY));
    EXPECT_FALSE(layer->sendCreateTable(std::nullopt));
    PriRoom::getInstance().m_nLoginAction = PriRoom::L_ACTION::ACT_SEARCHROOM;
    EXPECT_FALSE(layer->sendCreateTable(yl::US_FREE));
    // A refused send leaves no base score behind, while the first test finds one after a request
    // that went out.
    EXPECT_FALSE(store().getInteger(PriRoomCreateLayer::baseScoreKey));

    PriRoom::getInstance().m_nLoginAction = PriRoom::L_ACTION::ACT_CREATEROOM;
    ASSERT_TRUE(layer->sendCreateTable(yl::US_SIT));
    // 1234 is 0x04d2, so the last four bytes read d2 04 00 00.
    EXPECT_TRUE(hexOf(layer->createTablePacket()).ends_with("d2040000")) << "the club's id closes the body";
}

TEST_F(PriRoomCreateLayerTest, TheFeeListStartsTheBaseScoresOver) {
    const auto layer = open();
    layer->onRefreshFeeList();
    EXPECT_THAT(layer->scoreList(), ElementsAre(10, 20, 30, 40, 50));
    EXPECT_FALSE(layer->choices().m_tabSelectConfig);
}

TEST_F(PriRoomCreateLayerTest, ATableForFriendsIsOfferedWhereItsCreatorMayStayOut) {
    // The first three cases each take away one condition, the feature, the option's arrival or a
    // flag of 0, and the last meets them together.
    struct Case {
        bool friendFeatures;
        std::optional<std::uint8_t> creatorJoins; ///< The room option's flag; none before it has come.
        bool offered;
    };
    for (const Case& each :
         {Case{false, 0, false}, Case{true, std::nullopt, false}, Case{true, 1, false}, Case{true, 0, true}}) {
        clientConfig().isOpenFriends = each.friendFeatures;
        PriRoom::getInstance().m_tabRoomOption =
            each.creatorJoins ? std::optional(tagPersonalRoomOption{.cbIsJoinGame = *each.creatorJoins}) : std::nullopt;
        const auto layer = open();
        layer->onRefreshFeeList();
        EXPECT_EQ(scene().require("btn_createroom_1")->isVisible(), each.offered)
            << each.friendFeatures << " " << each.creatorJoins.value_or(9);
        // Buttons are looked up by name from the scene, so the old layer has to be gone before the
        // next one opens, or its button could be the one found.
        layer->removeFromParent();
        step(0.1);
    }

    // The settings of the last case, feature on and flag 0, still hold here, so the friends'
    // button can be tapped.
    const auto layer = open();
    layer->onRefreshFeeList();
    tap(*scene().require("btn_createroom_1"));
    EXPECT_TRUE(PriRoom::getInstance().m_bCreateForOther);
    tap(*scene().require("btn_createroom"));
    EXPECT_FALSE(PriRoom::getInstance().m_bCreateForOther) << "the plain create is for the creator to play";
}

// A creator who plays must cover what a hand at the chosen point value can cost, 80 points of it; a room for friends
// seats its creator nowhere and asks nothing of the balance.
TEST_F(PriRoomCreateLayerTest, ACreatorWhoPlaysMustCoverAHandAtThePointValue) {
    // Balances are in hundredths of a rupee: item_5 at ₹100 a point needs 80 × 100 = ₹8000, or
    // 800000, and item_3 at ₹1 needs ₹80, or 8000. Exactly that sum is enough; one hundredth less
    // is not.
    struct Case {
        const char* cell;
        Money balance;
        bool created;
    };
    for (const auto& [cell, balance, created] : {Case{"item_5", 799999, false}, Case{"item_5", 800000, true},
                                                 Case{"item_3", 8000, true}, Case{"item_3", 7999, false}}) {
        SCOPED_TRACE(fmt::format("{} with {}", cell, balance));
        loginState().tabAccountInfo.lUserScore = balance;
        const auto layer = open();
        choose("node_Cell", cell);
        // The view frame is the sign that the create went through, so it is cleared first and a
        // match can come from this tap alone.
        PriRoom::getInstance().setViewFrame(nullptr);
        tap(*scene().require("btn_createroom"));
        EXPECT_EQ(PriRoom::getInstance().getViewFrame() == layer.get(), created);
        layer->removeFromParent();
        step(0.1);
    }

    loginState().tabAccountInfo.lUserScore = 0;
    clientConfig().isOpenFriends = true;
    PriRoom::getInstance().m_tabRoomOption = tagPersonalRoomOption{.cbIsJoinGame = 0};
    const auto layer = open();
    layer->onRefreshFeeList();
    choose("node_Cell", "item_5");
    PriRoom::getInstance().setViewFrame(nullptr);
    tap(*scene().require("btn_createroom_1"));
    EXPECT_EQ(PriRoom::getInstance().getViewFrame(), layer.get());
    EXPECT_TRUE(PriRoom::getInstance().m_bCreateForOther);
}

} // namespace
} // namespace zandrel::rummy
