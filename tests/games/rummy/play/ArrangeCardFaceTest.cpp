/*
 * Builds the faces of all cards of one deck and both jokers from the game's real picture files.
 * Marking a finished face wild must give the same pictures in the same order as creating it wild,
 * so the two ways cannot drift apart.
 */
#include "games/rummy/play/ArrangeCardFace.h"
#include "engine/scene/Sprite.h"
#include "games/rummy/arrange/Card.h"
#include "tests/support/EngineTest.h"

namespace zandrel::rummy::arrange {
namespace {

class ArrangeCardFace : public EngineTest {
protected:
    // The path has to be known before the first face is created.
    ArrangeCardFace() { files().addSearchPath("game/rummy/res/"); }

    static std::vector<std::string> pictureNames(const Node& face) {
        std::vector<std::string> names;
        for (Node* part : face.children()) {
            // A child that is no Sprite makes the reference cast throw, which fails the test.
            const auto& sprite = dynamic_cast<Sprite&>(*part);
            EXPECT_TRUE(sprite.picture()) << sprite.pictureName();
            names.push_back(sprite.pictureName());
        }
        return names;
    }
};

TEST_F(ArrangeCardFace, EveryCardHasItsPicturesAndCanBeMarkedWildLater) {
    for (int suit = 0; suit < SuitCount; ++suit) {
        for (int rank = Ace; rank <= King; ++rank) {
            const auto code = Card::makeCardValue(suit, rank);
            const auto face = createSprite(code, false);
            addWildTag(*face);
            EXPECT_EQ(pictureNames(*face), pictureNames(*createSprite(code, true)));
        }
    }
    EXPECT_EQ(pictureNames(*createSprite(BlackJoker, true)).size(), 1U);
    EXPECT_EQ(pictureNames(*createSprite(RedJoker, false)).size(), 1U);
}

} // namespace
} // namespace zandrel::rummy::arrange
