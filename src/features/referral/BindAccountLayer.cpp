/*
 * Lets the player type a referrer's id, checks it locally and sends it through a ModifyFrame
 * session, whose outcome is shown as a toast before the popup closes. The input and the confirm
 * button stay disabled until the opening animation has ended, when the layout's field is swapped
 * for a real edit box. The session lives as long as the popup is on stage and is shut down in
 * onExit.
 */
#include "features/referral/BindAccountLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/Texts.h"
#include "foundation/Language.h"
#include "foundation/Settings.h"
#include "foundation/Text.h"
#include "net/SessionManager.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"

#include <charconv>
#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* layoutName = "spread/BindAccountLayer.csb";
constexpr double toastSeconds = 1;

} // namespace

ReferrerCheck checkReferrerId(std::string_view typed, std::uint32_t ownGameId) {
    // "12.345" becomes "12345", and a text of dots alone counts as empty.
    const std::string text = ExternalFun::replaceAll(std::string(typed), ".", "");
    if (text.empty()) {
        return {std::nullopt, "推广员ID不能为空!"};
    }
    std::uint32_t gameId = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), gameId);
    // The whole text must be consumed: "12a" stops at the letter and is refused, as are a sign, a
    // space or a number too large for 32 bits.
    if (error != std::errc() || end != text.data() + text.size()) {
        return {std::nullopt, "请输入合法的推广员ID!"};
    }
    if (gameId == ownGameId) {
        return {std::nullopt, "不能绑定自己!"};
    }
    return {gameId, {}};
}

void BindAccountLayer::ctor() {
    modifyFrame_ = SessionManager::getInstance().createLoginSession<ModifyFrame>(
        std::bind_front(&BindAccountLayer::onModifyCallBack, this), this);
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("sp_bg");
    entry_ = panel_->require<TextInput>("edit_bg");
    entry_->setEnabled(false);
    bindButtons(*root, {{"btn_close",
                         [this] {
                             if (takeTap()) {
                                 close();
                             }
                         }},
                        {"panel_mask",
                         [this] {
                             if (takeTap()) {
                                 close();
                             }
                         }},
                        {"btn_sure", [this] {
                             if (takeTap()) {
                                 bind();
                             }
                         }}});
    root->require<Widget>("btn_sure")->setEnabled(false);
    const auto reward = processState().tabSystemConfig.BindSpreadPresent.value_or(0);
    setText(*panel_->require("txt_reward"), fmt::format("x{}", reward));
    root->layoutNow();
    scaleTransitionIn(panel_);
}

void BindAccountLayer::onTransitionInFinish() {
    // The replacement returns a new widget, so `entry_` must be reassigned before anything else
    // uses it.
    entry_ = ExternalFun::replaceEditBox(*entry_, {.maxLen = 6, .inputMode = InputMode::Numeric});
    entry_->setPlaceholder("绑定推广员后将无法解绑");
    entry_->setEnabled(true);
    entry_->onEvent([this](InputEvent event) {
        if (event == InputEvent::Began || event == InputEvent::Changed) {
            typing_ = !entry_->text().empty();
        }
    });
    require<Widget>("btn_sure")->setEnabled(true);
}

// The socket is closed only if it is active, but cleaning and unsubscribing always follow, so no
// callback is left bound to this popup.
void BindAccountLayer::onExit() {
    if (modifyFrame_->onConnectionIsActive()) {
        modifyFrame_->onCloseSocket();
    }
    modifyFrame_->onClean();
    modifyFrame_->unsubscribe();
}

bool BindAccountLayer::takeTap() {
    // On a phone the tap that closes the keyboard does not also press a button.
    if (settings().platform != Platform::Desktop && typing_) {
        // The flag is cleared as the tap is swallowed, so the next tap works even if the text is
        // unchanged.
        typing_ = false;
        return false;
    }
    return true;
}

// Ignored during a transition and after the first call, so the closing animation starts only once.
void BindAccountLayer::close() {
    if (closing_ || isInTransition()) {
        return;
    }
    closing_ = true;
    scaleTransitionOut(panel_);
}

void BindAccountLayer::bind() {
    const auto check = checkReferrerId(entry_->text(), loginState().tabAccountInfo.dwGameID);
    if (!check.gameId) {
        showToast(std::string(check.refusal), toastSeconds);
        return;
    }
    showPopWait();
    modifyFrame_->onBindSpreader(*check.gameId);
}

// A closed session carries no answer and changes nothing here. Any other outcome ends the wait and
// closes the popup, a refusal included; the server's text takes precedence over the general
// network error.
void BindAccountLayer::onModifyCallBack(const ProfileOutcome& outcome) {
    if (std::holds_alternative<SessionClosed>(outcome)) {
        return;
    }
    dismissPopWait();
    std::string text;
    if (const auto* bound = std::get_if<SpreaderBound>(&outcome)) {
        text = bound->text;
    } else if (const auto* answer = std::get_if<OperateOutcome>(&outcome)) {
        text = answer->text;
    }
    if (!text.empty()) {
        showToast(text, toastSeconds);
    } else if (std::holds_alternative<SessionFailed>(outcome)) {
        showToast(tr("network_error5"), toastSeconds);
    }
    close();
}

} // namespace zandrel
