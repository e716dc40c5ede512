#pragma once

#include "features/privateroom/Keypads.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "ui/PopupLayer.h"
#include "ui/popups/PrivateScoreInputLayer.h"

#include <array>

namespace zandrel {

class Label;
class TextInput;
class Widget;

namespace yl::csbName {
inline constexpr const char* PrivateIdInputLayer = "private/PrivateIdInputLayer.csb";
inline constexpr const char* PrivateIdEditLayer = "private/PrivateIdEditLayer.csb";
inline constexpr const char* PrivatePasswdInputLayer = "private/PrivatePasswdInputLayer.csb";
inline constexpr const char* PrivateScoreInputLayer = "private/PrivateScoreInputLayer.csb";
} // namespace yl::csbName

/// The six cells and the ten digit keys that the room id and password keypads share.
class SixDigitKeypad : public PopupLayer {
public:
    using PopupLayer::PopupLayer;

    [[nodiscard]] const SixDigitEntry& entry() const { return entry_; }

protected:
    /// Binds the keys, clear and delete; `onFull` runs 1.0 s after each key that finds six digits.
    void bindKeys(Node& root, ClickSound sound, std::function<void()> onFull);
    void redraw();
    /// From its entry on, the computer's keyboard types into the keypad while `panel` shows.
    void takeTypedDigits(Node& panel);

    SixDigitEntry entry_;

private:
    void onDigit(int digit);
    /// What a key does once it finds six digits.
    void confirm();

    std::array<Label*, roomIdDigits> cells_{};
    std::function<void()> onFull_;
};

/// The table id keypad: 1.0 s after the sixth digit the room is searched; the keypad stays open.
class PrivateIdInputLayer final : public SixDigitKeypad {
public:
    /// Always on the second level.
    PrivateIdInputLayer(Node* scene, int level);

    /// With six digits closes after 1.0 s, else asks for the id.
    void onJoinGame();

private:
    void ctor() override;
    void onTransitionInBegin() override {}
    void onTransitionOutBegin() override {}
    void openRecords();
    void openVideos();
    /// The table id entry with the system keyboard, given the digits so far, in place of the keypad.
    void openIdEdit();
};

/// The table id entry with the system keyboard. An id that the search button accepts is searched as it closes.
class PrivateIdEditLayer final : public PopupLayer {
public:
    PrivateIdEditLayer(Node* scene, std::string roomId, int level);

private:
    void ctor() override;
    void onTransitionInBegin() override {}
    void onTransitionInFinish() override;
    void onTransitionOutBegin() override {}
    void onTransitionOutFinish() override;

    /// A tap that only ends the keyboard does nothing else.
    bool endsKeyboard();
    void openKeyboard();
    void search();

    std::string param_;
    std::optional<std::uint32_t> accepted_;
    bool keyboardOpen_ = false;
    TextInput* edit_ = nullptr;
    Widget* field_ = nullptr;
    Widget* sure_ = nullptr;
    Label* shown_ = nullptr;
};

/// The room password keypad: after six digits it closes, and the player sits down with that password.
class PrivatePasswdInputLayer final : public SixDigitKeypad {
public:
    using SixDigitKeypad::SixDigitKeypad;

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onTransitionOutFinish() override;
    void refuseEmpty();
};

// Nothing in this build opens the number keypad: the rummy room-create dialog's layout has no gold panel, so no
// control calls its openScoreInput. What would is a gold panel whose three input buttons call it.
/// The number keypad: a whole number handed back to the screen that opened it.
class PrivateScoreInputLayer final : public PopupLayer {
public:
    PrivateScoreInputLayer(Node* scene, ScoreInputParam param, int level);

    [[nodiscard]] std::int64_t value() const { return entry_.value(); }

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onDigit(int digit);
    void show();
    void confirm();

    ScoreInputParam param_;
    NumberEntry entry_;
    Label* number_ = nullptr;
};

} // namespace zandrel
