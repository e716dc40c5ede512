/*
 * Draws the closed deck, the open pile and passing cards on three layers of its own, and takes
 * their places from named slots of the table. `open_` lists the open cards bottom first while the
 * pile layer holds their sprites, so both change together. Each such change ends in
 * onOpenPileChanged(), which hides buried cards and rebuilds the discard list. An animation only
 * moves a sprite that is already counted, so a card on its way can be listed or taken.
 */
#include "games/rummy/play/view/PileView.h"

#include "engine/widgets/ScrollView.h"
#include "games/rummy/play/view/TableSounds.h"

namespace zandrel::rummy {
namespace {

constexpr int deckThickness = 4;
constexpr Vec2 deckStep{-4, -2};
/// Only so many open cards are drawn: the rest would lie hidden under them.
constexpr std::size_t visibleOpenCards = 4;
// Used in turn by pile height, so neighbours lie at different angles.
constexpr std::array<float, 5> openTilts{0, 3, -3, 1.5, -1.5};
constexpr float finishSlotMargin = 24;
constexpr float deckReachPerCard = 3;
constexpr float deckReachMost = 30;

constexpr float wildReach = -200;
constexpr float wildRest = -96;
constexpr float wildTilt = -20;
constexpr double flipSeconds = 0.5;
constexpr double showVerdictSeconds = 1;

constexpr float seatCardScale = 0.5F;
constexpr double seatFlightSeconds = 0.35;
constexpr double seatRestSeconds = 0.6;

/// A row of the discard list is 230 by 80 and holds five cards, each 45 right of the one before and over it.
constexpr std::size_t cardsPerListRow = 5;
constexpr float listCardScale = 0.4F;
constexpr float listCardStep = 45;
constexpr float listCardY = 35;

Node* addLayer(Node& parent, std::string name) {
    auto* layer = parent.add<Node>();
    layer->setName(std::move(name));
    return layer;
}

} // namespace

void PileView::ctor() {
    deck_ = addLayer(*this, "closed_cards");
    pile_ = addLayer(*this, "open_cards");
    flights_ = addLayer(*this, "flying_cards");
}

// Slot positions are used without conversion, which holds only while this node and its layers rest
// at the table's origin.
CardPose PileView::deckPose() const {
    return {table_.require("card_pool")->position()};
}

CardPose PileView::openPose() const {
    return {table_.require("open_pile")->position()};
}

CardPose PileView::finishPose() const {
    return {table_.require("spr_finish")->position()};
}

bool PileView::isOverFinishSlot(Vec2 world) const {
    return table_.require("spr_finish")->worldBox().grown(finishSlotMargin).contains(world);
}

bool PileView::isOverDeck(Vec2 world) const {
    const Node& slot = *table_.require("card_pool");
    Rect area = slot.boundingBox();
    // Five closed cards widen the slot by 15 and ten by 30, where the growth stops.
    area.width += std::min(deckReachPerCard * static_cast<float>(closedCount_), deckReachMost);
    return area.contains(table_.toLocal(world));
}

void PileView::clear() {
    // A slide still running would move the deck layer on after the reset.
    deck_->stopAllActions();
    deck_->setPosition({});
    updateCardsPool(0);
    removeMagicCard();
    clearOpenPile();
    flights_->removeAllChildren();
    table_.require("closed_deck")->setVisible(false);
    table_.require("open_deck")->setVisible(false);
}

void PileView::updateCardsPool(int count) {
    closedCount_ = std::max(count, 0);
    const int shown = std::min(closedCount_, deckThickness);
    // Going from 20 cards to 19 still shows four sprites, so nothing is rebuilt.
    if (shown == static_cast<int>(deck_->childCount())) {
        return;
    }
    deck_->removeAllChildren();
    // The deepest card goes in first, at (-12, -6) from the slot when four are shown, so that the
    // top one comes last and lies exactly on the slot.
    for (int depth = shown - 1; depth >= 0; --depth) {
        deck_->add<CardSprite>(noCard)->setPose({deckPose().position + deckStep * static_cast<float>(depth)});
    }
}

void PileView::slideDeckIn(Vec2 from, double delay) {
    // The sprites already stand at the deck's place within the layer, so the layer is shifted by
    // the difference and slides back to zero.
    deck_->setPosition(from - deckPose().position);
    deck_->runAction(act::sequence({act::delay(delay), act::moveTo(cardMoveSeconds, {}).eased(ease::cubicOut)}));
}

void PileView::ShowMagicCard() {
    removeMagicCard();
    auto* card = addChild(create<CardSprite>(magicCard_()), -1);
    card->setName("MagicCard");
    // The card that was cut names the wild cards, whatever it is, a printed joker too.
    card->setMagic(true);
    card->showCardBack(true);
    card->setPose(deckPose());

    const auto beside = [this](float dx, float tilt) {
        return CardPose{deckPose().position + Vec2(dx, 0), pileScale, tilt};
    };
    // Slides out face down to 200 left of the deck, turns over, stays for the time of two card
    // moves, then returns to 96 left and tilts.
    card->runAction(act::sequence({
        CardSprite::moveAction(beside(wildReach, 0), cardMoveSeconds),
        card->flipAction(pileScale, flipSeconds, sounds::wildTurned),
        act::delay(2 * cardMoveSeconds),
        CardSprite::moveAction(beside(wildRest, wildTilt), cardMoveSeconds),
    }));
    table_.require("closed_deck")->setVisible(true);
}

CardList PileView::openCards() const {
    CardList cards;
    std::ranges::transform(open_, std::back_inserter(cards), &CardSprite::getCardData);
    return cards;
}

void PileView::ShowDiscardCard(CardByte card, std::optional<CardPose> origin, double delay) {
    auto& sprite = addOpenCard(card);
    // restingPose() depends on the size of the pile, so the card has to be added before.
    sprite.setPose(origin.value_or(restingPose()));
    if (delay > 0) {
        // The card already counts as open but stays unseen until the delay is over; the fade of
        // zero seconds then shows it at a stroke.
        sprite.setOpacity(0);
        sprite.runAction(act::sequence({act::after(delay, [] { sounds::play(sounds::sendCard); }), act::fadeIn(0),
                                        CardSprite::moveAction(restingPose(), seatFlightSeconds)}));
    } else {
        sprite.glideTo(restingPose(), seatFlightSeconds);
    }
}

void PileView::showFirstCard(CardByte card) {
    auto& sprite = addOpenCard(card);
    sprite.showCardBack(true);
    sprite.setPose(deckPose());
    sprite.runAction(act::sequence(
        {CardSprite::moveAction(restingPose(), cardMoveSeconds), sprite.flipAction(pileScale, flipSeconds)}));
    sounds::play(sounds::firstOpenCard);
}

void PileView::showFinishCard(CardByte card) {
    auto& sprite = addOpenCard(card);
    sprite.setPose(finishPose());
    sprite.runAction(
        act::sequence({act::delay(showVerdictSeconds), CardSprite::moveAction(restingPose(), cardMoveSeconds)}));
}

void PileView::setShowCenterCard() {
    if (!open_.empty()) {
        // The top card may still be waiting unseen or lying face down, so both are undone before
        // it glides.
        open_.back()->setOpacity(255);
        open_.back()->showCardBack(false);
        open_.back()->glideTo(finishPose());
    }
}

std::optional<CardPose> PileView::takeOpenCard() {
    if (open_.empty()) {
        return std::nullopt;
    }
    // Taken before the sprite goes; a card still in flight gives the point it has reached.
    const auto pose = open_.back()->pose();
    open_.back()->removeFromParent();
    open_.pop_back();
    onOpenPileChanged();
    return pose;
}

void PileView::clearOpenPile() {
    open_.clear();
    pile_->removeAllChildren();
    onOpenPileChanged();
}

void PileView::sendToSeat(CardByte card, CardPose from, Vec2 seat) {
    auto* sprite = flights_->addChild(CardSprite::createCard(card, magicCard_()));
    sprite->setPose(from);
    sprite->runAction(act::sequence({CardSprite::moveAction({seat, seatCardScale}, seatFlightSeconds),
                                     act::delay(seatRestSeconds), act::fadeOut(cardMoveSeconds), act::removeSelf()}));
}

CardSprite& PileView::addOpenCard(CardByte card) {
    open_.push_back(pile_->addChild(CardSprite::createCard(card, magicCard_())));
    table_.require("open_deck")->setVisible(true);
    onOpenPileChanged();
    return *open_.back();
}

CardPose PileView::restingPose() const {
    // The first card lies straight, the second at 3, and the sixth at 0 again. The pile must not
    // be empty, as its size less one picks the tilt.
    return {openPose().position, pileScale, openTilts[(open_.size() - 1) % openTilts.size()]};
}

void PileView::onOpenPileChanged() {
    for (std::size_t index = 0; index < open_.size(); ++index) {
        // With six open cards, indexes 0 and 1 are hidden. Adding on the left avoids subtracting
        // below zero for a pile of fewer than four.
        open_[index]->setVisible(index + visibleOpenCards >= open_.size());
    }
    UpdateDiscardList();
}

void PileView::ShowAllDiscard() {
    auto* panel = table_.require("diacardBack");
    panel->setVisible(!panel->isVisible());
    UpdateDiscardList();
}

void PileView::UpdateDiscardList() {
    auto* list = table_.require<ListView>("DiscardList");
    list->removeAllItems();
    // A hidden panel is left without rows; ShowAllDiscard() fills it after making it visible.
    if (!table_.require("diacardBack")->isVisible()) {
        return;
    }
    CardList newestFirst;
    for (auto card = open_.rbegin(); card != open_.rend(); ++card) {
        newestFirst.push_back((*card)->getCardData());
    }
    // Full rows, then what is left as the last row: an empty one when the pile fills its rows.
    for (std::size_t first = 0;; first += cardsPerListRow) {
        // Twelve cards make rows of 5, 5 and 2; an empty pile makes one row of none.
        const std::size_t count = std::min(cardsPerListRow, newestFirst.size() - first);
        createRoomCell(*list, std::span(newestFirst).subspan(first, count));
        if (count < cardsPerListRow) {
            return;
        }
    }
}

void PileView::createRoomCell(ListView& list, std::span<const CardByte> cards) {
    Node* row = list.addItem();
    for (std::size_t position = 1; position <= cards.size(); ++position) {
        if (const CardByte card = cards[position - 1]; card != noCard) {
            // Positions count from 1, which puts the five cards at 45, 90, 135, 180 and 225.
            row->add<CardSprite>(card)->setPose(
                {{listCardStep * static_cast<float>(position), listCardY}, listCardScale});
        }
    }
}

} // namespace zandrel::rummy
