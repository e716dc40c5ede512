/*
 * Draws one card and its states: face or back, wild, raised, selected. The setters only store a
 * flag, add a child sprite when it is first needed, and leave picture, tint and child visibility
 * to `refresh`, so the look follows from the flags and not from the order of calls. Movement is
 * separate: a pose is either set at once or approached by an action, and both ways stop the
 * actions running before.
 */
#include "games/rummy/play/view/CardSprite.h"

#include "engine/scene/Pictures.h"
#include "engine/scene/Skins.h"
#include "games/rummy/play/view/TableSounds.h"
#include "games/rummy/rules/GameLogic.h"

namespace zandrel::rummy {
namespace {

constexpr const char* cardSheet = "game/rummy/res/game_res/cards.plist";
constexpr const char* wildMark = "game/rummy/res/game_res/magic.png";
/// The sheet of card shapes that the select overlay is cut from: the shape in column 2 and row 4, counted from 0.
constexpr const char* shapeSheet = "game/cards.png";
/// Below the index on the left: its centre lies this far below the card's middle.
constexpr float wildMarkDrop = 23;
constexpr float wildMarkX = 25;
constexpr Color wildTint{245, 254, 7};
constexpr Color raisedTint{182, 182, 182};
constexpr Color loweredTint{245, 254, 255};
constexpr int overlayOpacity = 100;
constexpr float flipSwell = 1.15F;
constexpr int glideTag = 1;

} // namespace

std::shared_ptr<CardSprite> CardSprite::createCard(CardByte card, CardByte magicCard) {
    auto sprite = create<CardSprite>(card);
    sprite->setMagic(GameLogic::hasWildValue(card, magicCard));
    return sprite;
}

void CardSprite::ctor() {
    // The sheet has to be loaded before `refresh` picks a frame from it by name; later cards find
    // it loaded.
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
    // The mark is made once and then only shown or hidden. At height 175 it sits at y = 87.5 - 23
    // = 64.5.
    if (magic && !mark_) {
        mark_ = add<Sprite>(wildMark);
        mark_->setName("wild_mark");
        mark_->setPosition({wildMarkX, height() / 2 - wildMarkDrop});
    }
    refresh();
}

void CardSprite::setCardShoot(bool raised) {
    // This flag never falls back to false: once the card has been raised and put down, it keeps
    // `loweredTint` instead of white, unless it is wild.
    lowered_ = lowered_ || (raised_ && !raised);
    raised_ = raised;
    refresh();
}

void CardSprite::showSelectEffect(bool selected) {
    if (!overlay_ && raised_ && !deal_) {
        if (auto sheet = findImageFile(shapeSheet)) {
            // The region starts at x = 2 * 128 = 256 and y = 4 * 175 = 700, one card in size.
            sheet->region = {2 * CARD_WIDTH, 4 * CARD_HEIGHT, CARD_WIDTH, CARD_HEIGHT};
            overlay_ = add<Sprite>(makePicture(sheet->region.size(), *sheet));
            overlay_->setName("select_mask");
            overlay_->setPosition(size().center());
            overlay_->setColor(colors::black);
            overlay_->setOpacity(overlayOpacity);
        }
    }
    // Stored even without an overlay, which then has nothing to show; the next call tries again to
    // make one.
    selected_ = selected;
    refresh();
}

bool CardSprite::isSelectEffectShown() const {
    return overlay_ && overlay_->isVisible();
}

void CardSprite::refresh() {
    const int face = faceDown_ || !isCard(card_) ? noCard : card_;
    // The picture is set only when the frame name changes, since `refresh` runs after every flag
    // change.
    if (const auto frame = "game_res/cards/card_player_" + std::to_string(face) + ".png"; frame != pictureName()) {
        setPicture(frame);
    }
    // The back covers the face with its mark, tint and overlay.
    if (mark_) {
        mark_->setVisible(magic_ && !faceDown_);
    }
    if (overlay_) {
        overlay_->setVisible(selected_ && !faceDown_);
    }
    if (faceDown_) {
        setColor(colors::white);
    } else {
        // Raised wins over wild, and wild over lowered, so a raised wild card is grey until it is
        // put down.
        setColor(raised_ ? raisedTint : magic_ ? wildTint : lowered_ ? loweredTint : colors::white);
    }
}

void CardSprite::setPose(CardPose pose) {
    stopAllActions();
    setPosition(pose.position);
    setScale(pose.scale);
    setRotation(pose.rotation);
}

void CardSprite::glideTo(CardPose target, double seconds) {
    // `destination_` outlives the move, so it counts only while the glide is still running.
    if (hasAction(glideTag) && destination_ == target) {
        return;
    }
    stopAllActions();
    destination_ = target;
    // `pose` reads only the vertical scale. A flip stopped halfway leaves the card too narrow,
    // which the extra check on x catches.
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
    // The width shrinks to 0 while the height swells, to 1.265 for a scale of 1.1. The face is
    // changed at zero width, where the swap cannot be seen, and then the card widens again.
    return act::sequence({act::scaleTo(seconds / 2, 0, scale * flipSwell).eased(ease::sineIn), act::call(turn),
                          act::scaleTo(seconds / 2, scale).eased(ease::sineOut)});
}

} // namespace zandrel::rummy
