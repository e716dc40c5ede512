/*
 * Lays out the player's own cards in groups and lets them be tapped, dragged between groups or
 * thrown upwards. `hand_` is the record of the cards, and the sprites are matched to it by card
 * id. A change comes in through edit(), deal() or a finished touch and ends in FreshNodeCards(),
 * which judges the hand, brings the sprites into line and tells the listeners. `grip_` holds the
 * touched card from onTouchBegan() to onTouchEnded(), and `dealing_` keeps touches off until the
 * next edit().
 */
#include "games/rummy/play/view/HandView.h"

#include "games/rummy/play/view/TableSounds.h"
#include "games/rummy/rules/GameLogic.h"

namespace zandrel::rummy {
namespace {

/// A finger that moves less than this taps.
constexpr float dragThreshold = 14;
/// Above the row's middle: a card let go higher is thrown.
constexpr float discardLine = 185;
/// A dragged card has shrunk to the size of the piles at this height.
constexpr float shrinkHeight = 280;
// Other groups and cards are ordered by their slot and index, which stay below this.
constexpr int heldZOrder = 100;

constexpr double dealStagger = 0.06;
constexpr double dealFlight = 0.32;
constexpr double dealFlip = 0.26;

} // namespace

void HandView::ctor() {
    setName("hand");
    // The group nodes are made once and stay; only cards pass between them. Each arrow handler
    // captures its slot by value, since the loop is long over when an arrow is pressed.
    for (std::size_t slot = 0; slot < groupSlots; ++slot) {
        groups_[slot] =
            add<CardsNode>([this, slot](Side side) { edit([&](Hand& hand) { hand.SwapGroup(slot, side); }); });
        groups_[slot]->setName("Card_node" + std::to_string(slot + 1));
    }
    setTouchListener({
        .began = [this](const Touch& touch) { return onTouchBegan(touch); },
        .moved = [this](const Touch& touch) { onTouchMoved(touch); },
        .ended = [this](const Touch& touch) { onTouchEnded(touch); },
        .cancelled =
            [this](const Touch&) {
                // Without release() the hand is unchanged, so the refresh just sends the card back
                // to its place.
                grip_.reset();
                FreshNodeCards();
            },
    });
}

CardSprite* HandView::spriteOf(CardId id) const {
    const auto found = sprites_.find(id);
    return found == sprites_.end() ? nullptr : found->second;
}

// Ends a deal as well: with the flag down, the refresh judges the hand and touches work again.
// `origin` is where cards new to the hand start from; without it they appear in place.
void HandView::edit(const std::function<void(Hand&)>& change, std::optional<CardPose> origin) {
    dealing_ = false;
    change(hand_);
    FreshNodeCards(origin);
}

void HandView::deal(const CardList& cards, CardPose origin) {
    // Emptying the hand first drops the old sprites, so each dealt card gets a new one. edit()
    // lowers the flag, so it is raised only after this, and the new cards are assigned directly.
    edit([](Hand& hand) { hand.assign({}); });
    dealing_ = true;
    hand_.assign({cards});
    FreshNodeCards();

    for (std::size_t index = 0; index < cards.size(); ++index) {
        auto& sprite = *spriteOf(hand_.group(0)[index].id);
        // The refresh has just set the new sprite down at its final place. That is read as the
        // target before the sprite is moved back to the origin, face down.
        const auto place = sprite.pose();
        sprite.setMagic(false);
        sprite.showCardBack(true);
        sprite.setPose(origin);
        sprite.runAction(act::sequence({act::delay(static_cast<double>(index) * dealStagger),
                                        CardSprite::moveAction(place, dealFlight),
                                        sprite.flipAction(place.scale, dealFlip, sounds::dealtCard)}));
    }
}

// The verdict comes first because placeGroups() shows it, and the signal last so that listeners
// read the new verdict and layout.
void HandView::FreshNodeCards(std::optional<CardPose> origin) {
    verdict_ = dealing_ ? HandVerdict() : judgeHand(hand_.cards(), magicCard_());
    dropStaleSprites();
    placeGroups();
    for (std::size_t slot = 0; slot < groupSlots; ++slot) {
        for (std::size_t index = 0; index < hand_.group(slot).size(); ++index) {
            placeCard(slot, index, origin);
        }
    }
    onRefresh.emit();
}

void HandView::dropStaleSprites() {
    std::erase_if(sprites_, [this](const auto& entry) {
        const bool stale = !hand_.find(entry.first);
        if (stale) {
            entry.second->removeFromParent();
        }
        return stale;
    });
    // The touch handlers look up the gripped card without testing for null, so a grip must not
    // outlive its card.
    if (grip_ && !spriteOf(grip_->id)) {
        grip_.reset();
    }
}

// Centres the row by starting half the total length left of the middle. Groups 200 and 100 long
// start at -150 and 50 from the centre.
void HandView::placeGroups() {
    auto left = centre_;
    for (std::size_t slot = 0; slot < groupSlots; ++slot) {
        left.x -= CardsNode::getNodeLenth(hand_.group(slot).size()) / 2;
    }
    for (std::size_t slot = 0; slot < groupSlots; ++slot) {
        auto& group = *groups_[slot];
        const auto count = hand_.group(slot).size();
        group.place(left, count);
        group.setZOrder(static_cast<int>(slot));
        group.setHighlighted(false);
        group.showVerdict(verdict_.groups[slot]);
        for (const auto side : {Side::Left, Side::Right}) {
            group.showArrow(side, hand_.neighbour(slot, side).has_value());
        }
        left.x += CardsNode::getNodeLenth(count);
    }
}

void HandView::placeCard(std::size_t slot, std::size_t index, std::optional<CardPose> origin) {
    const auto& card = hand_.group(slot)[index];
    auto& group = *groups_[slot];
    const auto pose = group.poseOf(index, card.raised);

    // A reference into the map: an unknown id gets a null entry here, which the new sprite then
    // fills.
    auto*& sprite = sprites_[card.id];
    if (!sprite) {
        sprite = group.addChild(create<CardSprite>(card.card));
        sprite->setPose(origin.value_or(pose));
    } else if (sprite->parent() != &group) {
        // A card that changed groups keeps its sprite, which glides over from where it was.
        group.addChild(sprite->detach());
    }
    sprite->showCardBack(false);
    sprite->setMagic(GameLogic::hasWildValue(card.card, magicCard_()));
    sprite->setIsDeal(card.leaving);
    if (sprite->getCardShoot() != card.raised) {
        sprite->setCardShoot(card.raised);
    }
    sprite->showSelectEffect(grip_ && grip_->id == card.id);

    // A card in the player's fingers, or on its way out, is moved by others and lies above the rest.
    if (card.leaving || (grip_ && grip_->dragging && grip_->id == card.id)) {
        // placeGroups() restores the group's order at each refresh, so this lasts only while the
        // card is held or leaving.
        group.setZOrder(heldZOrder);
        sprite->setZOrder(heldZOrder);
    } else {
        sprite->setZOrder(static_cast<int>(index));
        sprite->glideTo(pose);
    }
}

bool HandView::onTouchBegan(const Touch& touch) {
    const auto point = toLocal(touch.location);
    const auto id = dealing_ ? std::nullopt : filterCard(point);
    if (id) {
        // The distance from the finger to the card's centre is kept so that the card does not jump
        // under the finger when the drag begins.
        grip_ = Grip{*id, spriteOf(*id)->position() - point};
        spriteOf(*id)->showSelectEffect(true);
    }
    return id.has_value();
}

void HandView::onTouchMoved(const Touch& touch) {
    if (!grip_ || hand_.find(grip_->id)->leaving) {
        return;
    }
    if (!grip_->dragging) {
        if ((touch.location - touch.start).length() < dragThreshold) {
            return;
        }
        grip_->dragging = true;
        // Refreshes at once so that placeCard() lifts the card over the others and stops gliding
        // it to its place.
        FreshNodeCards();
    }
    const auto point = toLocal(touch.location);
    // A card centre 140 above the row's middle gives 140 / 280 = 0.5, halfway between the two
    // scales. Below the middle it keeps full size.
    const float lift = std::clamp((point.y + grip_->offset.y - centre_.y) / shrinkHeight, 0.F, 1.F);
    const float scale = mix(CardsNode::CARD_SHOW_SCALE, pileScale, lift);
    // The offset shrinks with the card, so the finger stays on the same spot of it.
    spriteOf(grip_->id)->setPose({point + grip_->offset * (scale / CardsNode::CARD_SHOW_SCALE), scale});

    const auto target = slotAt(point);
    for (std::size_t slot = 0; slot < groupSlots; ++slot) {
        groups_[slot]->setHighlighted(slot == target && slot != hand_.slotOf(grip_->id));
    }
}

void HandView::onTouchEnded(const Touch& touch) {
    // The grip is emptied before release(), so any refresh from there on treats the card as let go
    // and glides it home.
    if (const auto grip = std::exchange(grip_, std::nullopt); grip && !hand_.find(grip->id)->leaving) {
        sounds::play(sounds::cardSelect);
        release(*grip, touch.location);
        FreshNodeCards();
    }
}

// A drag that ends above the discard line throws the card if the hand holds `cardsAfterDraw`
// cards, and otherwise changes nothing. A tap, or a drag that ends on the card's own place in the
// row, raises or lowers it. Any other drag moves it.
void HandView::release(Grip grip, Vec2 world) {
    const auto point = toLocal(world);
    if (grip.dragging && point.y > centre_.y + discardLine) {
        if (hand_.GetCardCount() == cardsAfterDraw) {
            onCardThrown.emit(grip.id, world);
        }
    } else if (!grip.dragging || filterCard(point) == grip.id) {
        hand_.setRaised(grip.id, !hand_.find(grip.id)->raised);
    } else {
        onDragInOtherCards(grip.id, point);
    }
}

// The card is raised even if the finger is over no group; it then stays where it was.
void HandView::onDragInOtherCards(CardId id, Vec2 point) {
    hand_.setRaised(id, true);
    if (const auto target = slotAt(point)) {
        hand_.DragGroupCard(*hand_.slotOf(id), *target, magicCard_());
    }
}

// Cards overlap, and later ones lie on top, so the search runs to the end and the last hit wins.
// It tests the places in the row and not the sprites, so a dragged card still counts where it
// belongs.
std::optional<CardId> HandView::filterCard(Vec2 point) const {
    std::optional<CardId> top;
    for (std::size_t slot = 0; slot < groupSlots; ++slot) {
        const auto& cards = hand_.group(slot);
        for (std::size_t index = 0; index < cards.size(); ++index) {
            const auto centre = groups_[slot]->poseOf(index, cards[index].raised).position;
            const Rect face(centre - CardsNode::cardSize.center(), CardsNode::cardSize);
            if (!cards[index].leaving && face.contains(point)) {
                top = cards[index].id;
            }
        }
    }
    return top;
}

std::optional<std::size_t> HandView::slotAt(Vec2 point) const {
    // Groups with cards are tried first, so an empty slot is chosen only where no filled group is
    // touched.
    for (const bool empty : {false, true}) {
        for (std::size_t slot = 0; slot < groupSlots; ++slot) {
            if (hand_.group(slot).empty() == empty && groups_[slot]->isTouchInArea(point)) {
                return slot;
            }
        }
    }
    return std::nullopt;
}

} // namespace zandrel::rummy
