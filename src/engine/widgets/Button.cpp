/*
 * Builds a button's icon and title on demand and changes its look while it is pressed or disabled.
 * Both parts sit in a centred row, the face, which is made when the first of them is needed. The
 * title style is kept in the button as well as in the label, so it can be set before the label
 * exists and can colour the icon.
 */
#include "engine/widgets/Button.h"

namespace zandrel {
namespace {

constexpr Color pressedTint{215, 215, 215};
constexpr float disabledOpacity = 0.6f;
constexpr float iconGap = 14;
constexpr float iconSize = 48;

} // namespace

void Button::ctor() {
    setAnchor(anchor::center);
    setCascadeColor(true);
    setTouchEnabled(true);
}

Panel& Button::face() {
    if (!face_) {
        face_ = add<Panel>(Flow{.kind = Flow::Kind::Row, .gap = {iconGap, 0}, .justify = Flow::Justify::Center});
        // A default Placement docks, unlike the one that Panel's constructor attaches, so the
        // layout positions the face.
        face_->attach<Placement>();
        face_->setCascadeColor(true);
    }
    return *face_;
}

Label& Button::titleLabel() {
    if (!title_) {
        title_ = face().addChild(create<Label>("", titleStyle_), 1);
        title_->attach<Placement>();
        title_->setAlign(HAlign::Center);
        title_->setOverflow(Overflow::Shrink, leastFontSize);
    }
    return *title_;
}

Sprite& Button::icon() {
    if (!icon_) {
        icon_ = face().add<Sprite>();
        icon_->attach<Placement>();
        icon_->setSize({iconSize, iconSize});
        icon_->setFit(Fit::Contain);
    }
    return *icon_;
}

void Button::setTitle(std::string text) {
    // This call also makes the label, which the next line relies on. An empty title is hidden and
    // takes no part in the row.
    titleLabel().setVisible(!text.empty());
    title_->setText(std::move(text));
}

std::string Button::title() const {
    return title_ ? title_->text() : std::string();
}

void Button::setTitleStyle(const TextStyle& style) {
    titleStyle_ = style;
    if (title_) {
        title_->setStyle(style);
    }
    tintIcon();
}

void Button::setTitleColor(Paint color) {
    // An existing label's style is preferred, because code may have changed it through
    // titleLabel().
    auto style = title_ ? title_->style() : titleStyle_;
    style.fill = color;
    setTitleStyle(style);
}

void Button::setIcon(std::string_view picture) {
    icon().setPicture(picture);
    icon_->setVisible(!picture.empty());
    tintIcon();
}

void Button::tintIcon() {
    if (icon_) {
        // Pictures named "icon:" take the first colour of the title's fill; others are drawn in
        // white, which leaves their own colours.
        icon_->setColor(icon_->pictureName().starts_with("icon:") ? titleStyle_.fill.from : colors::white);
    }
}

void Button::visit(Canvas& canvas, const DrawState& parent) {
    // Applied while drawing, so that neither hit-testing nor an action on the button's scale is disturbed.
    DrawState state = parent;
    if (isPressed()) {
        const Vec2 middle = boundingBox().center();
        // The shift keeps the middle in place: with the middle at x = 100 and a scale of 0.95 it
        // is 5, and 100 * 0.95 + 5 is 100 again.
        state.transform =
            parent.transform * Transform::of(middle * (1 - pressedScale_), {pressedScale_, pressedScale_});
        state.color = parent.color * pressedTint;
    }
    if (!isEnabled()) {
        state.opacity *= disabledOpacity;
    }
    Widget::visit(canvas, state);
}

void CheckBox::onTouchPhase(TouchPhase phase) {
    if (phase != TouchPhase::Ended) {
        return;
    }
    // The state changes first, so a callback that asks isSelected() gets the new value.
    setSelected(!isSelected());
    if (const auto callback = onChange_) {
        callback(isSelected());
    }
}

} // namespace zandrel
