#include "games/rummy/play/view/CardSprite.h"

#include "engine/scene/Pictures.h"
#include "games/rummy/play/view/TableSounds.h"
#include "games/rummy/rules/GameLogic.h"

namespace zandrel::rummy {
namespace {

constexpr const char* cardSheet = "game/rummy/res/game_res/cards.plist";
constexpr const char* wildMark = "game/rummy/res/game_res/magic.png";
constexpr Vec2 wildMarkPosition{27, 64};
constexpr Color wildTint{255, 243, 196};
constexpr Color selectedTint{196, 222, 255};
constexpr float flipSwell = 1.15F;
constexpr int glideTag = 1;

} // namespace

std::shared_ptr<CardSprite> CardSprite::createCard(CardByte card, CardByte magicCard) {
    auto sprite = create<CardSprite>(card);
    sprite->setMagic(GameLogic::hasWildValue(card, magicCard));
    return sprite;
}

void CardSprite::ctor() {
    if (!pictures().isSheetLoaded(cardSheet)) {
        pictures().loadSheet(cardSheet);
    }
    setName("card_" + cardName(card_));
    setSize({CARD_WIDTH, CARD_HEIGHT});
    refresh();
}

void CardSprite::showCardBack(bool show) {
    faceDown_ = show;
    refresh();
}

void CardSprite::setMagic(bool magic) {
    magic_ = magic;
    if (magic && !mark_) {
        mark_ = add<Sprite>(wildMark);
        mark_->setName("wild_mark");
        mark_->setPosition(wildMarkPosition);
    }
    refresh();
}

void CardSprite::showSelectEffect(bool selected) {
    selected_ = selected;
    refresh();
}

void CardSprite::refresh() {
    const int face = faceDown_ || !isCard(card_) ? noCard : card_;
    if (const auto frame = "game_res/cards/card_player_" + std::to_string(face) + ".png"; frame != pictureName()) {
        setPicture(frame);
    }
    const bool marked = magic_ && !faceDown_;
    if (mark_) {
        mark_->setVisible(marked);
    }
    setColor(selected_ ? selectedTint : marked ? wildTint : colors::white);
}

void CardSprite::setPose(CardPose pose) {
    stopAllActions();
    setPosition(pose.position);
    setScale(pose.scale);
    setRotation(pose.rotation);
}

void CardSprite::glideTo(CardPose target, double seconds) {
    if (hasAction(glideTag) && destination_ == target) {
        return;
    }
    stopAllActions();
    destination_ = target;
    if (pose() != target || scale().x != target.scale) {
        runAction(moveAction(target, seconds), glideTag);
    }
}

Action CardSprite::moveAction(CardPose pose, double seconds) {
    return act::spawn({act::moveTo(seconds, pose.position), act::scaleTo(seconds, pose.scale),
                       act::rotateTo(seconds, pose.rotation)})
        .eased(ease::cubicOut);
}

Action CardSprite::flipAction(float scale, double seconds, const char* sound) {
    const auto turn = [this, sound] {
        showCardBack(false);
        if (sound) {
            sounds::play(sound);
        }
    };
    return act::sequence({act::scaleTo(seconds / 2, 0, scale * flipSwell).eased(ease::sineIn), act::call(turn),
                          act::scaleTo(seconds / 2, scale).eased(ease::sineOut)});
}

} // namespace zandrel::rummy
