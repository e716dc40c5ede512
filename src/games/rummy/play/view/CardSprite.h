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
    void setMagic(bool magic);
    [[nodiscard]] bool getMagic() const { return magic_; }
    void showSelectEffect(bool selected);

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
    bool selected_ = false;
    CardPose destination_;
    Sprite* mark_ = nullptr;
};

} // namespace zandrel::rummy
