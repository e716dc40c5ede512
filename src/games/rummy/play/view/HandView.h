#pragma once

#include "games/rummy/play/view/CardsNode.h"

#include <map>

namespace zandrel::rummy {

/// Shows a `Hand` as one row of groups, and lets the player tap and drag its cards. After any change every card glides
/// from where it is to where it now belongs.
class HandView : public Node {
public:
    /// `centre` is the middle of the row.
    HandView(Vec2 centre, std::function<CardByte()> magicCard) : centre_(centre), magicCard_(std::move(magicCard)) {}

    [[nodiscard]] const Hand& hand() const { return hand_; }
    [[nodiscard]] const HandVerdict& verdict() const { return verdict_; }
    /// Null for a card that is not in the hand.
    [[nodiscard]] CardSprite* spriteOf(CardId id) const;

    /// Changes the hand and shows the outcome. A new card appears in its place, or comes from `origin`.
    void edit(const std::function<void(Hand&)>& change, std::optional<CardPose> origin = {});
    /// Flies the cards in from `origin` as one group. They take no touches and no labels until the next edit.
    void deal(const CardList& cards, CardPose origin);

    /// After every change.
    Signal<> onRefresh;
    /// A card of a full hand was let go above the row, at that point of the world. Unless the listener marks it as
    /// leaving, it goes back.
    Signal<CardId, Vec2> onCardThrown;

private:
    struct Grip {
        CardId id;
        Vec2 offset; ///< From the finger to the card's centre.
        bool dragging = false;
    };

    void ctor() override;
    void FreshNodeCards(std::optional<CardPose> origin = {});
    void dropStaleSprites();
    void placeGroups();
    void placeCard(std::size_t slot, std::size_t index, std::optional<CardPose> origin);

    bool onTouchBegan(const Touch& touch);
    void onTouchMoved(const Touch& touch);
    void onTouchEnded(const Touch& touch);
    void release(Grip grip, Vec2 world);
    void onDragInOtherCards(CardId id, Vec2 point);
    /// The card that the player sees at a point, were all at rest.
    [[nodiscard]] std::optional<CardId> filterCard(Vec2 point) const;
    /// The group that a card let go there would join.
    [[nodiscard]] std::optional<std::size_t> slotAt(Vec2 point) const;

    Vec2 centre_;
    std::function<CardByte()> magicCard_;
    Hand hand_;
    HandVerdict verdict_;
    std::array<CardsNode*, groupSlots> groups_{};
    std::map<CardId, CardSprite*> sprites_;
    std::optional<Grip> grip_;
    bool dealing_ = false;
};

} // namespace zandrel::rummy
