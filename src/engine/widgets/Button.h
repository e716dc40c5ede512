#pragma once

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Widget.h"

namespace zandrel {

/// A widget that sinks while pressed and fades while disabled, with an optional icon and title in its middle.
class Button : public Widget {
public:
    /// A literal text. setTextKey(button, key) sets one that follows the language.
    void setTitle(std::string text);
    [[nodiscard]] std::string title() const;
    /// Its colour is also that of an "icon:" picture.
    void setTitleStyle(const TextStyle& style);
    [[nodiscard]] const TextStyle& titleStyle() const { return titleStyle_; }
    void setTitleColor(Paint color);
    void setIcon(std::string_view picture);
    /// How far the button shrinks while pressed; 1 for not at all.
    void setPressedScale(float scale) { pressedScale_ = scale; }

    /// These are made at first use. The face is the row that holds the icon and the title.
    Label& titleLabel();
    Sprite& icon();
    Panel& face();

    void visit(Canvas& canvas, const DrawState& parent) override;

protected:
    void ctor() override;
    [[nodiscard]] bool isControl() const override { return true; }

private:
    void tintIcon();

    TextStyle titleStyle_{.bold = true};
    Weak<Panel> face_;
    Weak<Label> title_;
    Weak<Sprite> icon_;
    float pressedScale_ = 0.95f;
};

/// A button that a click selects and deselects: a check box, a switch or a tab.
class CheckBox : public Button {
public:
    /// Hears the player's changes only, after the box has changed.
    void onChange(std::function<void(bool selected)> callback) { onChange_ = std::move(callback); }

protected:
    void onTouchPhase(TouchPhase phase) override;

private:
    std::function<void(bool)> onChange_;
};

} // namespace zandrel
