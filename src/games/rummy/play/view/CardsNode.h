#pragma once

#include "games/rummy/play/view/CardSprite.h"
#include "games/rummy/rules/Hand.h"
#include "games/rummy/rules/Verdict.h"

namespace zandrel {
class Widget;
}

namespace zandrel::rummy {

/// One group of the hand: the parent of its cards, and the band across them that says what they count as. The node
/// stays at the table's origin, so a card keeps its place when it changes groups.
class CardsNode : public Node {
public:
    static constexpr float CARD_SHOW_SCALE = 1.6F;
    static constexpr float CARD_X_DIS = 70;
    static constexpr float CARD_SHOOT_DIS = 50;
    static constexpr Size cardSize = Size(CardSprite::CARD_WIDTH, CardSprite::CARD_HEIGHT) * CARD_SHOW_SCALE;

    explicit CardsNode(std::function<void(Side)> onArrow) : onArrow_(std::move(onArrow)) {}

    /// The room that a group of `count` cards takes in the row.
    static float getNodeLenth(std::size_t count);

    /// `left` is the middle of the group's left edge. The band slides there; the caller moves the cards.
    void place(Vec2 left, std::size_t count);
    [[nodiscard]] CardPose poseOf(std::size_t index, bool raised) const;
    /// That of an empty group reaches over the rest of the row.
    [[nodiscard]] bool isTouchInArea(Vec2 point) const;

    /// An empty standing hides the band.
    void showVerdict(GroupVerdict verdict);
    void showArrow(Side side, bool show);
    /// While a card is held over the group.
    void setHighlighted(bool highlighted);

private:
    void ctor() override;

    std::function<void(Side)> onArrow_;
    Vec2 left_;
    std::size_t count_ = 0;
    Widget* band_ = nullptr;
    std::optional<GroupVerdict> verdict_;
};

} // namespace zandrel::rummy
