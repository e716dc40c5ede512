/*
 * Lays out one card for each look in a centred row, so that they can be compared side by side.
 * Each look is a function applied to a new card, and the card is posed afterwards according to the
 * state that the look left it in.
 */
#include "engine/layout/Layout.h"
#include "games/rummy/play/view/CardsNode.h"
#include "presentation/Layouts.h"
#include "tools/gallery/Gallery.h"

namespace zandrel::gallery {
namespace {

using rummy::CardsNode;
using rummy::CardSprite;

/// Each look that a card of the hand can take, at the hand's scale and step: at rest, raised, lowered again, wild,
/// wild and raised, raised under the finger, and face down.
void showCardLooks(Session& session) {
    installTranslator();
    auto* sheet =
        session.emptyScene().addChild(buildNode("<panel><image src='game/rummy/res/game_res/felt.png'/></panel>"));
    sheet->setAnchor(anchor::bottomLeft);
    sheet->fillScreen();

    const auto wildAce = rummy::CardByte{0x21};
    const std::vector<std::function<void(CardSprite&)>> looks{
        [](CardSprite&) {},
        [](CardSprite& card) { card.setCardShoot(true); },
        [](CardSprite& card) {
            // This card ends unraised like the first one, so anything left over from being raised
            // would show against it.
            card.setCardShoot(true);
            card.setCardShoot(false);
        },
        [](CardSprite& card) { card.setMagic(true); },
        [](CardSprite& card) {
            card.setMagic(true);
            card.setCardShoot(true);
        },
        [](CardSprite& card) {
            card.setCardShoot(true);
            card.showSelectEffect(true);
        },
        [](CardSprite& card) { card.showCardBack(true); },
    };
    const float step = CardsNode::cardSize.width + 40;
    // Half the row's span is taken off the centre. With seven looks the first card stands three
    // steps to the left of the middle and the last three steps to the right.
    Vec2 place(sheet->width() / 2 - step * static_cast<float>(looks.size() - 1) / 2, sheet->height() / 2);
    for (std::size_t look = 0; look < looks.size(); ++look) {
        // These positions refer to the two setMagic entries in the list above, so adding or moving
        // a look before them means changing the numbers here.
        const bool wild = look == 3 || look == 4;
        auto* card = sheet->addChild(CardSprite::createCard(wild ? wildAce : rummy::CardByte{0x3A}));
        looks[look](*card);
        // Read only after the look has run, since that decides whether the card is raised. The
        // offset goes into this card's pose and not into place, so the next card starts from the
        // same height.
        const bool raised = card->getCardShoot();
        card->setPose({place + Vec2(0, raised ? CardsNode::CARD_SHOOT_DIS : 0), CardsNode::CARD_SHOW_SCALE});
        place.x += step;
    }
}

} // namespace

void addRummyCards(Catalog& catalog) {
    catalog.add("rummy-cards", showCardLooks);
}

} // namespace zandrel::gallery
