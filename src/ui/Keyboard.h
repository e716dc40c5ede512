#pragma once

#include "ui/TransitionLayer.h"

namespace zandrel {

/// The keypad of an InputLabel. OK, or a tap beside the pad, hides it and ends the input; while it shows, nothing
/// beneath it can be touched.
class Keyboard : public TransitionLayer {
public:
    using ChangedCallback = std::function<void(const std::string& text)>;

    /// Shows the pad. Until it is hidden, the computer's keyboard types into it too.
    void open();

    void setMaxLen(std::size_t length) { maxLen_ = length; }
    [[nodiscard]] std::size_t getMaxLen() const { return maxLen_; }
    /// Reports the change. The text may be longer than the keys could make it.
    void setInputText(std::string text);
    /// Reports nothing.
    void clearInputText() { text_.clear(); }

    void setOnInputChangedCallback(ChangedCallback callback) { onChanged_ = std::move(callback); }
    void setOnInputEndedCallback(std::function<void()> callback) { onEnded_ = std::move(callback); }

private:
    void ctor() override;
    void type(char digit);
    bool handleKey(Key key);
    void erase();
    void finish();

    std::string text_;
    std::size_t maxLen_ = 999;
    ChangedCallback onChanged_;
    std::function<void()> onEnded_;
};

} // namespace zandrel
