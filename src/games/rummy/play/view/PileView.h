#pragma once

#include "games/rummy/play/view/CardSprite.h"

#include <span>

namespace zandrel {
class ListView;
}

namespace zandrel::rummy {

/// The middle of the table: the closed deck, the wild card, the open pile and the list of its cards. What the piles
/// hold changes at once; only the cards take their time to get there.
class PileView : public Node {
public:
    /// `table` holds the slots and captions, and is this node's parent.
    PileView(Node& table, std::function<CardByte()> magicCard) : table_(table), magicCard_(std::move(magicCard)) {}

    [[nodiscard]] CardPose deckPose() const;
    [[nodiscard]] CardPose openPose() const;
    [[nodiscard]] CardPose finishPose() const;
    [[nodiscard]] bool isOverFinishSlot(Vec2 world) const;
    /// The deck's slot, and to its right a strip that grows with the closed cards.
    [[nodiscard]] bool isOverDeck(Vec2 world) const;
    void clear();

    [[nodiscard]] int closedCount() const { return closedCount_; }
    void updateCardsPool(int count);
    void outTopCard() { updateCardsPool(closedCount_ - 1); }
    /// Lays the deck at `from`, where it stays for `delay` seconds before it slides to its place.
    void slideDeckIn(Vec2 from, double delay);
    void ShowMagicCard();
    void removeMagicCard() { removeChildByName("MagicCard"); }

    /// Bottom first.
    [[nodiscard]] CardList openCards() const;
    /// Puts a card on the open pile. It comes from `origin` after `delay`, or lies there at once.
    void ShowDiscardCard(CardByte card, std::optional<CardPose> origin = {}, double delay = 0);
    /// From the deck, turning over.
    void showFirstCard(CardByte card);
    /// The card of a show: it waits on the finish slot, and goes to the pile if the server does not accept it.
    void showFinishCard(CardByte card);
    void setShowCenterCard();
    /// Removes the top card and tells where it was.
    std::optional<CardPose> takeOpenCard();
    void clearOpenPile();
    void ShowAllDiscard();

    /// Flies a card, which is none of the piles', to a seat and lets it fade.
    void sendToSeat(CardByte card, CardPose from, Vec2 seat);

private:
    void ctor() override;
    CardSprite& addOpenCard(CardByte card);
    [[nodiscard]] CardPose restingPose() const;
    void onOpenPileChanged();
    void UpdateDiscardList();
    /// One row of the discard list; a card of 0 leaves its place empty.
    static void createRoomCell(ListView& list, std::span<const CardByte> cards);

    Node& table_;
    std::function<CardByte()> magicCard_;
    Node* deck_ = nullptr;
    Node* pile_ = nullptr;
    Node* flights_ = nullptr;
    int closedCount_ = 0;
    std::vector<CardSprite*> open_;
};

} // namespace zandrel::rummy
