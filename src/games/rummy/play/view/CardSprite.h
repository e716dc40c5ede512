#pragma once

#include "engine/scene/Sprite.h"
#include "games/rummy/rules/Cards.h"

namespace zandrel::rummy {

/// Seconds that a card takes from one place on the table to another.
inline constexpr double cardMoveSeconds = 0.2;
/// The scale of the cards on the piles.
inline constexpr float pileScale = 1.1F;

/// Where a card lies, in the table's coordinates.
struct CardPose {
    Vec2 position;
    float scale = pileScale;
    float rotation = 0;

    bool operator==(const CardPose&) const = default;
};

/// One playing card, named after its face: "card_7H". A byte that is no card shows the back.
class CardSprite : public Sprite {
public:
    static constexpr float CARD_WIDTH = 128;
    static constexpr float CARD_HEIGHT = 175;

    explicit CardSprite(CardByte card) : card_(card) {}

    /// With the wild mark if the card has the wild value.
    static std::shared_ptr<CardSprite> createCard(CardByte card, CardByte magicCard = noCard);

    [[nodiscard]] CardByte getCardData() const { return card_; }
    void showCardBack(bool show);
    /// The mark sits at the lower left, below the index, and the face turns yellow.
    void setMagic(bool magic);
    [[nodiscard]] bool getMagic() const { return magic_; }
    /// A raised card is greyed; lowered again it takes its face's own tint back.
    void setCardShoot(bool raised);
    [[nodiscard]] bool getCardShoot() const { return raised_; }
    /// A card on its way out of a hand: it gets no select overlay.
    void setIsDeal(bool deal) { deal_ = deal; }
    [[nodiscard]] bool getIsDeal() const { return deal_; }
    /// The dark overlay of a card under the finger. A card gets one only if it is raised, and not on its way out, when
    /// it is first asked for; from then on the overlay follows every call.
    void showSelectEffect(bool selected);
    [[nodiscard]] bool isSelectEffectShown() const;

    [[nodiscard]] CardPose pose() const { return {position(), scale().y, rotation()}; }
    /// These two end any move.
    void setPose(CardPose pose);
    /// A card that is already on its way to that pose goes on undisturbed.
    void glideTo(CardPose pose, double seconds = cardMoveSeconds);

    static Action moveAction(CardPose pose, double seconds);
    /// Turns this card face up, ending at `scale`.
    Action flipAction(float scale, double seconds, const char* sound = nullptr);

private:
    void ctor() override;
    void refresh();

    CardByte card_;
    bool faceDown_ = false;
    bool magic_ = false;
    bool raised_ = false;
    bool lowered_ = false;
    bool deal_ = false;
    bool selected_ = false;
    CardPose destination_;
    Sprite* mark_ = nullptr;
    Sprite* overlay_ = nullptr;
};

} // namespace zandrel::rummy
