#pragma once

#include "engine/widgets/Widget.h"

namespace zandrel {

class Label;

/// Which characters an input takes; others are dropped as they are typed or pasted.
enum class InputMode {
    Any,
    Numeric, ///< digits
    Decimal, ///< digits and one full stop
    Phone,   ///< digits, and "+" at the start
    Email,   ///< visible ASCII
};

/// Return is followed by Ended, unless the input keeps the keyboard on return.
enum class InputEvent { Began, Changed, Ended, Return };

/// A box that takes the keyboard when tapped.
class TextInput : public Widget {
public:
    [[nodiscard]] const std::string& text() const { return text_; }
    /// Cut to the greatest length. It raises no event.
    void setText(std::string_view text);
    /// A literal text. setTextKey(input, key) sets one that follows the language.
    void setPlaceholder(std::string text);
    [[nodiscard]] std::string placeholder() const;
    /// In characters; 0 for no limit.
    void setMaxLength(std::size_t length);
    [[nodiscard]] std::size_t maxLength() const { return maxLength_; }
    void setInputMode(InputMode mode) { mode_ = mode; }
    void setMasked(bool masked);
    [[nodiscard]] bool isMasked() const { return masked_; }
    /// Wraps the text from the top of the box, in place of one line that slides.
    void setMultiline(bool multiline);
    /// For a field whose return sends a line and is ready for the next, as a chat's: return leaves it editing.
    void setKeepsKeyboardOnReturn(bool keeps) { keepsKeyboardOnReturn_ = keeps; }
    void onEvent(std::function<void(InputEvent)> callback) { onEvent_ = std::move(callback); }

    void beginEditing();
    void endEditing();
    [[nodiscard]] bool isEditing() const { return state().focused; }

    /// For their font and colour.
    [[nodiscard]] Label& textLabel() const { return *label_; }
    [[nodiscard]] Label& placeholderLabel() const { return *placeholder_; }

protected:
    void ctor() override;
    Size measure(Size limit) override;
    void arrange() override;
    [[nodiscard]] bool isControl() const override { return true; }
    void onTouchPhase(TouchPhase phase) override;

private:
    [[nodiscard]] bool accepts(char32_t code) const;
    [[nodiscard]] std::string shown(std::size_t count) const;
    [[nodiscard]] Size extentOf(std::size_t count) const;
    [[nodiscard]] std::size_t caretNearest(Vec2 world) const;
    void insert(std::string_view typed);
    void erase(std::size_t index);
    bool handleKey(Key key);
    void moveCaret(std::size_t index);
    void refresh();
    void raise(InputEvent event);

    std::u32string characters_;
    std::string text_;
    std::size_t caretIndex_ = 0;
    std::size_t maxLength_ = 0;
    InputMode mode_ = InputMode::Any;
    bool masked_ = false;
    bool multiline_ = false;
    bool keepsKeyboardOnReturn_ = false;
    std::function<void(InputEvent)> onEvent_;
    std::shared_ptr<Panel> window_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<Label> placeholder_;
    std::shared_ptr<Box> caret_;
};

} // namespace zandrel
