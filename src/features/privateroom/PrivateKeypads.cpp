/*
 * Runs the private table keypads: two that collect six digits, a keyboard entry for a table id,
 * and a number keypad. The six-digit ones share their key binding and redrawing and act on their
 * own a second after the sixth digit, while the other two wait for a confirming key. Table ids go
 * to `onSearchRoom`, the password to `sendEnterPrivateGame` and the number to the owner's
 * `setConfigString`. The password and the keyboard's id are sent only in `onTransitionOutFinish`,
 * so closing the layer is a step of sending them.
 */
#include "features/privateroom/PrivateKeypads.h"

#include "engine/scene/Label.h"
#include "engine/widgets/TextInput.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/ResourceNames.h"
#include "foundation/Settings.h"
#include "foundation/Text.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "presentation/TypedKeypad.h"
#include "protocol/CMD_Game.h"
#include "table/privateroom/PriRoom.h"
#include "ui/LobbyHost.h"
#include "ui/popups/PrivateIdEditLayer.h"
#include "ui/popups/PrivateRecordLayer.h"
#include "ui/popups/VideoMarkListLayer.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

/// The wait between the sixth digit and what follows it.
constexpr double fullEntrySeconds = 1.0;
constexpr double toastSeconds = 2.0;

PriRoom& manager() {
    return PriRoom::getInstance();
}

// Without a net frame the search is dropped, and the caller is not told.
void searchRoom(std::uint32_t roomId) {
    if (PriFrame* frame = manager().getNetFrame()) {
        frame->onSearchRoom(roomId);
    }
}

// The position in the array is the digit the key enters, so the order matters.
constexpr std::array<const char*, 10> digitKeyNames{"btn_num_0", "btn_num_1", "btn_num_2", "btn_num_3", "btn_num_4",
                                                    "btn_num_5", "btn_num_6", "btn_num_7", "btn_num_8", "btn_num_9"};

// Each key keeps its own copy of `onDigit`, so the function passed in may be a temporary.
std::vector<ButtonBinding> digitKeys(const std::function<void(int)>& onDigit) {
    std::vector<ButtonBinding> keys;
    for (int digit = 0; digit <= 9; ++digit) {
        keys.emplace_back(digitKeyNames[static_cast<std::size_t>(digit)], [onDigit, digit] { onDigit(digit); });
    }
    return keys;
}

void bindAll(Node& root, const std::vector<ButtonBinding>& keys, ClickSound sound) {
    for (const ButtonBinding& key : keys) {
        bindButtons(root, {key}, sound);
    }
}

} // namespace

// The six cells

void SixDigitKeypad::bindKeys(Node& root, ClickSound sound, std::function<void()> onFull) {
    // Has to run before a digit arrives or `redraw` is called: it fills `cells_`, which `redraw`
    // dereferences, and `onFull_`, which `confirm` calls later. The labels count from 1, so index
    // 0 is shown by `txt_id_1`.
    onFull_ = std::move(onFull);
    for (std::size_t index = 0; index < roomIdDigits; ++index) {
        cells_[index] = root.require<Label>(fmt::format("txt_id_{}", index + 1));
    }
    bindAll(root, digitKeys([this](int digit) { onDigit(digit); }), sound);
    bindButtons(root,
                {{"btn_clear",
                  [this] {
                      entry_.clear();
                      redraw();
                  }},
                 {"btn_del",
                  [this] {
                      entry_.erase();
                      redraw();
                  }}},
                sound);
    redraw();
}

void SixDigitKeypad::redraw() {
    for (std::size_t index = 0; index < roomIdDigits; ++index) {
        cells_[index]->setText(entry_.cell(index));
    }
}

void SixDigitKeypad::onDigit(int digit) {
    entry_.push(digit);
    redraw();
    confirm();
}

// The wait indicator goes up at once, but `onFull_` runs only after the delay. With fewer than six
// digits nothing happens, which matters for the keyboard's confirm, as that can come at any time.
void SixDigitKeypad::confirm() {
    if (entry_.full()) {
        showPopWait();
        after(fullEntrySeconds, [this] { onFull_(); });
    }
}

// `panel` is captured by reference and used when the node's Enter event fires, so it has to live
// at least until then.
void SixDigitKeypad::takeTypedDigits(Node& panel) {
    // The keypad has no confirm key: Enter does what the last digit does.
    on(NodeEvent::Enter, [this, &panel] {
        typeIntoKeypad(panel, {.digit = [this](int digit) { onDigit(digit); },
                               .erase =
                                   [this] {
                                       entry_.erase();
                                       redraw();
                                   },
                               .confirm = [this] { confirm(); }});
    });
}

// The table id keypad

PrivateIdInputLayer::PrivateIdInputLayer(Node* scene, int /*level*/) : SixDigitKeypad(scene, SECOND_LEVEL) {}

void PrivateIdInputLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::PrivateIdInputLayer, *this);
    bindKeys(*root, ClickSound::On, [this] {
        // The entry is read when the delay is over, not when the sixth digit came. If it no longer
        // holds six digits by then, nothing is searched.
        if (const auto roomId = entry_.number()) {
            searchRoom(*roomId);
        }
    });
    bindButtons(*root, {{"btn_close", &PrivateIdInputLayer::close}, {"mask", &PrivateIdInputLayer::close}});
    takeTypedDigits(*root->require("sp_bg"));
    // The records are offered with the friend features, once a screen for them is registered.
    Widget* records = root->require<Widget>("btn_record");
    records->setVisible(clientConfig().isOpenFriends && modules().has(popups::PrivateRecordLayer));
    bindButton(*records, [this] { openRecords(); });
    // The friend features also let the id be typed on the keyboard.
    Widget* typing = root->require<Widget>("btn_type");
    typing->setVisible(clientConfig().isOpenFriends && modules().has(popups::PrivateIdEditLayer));
    bindButton(*typing, [this] { openIdEdit(); });
    // A room holds its players to what one of its hands can cost, as a public table holds them to its entry amount.
    root->require<Label>("txt_join_cover")
        ->setText(ExternalFun::replaceAll(tr("private_join_cover"), "%s", std::to_string(rummy::MAX_DEADWOOD)));
    open(root->require("sp_bg"));
}

// Hands over the digits typed so far, but the id entry takes them only if there are six: after
// `123` its field starts out empty. The keypad closes even when the scene is no `LobbyHost`.
void PrivateIdInputLayer::openIdEdit() {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->open(popups::PrivateIdEditLayer, entry_.text(), SECOND_LEVEL);
    }
    close();
}

void PrivateIdInputLayer::openRecords() {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        // Opens one level above this layer, unlike the id entry and the videos, which get
        // `SECOND_LEVEL`. That is also this layer's own level, whatever its constructor was given.
        lobby->open(popups::PrivateRecordLayer, PrivateRecordParam{}, getLevel() + 1);
    }
    close();
}

void PrivateIdInputLayer::openVideos() {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->open(popups::VideoMarkListLayer, SECOND_LEVEL);
    }
    close();
}

void PrivateIdInputLayer::onJoinGame() {
    if (entry_.full()) {
        showPopWait();
        after(fullEntrySeconds, [this] { close(); });
    } else {
        showToast("Please enter table ID", toastSeconds);
    }
}

// The table id entry

PrivateIdEditLayer::PrivateIdEditLayer(Node* scene, std::string roomId, int level)
    : PopupLayer(scene, level), param_(std::move(roomId)) {}

void PrivateIdEditLayer::ctor() {
    setName("PrivateIdEditLayer");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::PrivateIdEditLayer, *this);
    edit_ = root->require<TextInput>("edit");
    field_ = root->require<Widget>("editbg");
    sure_ = root->require<Widget>("btn_sure");
    shown_ = root->require<Label>("txt_edit");
    shown_->setText("");
    edit_->setPlaceholder("Please enter table ID");
    edit_->setVisible(false);
    // The field and the search button stay disabled until `onTransitionInFinish`, so no typing or
    // search begins while the layer is still opening. The mask and the close button work from the
    // start.
    field_->setEnabled(false);
    sure_->setEnabled(false);
    // Wraps an action so that a tap which puts away an open keyboard does nothing else.
    // `endsKeyboard` clears its flag when it returns true, so the next tap gets through to the
    // action.
    const auto unlessKeyboard = [this](void (PrivateIdEditLayer::*action)()) {
        return [this, action] {
            if (!endsKeyboard()) {
                (this->*action)();
            }
        };
    };
    bindButtons(*root,
                {{"mask", unlessKeyboard(&PrivateIdEditLayer::close)},
                 {"btn_close", unlessKeyboard(&PrivateIdEditLayer::close)},
                 {"btn_sure", unlessKeyboard(&PrivateIdEditLayer::search)},
                 {"editbg", unlessKeyboard(&PrivateIdEditLayer::openKeyboard)},
                 {"sp_bg", [this] { endsKeyboard(); }}},
                ClickSound::Off);
    edit_->onEvent([this](InputEvent event) {
        switch (event) {
        case InputEvent::Began:
            // Text already in the field, such as an id handed over by the keypad, counts as an
            // open keyboard at once. With an empty field the flag waits for the first change that
            // leaves some text.
            keyboardOpen_ = keyboardOpen_ || !edit_->text().empty();
            shown_->setVisible(false);
            break;
        case InputEvent::Changed: keyboardOpen_ = !edit_->text().empty(); break;
        case InputEvent::Return:
            // The return key has put the keyboard away: no later tap is needed to close it. It sends the id, as
            // the search button does.
            keyboardOpen_ = false;
            // The label takes the input's place and the field becomes tappable again. Both are
            // needed when `search` refuses the text and the layer stays open for another try.
            edit_->setVisible(false);
            shown_->setVisible(true);
            shown_->setText(edit_->text());
            field_->setEnabled(true);
            search();
            break;
        case InputEvent::Ended: break;
        }
    });
    open(root->require("sp_bg"));
}

void PrivateIdEditLayer::onTransitionInFinish() {
    field_->setEnabled(true);
    // Only the length is checked here; `search` checks the digits. The text is set before editing
    // begins, so that the Began event finds it, and the field is enabled first because
    // `openKeyboard` disables it again.
    if (param_.size() == roomIdDigits) {
        edit_->setText(param_);
        openKeyboard();
    }
    sure_->setEnabled(true);
}

bool PrivateIdEditLayer::endsKeyboard() {
    // The desktop's keyboard is no overlay that a first tap must close.
    if (settings().platform == Platform::Desktop || !keyboardOpen_) {
        return false;
    }
    keyboardOpen_ = false;
    return true;
}

void PrivateIdEditLayer::openKeyboard() {
    edit_->setVisible(true);
    edit_->beginEditing();
    // Keeps a second tap on the field from starting the editing again; the Return event enables it
    // once more.
    field_->setEnabled(false);
}

void PrivateIdEditLayer::search() {
    // Six digits only: a sign or a decimal point is no room id.
    if (const auto roomId = parseRoomId(edit_->text())) {
        // Only remembers the id; `onTransitionOutFinish` sends it when the layer has closed.
        // Leaving by the mask or the close button sets nothing, so no search follows. `12345` and
        // `-12345` are both refused and leave the layer open.
        accepted_ = roomId;
        close();
    }
}

void PrivateIdEditLayer::onTransitionOutFinish() {
    if (accepted_) {
        searchRoom(*accepted_);
    }
    finishRemoval();
}

// The room password keypad

void PrivatePasswdInputLayer::ctor() {
    auto* root = ExternalFun::loadRootCSB(yl::csbName::PrivatePasswdInputLayer, *this);
    setName("PrivatePasswdInputLayer");
    // A full entry merely closes the layer; the password is sent from `onTransitionOutFinish`.
    bindKeys(*root, ClickSound::Off, [this] { close(); });
    bindButtons(
        *root,
        {{"btn_close", &PrivatePasswdInputLayer::refuseEmpty}, {"panel_mask", &PrivatePasswdInputLayer::refuseEmpty}},
        ClickSound::Off);
    open(root->require("sp_bg"));
}

// The close button and the mask do not call `close` but leave it to the scene's back action. In a
// scene that is no `LobbyHost` only the toast appears.
void PrivatePasswdInputLayer::refuseEmpty() {
    showToast("Password is empty, please re-enter!", toastSeconds);
    // The keypad goes with the other pop-ups when the back action leaves the table.
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->onKeyBack();
    }
}

void PrivatePasswdInputLayer::onTransitionInFinish() {
    // Taking the password empties the manager's copy, even when it turns out not to be six digits,
    // so it is used for one opening at most.
    const std::string handed = std::exchange(manager().m_szPasswd, {});
    if (parseRoomId(handed)) {
        // A password handed over goes the way of a typed one: it fills the cells, waits the same
        // second, and is sent when the layer has closed.
        entry_.set(handed);
        redraw();
        showPopWait();
        after(fullEntrySeconds, [this] { close(); });
    }
}

void PrivatePasswdInputLayer::onTransitionOutFinish() {
    // Fewer than six digits give no number, so a layer closed early sends nothing. Leading zeros
    // count as digits but not in the value: `012345` is sent as 12345.
    if (const auto password = entry_.number()) {
        // Set before the request goes out, so the manager already knows which action an answer
        // belongs to.
        manager().m_nLoginAction = PriRoom::L_ACTION::ACT_INPUTPASSWD;
        if (PriFrame* frame = manager().getNetFrame()) {
            frame->sendEnterPrivateGame(*password);
        }
    }
    finishRemoval();
}

// The number keypad

PrivateScoreInputLayer::PrivateScoreInputLayer(Node* scene, ScoreInputParam param, int level)
    : PopupLayer(scene, level), param_(std::move(param)) {}

void PrivateScoreInputLayer::ctor() {
    auto* root = ExternalFun::loadRootCSB(yl::csbName::PrivateScoreInputLayer, *this);
    number_ = root->require<Label>("txt_num");
    bindAll(*root, digitKeys([this](int digit) { onDigit(digit); }), ClickSound::Off);
    bindButtons(*root,
                {{"btn_clear",
                  [this] {
                      entry_.clear();
                      show();
                  }},
                 {"btn_sure", &PrivateScoreInputLayer::confirm},
                 {"btn_close", &PrivateScoreInputLayer::close},
                 {"panel_mask", &PrivateScoreInputLayer::close}},
                ClickSound::Off);
    show();
    open(root->require("sp_bg"));
}

void PrivateScoreInputLayer::onTransitionInFinish() {
    // What was typed while it opened is dropped.
    entry_.clear();
    show();
}

void PrivateScoreInputLayer::onDigit(int digit) {
    // The keys give only 0 to 9, so a refusal here means that the value is already above
    // `largestGrowing`. From 100000 a 5 still leads to 1000005, and the next digit brings the
    // toast.
    if (!entry_.push(digit)) {
        showToast("The maximum value has been reached!", toastSeconds);
        return;
    }
    show();
}

void PrivateScoreInputLayer::show() {
    number_->setText(std::to_string(entry_.value()));
}

void PrivateScoreInputLayer::confirm() {
    // When the owner is null or no `ConfigStringTarget`, the key does nothing and the layer stays
    // open. Otherwise the value is passed on as it stands, including 0 when nothing was typed.
    auto* owner = dynamic_cast<ConfigStringTarget*>(param_.owner.get());
    if (!owner) {
        return;
    }
    owner->setConfigString(param_.tag, entry_.value());
    close();
}

} // namespace zandrel
