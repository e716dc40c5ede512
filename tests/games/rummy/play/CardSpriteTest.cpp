/*
 * Checks how a card in the hand looks: its tint, the wild mark, the select overlay and the width
 * of a group of cards. The tint depends on several states at once, so the tests change one state
 * after another on the same card and compare the color after each step. Cards are added to the
 * fixture's scene, and the helper returns a reference to the one just added.
 */
#include "games/rummy/play/view/CardSprite.h"

#include "games/rummy/play/view/CardsNode.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RummyCards.h"

namespace zandrel::rummy {
namespace {

using namespace written;

std::string rgb(Color color) {
    return fmt::format("({}, {}, {})", color.r, color.g, color.b);
}

class CardLook : public EngineTest {
protected:
    CardSprite& newCard(const char* name = "5S") { return *scene().add<CardSprite>(card(name)); }
};

TEST_F(CardLook, TheWildMarkSitsBelowTheIndexAndTheFaceTurnsYellow) {
    auto& wild = newCard();
    wild.setMagic(true);
    EXPECT_EQ(wild.require("wild_mark")->position(), Vec2(25, CardSprite::CARD_HEIGHT / 2 - 23));
    EXPECT_EQ(rgb(wild.color()), "(245, 254, 7)");
    wild.showCardBack(true);
    EXPECT_FALSE(wild.require("wild_mark")->isVisible()) << "the back covers it";
    EXPECT_EQ(rgb(wild.color()), "(255, 255, 255)");
}

TEST_F(CardLook, ARaisedCardIsGreyedAndLoweredTakesItsOwnTintBack) {
    // Lowering does not bring back the plain white of a new card: a card that is not wild ends at
    // (245, 254, 255).
    for (const bool wild : {false, true}) {
        auto& card = newCard();
        card.setMagic(wild);
        card.setCardShoot(true);
        EXPECT_EQ(rgb(card.color()), "(182, 182, 182)") << wild;
        card.setCardShoot(false);
        EXPECT_EQ(rgb(card.color()), wild ? "(245, 254, 7)" : "(245, 254, 255)") << wild;
    }
}

TEST_F(CardLook, TheSelectOverlayIsMadeOnlyForARaisedCardAndThenFollowsEveryCall) {
    // Being raised matters only for creating the overlay. Once it exists, the calls show and hide
    // it on a lowered card too.
    auto& card = newCard();
    card.showSelectEffect(true);
    EXPECT_EQ(card.find("select_mask"), nullptr) << "not raised";
    EXPECT_EQ(rgb(card.color()), "(255, 255, 255)") << "nor tinted in its place";

    card.setCardShoot(true);
    card.showSelectEffect(true);
    const auto& mask = *card.require<Sprite>("select_mask");
    EXPECT_TRUE(card.isSelectEffectShown());
    EXPECT_EQ(rgb(mask.color()), "(0, 0, 0)");
    EXPECT_EQ(mask.opacity(), 100);
    EXPECT_EQ(mask.picture()->size(), Size(CardSprite::CARD_WIDTH, CardSprite::CARD_HEIGHT));
    EXPECT_EQ(mask.position(), card.size().center());

    card.setCardShoot(false);
    card.showSelectEffect(true);
    EXPECT_TRUE(card.isSelectEffectShown()) << "once made, whatever the card's state";
    card.showSelectEffect(false);
    EXPECT_FALSE(card.isSelectEffectShown());

    // Raised like the first card, but the deal flag keeps the overlay from being made.
    auto& leaving = newCard("6S");
    leaving.setCardShoot(true);
    leaving.setIsDeal(true);
    leaving.showSelectEffect(true);
    EXPECT_EQ(leaving.find("select_mask"), nullptr) << "a card on its way out";
}

TEST(HandGroup, IsAsWideAsItsCardsAtTheHandsScaleAndStep) {
    // The first card takes 214.8 and each further one adds 70: 214.8 + 13 * 70 = 1124.8. An empty
    // group has no width.
    for (const auto& [count, width] : {std::pair<std::size_t, float>{0, 0}, {1, 214.8F}, {3, 354.8F}, {14, 1124.8F}}) {
        EXPECT_NEAR(CardsNode::getNodeLenth(count), width, 0.01) << count;
    }
}

} // namespace
} // namespace zandrel::rummy
