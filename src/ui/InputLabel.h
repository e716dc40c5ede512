#pragma once

#include "engine/scene/Label.h"
#include "engine/widgets/Widget.h"

namespace zandrel {

class Keyboard;
class TextInput;

struct InputLabelParams {
    Size size{250, 50};
    std::string placeholderString{}; ///< It may be a text key.
    float fontSize = 26;
    Color fontColor = colors::white;
    Vec2 textOffset{};
    Vec2 placeholderOffset{};
    std::size_t maxLen = 9999;
    bool alignCenter = false;
};

/// A field for digits that opens the client's own keypad (Keyboard.h) in place of the system's keyboard.
class InputLabel : public Widget {
public:
    using ChangedCallback = std::function<void(InputLabel&, const std::string& text)>;

    explicit InputLabel(InputLabelParams params = {}) : params_(std::move(params)) {}

    /// Begins the input, as a tap does.
    void onClicked();

    [[nodiscard]] const std::string& getText() const { return text_->text(); }
    [[nodiscard]] const std::string& getString() const { return getText(); }
    /// Calls no callback and leaves the placeholder as it is.
    void setText(std::string text) { text_->setText(std::move(text)); }
    void setString(std::string text) { setText(std::move(text)); }

    /// It may be a text key.
    void setPlaceholder(std::string text);
    void setPlaceholderVisible(bool visible) { placeholder_->setVisible(visible); }
    void setPlaceholderFontColor(Color color);
    void setFontColor(Color color);

    void setInputBeganCallback(std::function<void()> callback) { onBegan_ = std::move(callback); }
    /// Also called as the input begins.
    void setInputChangedCallback(ChangedCallback callback) { onChanged_ = std::move(callback); }
    void setInputEndedCallback(std::function<void(InputLabel&)> callback) { onEnded_ = std::move(callback); }

protected:
    void ctor() override;
    void arrange() override;
    void onExit() override;
    void onTouchPhase(TouchPhase phase) override;
    [[nodiscard]] bool isControl() const override { return true; }

private:
    /// The keypad is made at the first tap: most screens that show a field are left without typing into it.
    void createKeyboard();
    void onTyped(const std::string& text);
    void endInput();
    void moveCursor();

    InputLabelParams params_;
    Label* text_ = nullptr;
    Label* placeholder_ = nullptr;
    Node* cursor_ = nullptr;
    Weak<Keyboard> keyboard_;
    std::function<void()> onBegan_;
    ChangedCallback onChanged_;
    std::function<void(InputLabel&)> onEnded_;
};

struct InputLabelOptions {
    std::optional<float> fontSize{};
    std::optional<float> newWidth{};
    Vec2 textOffset{};
    Vec2 placeholderOffset{};
    bool alignCenter = false;
};

namespace ExternalFun {

/// Puts an InputLabel in the place of a layout's `<input>`, with its name, look, placeholder and greatest length.
InputLabel* replaceInputLabel(TextInput& textField, const InputLabelOptions& options = {});

} // namespace ExternalFun
} // namespace zandrel
