/*
 * Runs the safe-box pop-up: four panels for opening the box, moving money, transferring it and
 * resetting the password. A button handler checks the typed text, refuses with a toast or passes
 * the request to the bank session, and the outcome comes back through onBankCallBack, which
 * updates balances and picks the panel. Amounts are typed in whole rupees and sent in hundredths.
 * The saved login's password replaces the typed one once passwordArmed holds, and from then on the
 * password rows are hidden. The bank session must exist before a control can be used, and the
 * bank's information must arrive before a transfer can start.
 */
#include "features/wallet/BankInfoLayer.h"

#include "account/SavedLogin.h"
#include "account/SmsCode.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Texts.h"
#include "features/wallet/PopupSession.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"
#include "foundation/Text.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "protocol/Limits.h"
#include "ui/LobbyHost.h"
#include "ui/QueryDialog.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* layoutName = "clientcsb/BankInfoLayer.csb";
// The timer is started and stopped under this one key, so checkBtnEnabled, countDown and close
// must agree on it.
constexpr const char* countdownKey = "countdown";
constexpr double toastSeconds = 2;
constexpr double codeToastSeconds = 1.5;
constexpr std::int64_t codeCoolDown = 60;
// Serves both as the longest input of the password boxes built in makeEditBoxes and as the
// shortest password the checks accept, so in those boxes exactly six characters pass.
constexpr std::size_t passwordLength = 6;
constexpr std::size_t codeLength = 6;
constexpr float keyboardRise = 200;

/// The quick amounts, from the first button to the fifth.
constexpr std::array<Money, 5> quickAmounts{10'00, 100'00, 1000'00, 10000'00, 20000'00};

// The rows that the remembered password makes unnecessary: on the save panel, and on the transfer panel.
constexpr std::array savePasswordRows{"txt_tips_2", "sp_passwd_edit", "btn_showpasswd", "btn_editPassword",
                                      "image_show_02"};
constexpr std::array transferPasswordRows{"tips_3", "sp_passwd_edit", "sp_passwd_BG"};

// Drops spaces only; tabs and other white space stay. A field holding nothing but spaces becomes
// empty and is then caught by the callers' empty checks.
std::string withoutBlanks(std::string_view text) {
    std::string kept;
    std::ranges::copy_if(text, std::back_inserter(kept), [](char c) { return c != ' '; });
    return kept;
}

// Collects digits from anywhere in the text, so "1 000" gives "1000", and text without a digit
// gives an empty string that rupeesOf reports as nothing.
std::string digitsOf(std::string_view text) {
    std::string kept;
    std::ranges::copy_if(text, std::back_inserter(kept), [](char c) { return c >= '0' && c <= '9'; });
    return kept;
}

/// Whole rupees typed, or nothing when no digit was. Too many digits read as more than any balance.
std::optional<std::int64_t> rupeesOf(std::string_view text) {
    const auto digits = digitsOf(text);
    if (digits.empty()) {
        return std::nullopt;
    }
    // Fifteen digits stay in range even after callers multiply by hundredthsPerRupee. Longer input
    // skips std::stoll, which throws on overflow, and takes the largest value that can still be
    // multiplied without overflowing. Leading zeros count towards the fifteen.
    constexpr std::size_t longest = 15;
    return digits.size() > longest ? std::numeric_limits<std::int64_t>::max() / hundredthsPerRupee : std::stoll(digits);
}

// Texts of different length are never equal. The casts matter because std::tolower is undefined
// for a negative char other than EOF.
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

/// Refuses with a toast; true when `refused`.
bool refuse(bool refused, const char* text) {
    // Returning the condition lets callers chain checks with ||: the first refusal ends the chain,
    // so just one toast appears, and a later check may rely on the earlier ones, as when *rupees
    // is read after !rupees was ruled out.
    if (refused) {
        showToast(text, toastSeconds);
    }
    return refused;
}

} // namespace

std::string bankAmountText(Money amount) {
    // Division truncates towards zero, so the whole part carries the minus sign except when it is
    // 0, and the sign is then added by hand: -150 gives "-1.5" and -50 gives "-0.5".
    const Money whole = amount / hundredthsPerRupee;
    const Money cents = std::abs(amount % hundredthsPerRupee);
    const char* sign = amount < 0 && whole == 0 ? "-" : "";
    if (cents == 0) {
        return fmt::format("{}{}", sign, whole);
    }
    // A trailing zero is dropped while a leading one is kept: 1250 becomes "12.5" and 1205 becomes
    // "12.05".
    return cents % 10 == 0 ? fmt::format("{}{}.{}", sign, whole, cents / 10)
                           : fmt::format("{}{}.{:02}", sign, whole, cents);
}

void BankInfoLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("panel_major");
    panel_->require<Label>("txt_title")->setText("Safe Box");
    enablePanel_ = panel_->require("panel_enable");
    savePanel_ = panel_->require("panel_banksave");
    transferPanel_ = panel_->require("panel_banktransfer");
    resetPanel_ = panel_->require("panel_bankeditpassword");
    codeButton_ = resetPanel_->require<Button>("btn_getcode");
    amount_ = savePanel_->require<TextInput>("sp_number_edit");
    takePassword_ = savePanel_->require<TextInput>("sp_passwd_edit");
    transferFields_ = {
        transferPanel_->require<TextInput>("sp_id_edit"), transferPanel_->require<TextInput>("sp_number_edit"),
        transferPanel_->require<TextInput>("sp_passwd_edit"), transferPanel_->require<TextInput>("sp_remark_edit")};

    // Opened before the controls are bound, since their handlers use bank_ without checking it.
    bank_ = openPopupSession<BankFrame>(*this, std::bind_front(&BankInfoLayer::onBankCallBack, this));
    bindControls();
    // For a box that is already open all four panels start hidden; the save panel appears once the
    // bank's information reaches onBankInfo. Otherwise just the panel for setting a password
    // shows.
    const bool opened = login_.tabAccountInfo.cbInsureEnabled != 0;
    enablePanel_->setVisible(!opened);
    savePanel_->setVisible(false);
    transferPanel_->setVisible(false);
    resetPanel_->setVisible(false);
    if (passwordArmed()) {
        hidePasswordRows();
    }
    // The cool-down is kept outside this pop-up, so one that began earlier may still be running
    // and has to disable the button here too.
    checkBtnEnabled();
    // Redraws the balances when the account's wealth is announced as changed, without waiting for
    // an answer from this pop-up's own session.
    own(listenUserInfo(yl::VT_MSG_USERWEALTH, [this] { showBalances(); }));
    noActionTransitionIn(panel_);
}

void BankInfoLayer::bindControls() {
    bindButtons(*panel_, {{"close", &BankInfoLayer::close},
                          {"btn_enable", &BankInfoLayer::enable},
                          {"btn_remove", &BankInfoLayer::clearAmount},
                          {"btn_save", &BankInfoLayer::save},
                          {"btn_take", &BankInfoLayer::take},
                          {"btn_editPassword", &BankInfoLayer::openPasswordReset},
                          {"btn_transfer", &BankInfoLayer::transfer},
                          {"btn_getcode", &BankInfoLayer::requestCode},
                          {"btn_edit", &BankInfoLayer::changePassword},
                          {"btn_tab_save", [this] { onRefreshInfo(); }},
                          {"btn_tab_transfer", [this] { showPanel(transferPanel_); }}});
    // Layout names count from 1 while the array counts from 0. The amount is captured by value
    // because the handler runs long after the loop has ended.
    for (std::size_t index = 0; index < quickAmounts.size(); ++index) {
        auto* button = savePanel_->require<Button>(fmt::format("opearte_{}", index + 1));
        setText(*button->require(fmt::format("txt_operate_{}", index + 1)), bankAmountText(quickAmounts[index]));
        bindButton(*button, [this, amount = quickAmounts[index]] { addQuickAmount(amount); });
    }
    savePanel_->require("btn_showpasswd")->setVisible(false);
    for (auto* field :
         {transferFields_.target, transferFields_.amount, transferFields_.password, transferFields_.remark}) {
        // These four fields are not among the boxes of makeEditBoxes, so their digit filter and
        // the panel's rise for the keyboard are attached here.
        field->onEvent([this, field](InputEvent event) {
            if (event == InputEvent::Changed) {
                keepDigitsOnly(*field);
            }
            if (event == InputEvent::Began || event == InputEvent::Ended) {
                raisePanel(event == InputEvent::Began);
            }
        });
    }
}

void BankInfoLayer::onTransitionInFinish() {
    if (login_.tabAccountInfo.cbInsureEnabled == 1) {
        // The wait ends in onBankCallBack, which dismisses it for whichever outcome arrives.
        showPopWait();
        bank_->onGetBankInfo();
    }
    makeEditBoxes();
}

void BankInfoLayer::makeEditBoxes() {
    struct Box {
        Node* panel;
        const char* name;
        const char* placeholder;
        std::size_t maxLen;
        InputMode mode;
        bool masked;
    };
    const std::array boxes{
        Box{enablePanel_, "sp_passwd_edit", "your password", passwordLength, InputMode::Numeric, true},
        Box{enablePanel_, "sp_ensurepasswd_edit", "your password", passwordLength, InputMode::Numeric, true},
        Box{savePanel_, "sp_number_edit", "take or save score", 10, InputMode::Numeric, false},
        Box{savePanel_, "sp_passwd_edit", "input password", passwordLength, InputMode::Numeric, true},
        Box{resetPanel_, "sp_mobileNumber", "mobile number", 10, InputMode::Phone, false},
        Box{resetPanel_, "sp_new_edit", "your new password", passwordLength, InputMode::Numeric, true},
        Box{resetPanel_, "sp_code", "verify code", codeLength, InputMode::Numeric, false},
        Box{resetPanel_, "sp_newmore_edit", "your new password", passwordLength, InputMode::Numeric, true},
    };
    for (const auto& box : boxes) {
        auto* input = ExternalFun::replaceEditBox(*box.panel->require<TextInput>(box.name),
                                                  {.maxLen = box.maxLen, .inputMode = box.mode, .masked = box.masked});
        input->setPlaceholder(box.placeholder);
        // Typing itself must not move the panel, so Changed is left out; Began raises it and the
        // other events lower it.
        input->onEvent([this](InputEvent event) {
            if (event != InputEvent::Changed) {
                raisePanel(event == InputEvent::Began);
            }
        });
    }
    // Set after the boxes are rebuilt, so that a remembered password keeps this field hidden.
    takePassword_->setVisible(!passwordArmed());
}

void BankInfoLayer::close() {
    // The timer and the bank session are ended first, while the layer they call back into still
    // exists. animationRemove takes this same path.
    unschedule(countdownKey);
    closePopupSession(*bank_);
    removeAtOnce();
}

void BankInfoLayer::onRefreshInfo() {
    // Before the box is opened the panel for setting a password must stay, so a refresh changes
    // nothing.
    if (login_.tabAccountInfo.cbInsureEnabled == 0) {
        return;
    }
    showPanel(savePanel_);
    clearInputs();
}

void BankInfoLayer::showPanel(Node* panel) {
    // Shows one of the three and hides the others. The enable panel is not in the list; onEnabled
    // hides it. With the reset panel showing, neither tab is selected.
    for (Node* each : {savePanel_, transferPanel_, resetPanel_}) {
        each->setVisible(each == panel);
    }
    panel_->require<Button>("btn_tab_save")->setSelected(panel == savePanel_);
    panel_->require<Button>("btn_tab_transfer")->setSelected(panel == transferPanel_);
}

void BankInfoLayer::onBankCallBack(const BankOutcome& outcome) {
    // Comes first so that the wait goes away for failures as well as for successes.
    dismissPopWait();
    if (const auto text = textOf(outcome); !text.empty()) {
        showToast(std::string(text), toastSeconds);
    }
    // The generic handler takes the outcomes that need no more than their toast. The typed
    // handlers win over it by overload resolution, so a new outcome without its own handler is
    // silently ignored beyond its text.
    std::visit(Overloaded{
                   [this](const BankEnabled&) { onEnabled(); },
                   [this](const BankInfo& info) { onBankInfo(info.record); },
                   [this](const BankMoved&) { onMoved(); },
                   [this](const BankPasswordChanged&) { showPanel(savePanel_); },
                   [this](const BankTransferTarget& target) { confirmTransfer(target.record); },
                   [](const auto&) {},
               },
               outcome);
}

void BankInfoLayer::onBankInfo(const CMD_GP_UserInsureInfo& info) {
    // Kept because transfer() does nothing until it is present and takes the smallest amount from
    // it.
    info_ = info;
    // Transfers are offered when they are not barred in general or when the user holds the right:
    // with cbEnjoinTransfer at 1, the UR_OPEN_TRANSFER bit alone still brings back the tabs and
    // both balance images.
    const bool transfers = info.cbEnjoinTransfer == 0 || (info.dwUserRight & yl::UR_OPEN_TRANSFER) != 0;
    for (const auto* name : {"image_show_cash", "image_show_bank", "panel_tabs"}) {
        panel_->require(name)->setVisible(transfers);
    }
    showBalances();
    // Returns to the save panel and empties the inputs, so text typed before the information
    // arrived is lost.
    onRefreshInfo();
}

void BankInfoLayer::showBalances() {
    // The cash shown leaves out the bound part: a score of 50000 with 10000 bound shows as "400".
    const auto& account = login_.tabAccountInfo;
    setText(*panel_->require("image_show_cash/text_value"),
            bankAmountText(account.lUserScore - account.lUserBoundScore));
    setText(*panel_->require("image_show_bank/text_value"), bankAmountText(account.lUserInsure));
}

void BankInfoLayer::onEnabled() {
    if (login_.tabAccountInfo.cbInsureEnabled != 1) {
        return;
    }
    showToast(tr("Operation succeeded"), toastSeconds);
    enablePanel_->setVisible(false);
    // The box has just accepted its password, so a remembered one may be used from now on. The
    // request that follows leads to onBankInfo, which opens the save panel.
    armPassword();
    showPopWait();
    bank_->sendGetBankInfo();
}

void BankInfoLayer::onMoved() {
    showBalances();
    armPassword();
    clearInputs();
}

bool BankInfoLayer::passwordArmed() {
    const auto& data = savedLogin().thirdPartyData;
    // Both conditions are needed: a password may be stored without being enabled, and the flag
    // alone would make take() and transfer() work with an empty one.
    return data.enableBankPass && !data.strBankPass.empty();
}

void BankInfoLayer::armPassword() {
    auto& data = savedLogin().thirdPartyData;
    if (data.strBankPass.empty()) {
        return;
    }
    // The exchange sets the flag and tells whether it was already set, so the rows are hidden just
    // on the change. If no password is stored the flag is left alone and the rows stay for typing.
    const bool wasArmed = std::exchange(data.enableBankPass, true);
    if (!wasArmed) {
        hidePasswordRows();
    }
}

void BankInfoLayer::hidePasswordRows() {
    for (const auto* name : savePasswordRows) {
        savePanel_->require(name)->setVisible(false);
    }
    for (const auto* name : transferPasswordRows) {
        transferPanel_->require(name)->setVisible(false);
    }
}

void BankInfoLayer::clearInputs() {
    amount_->setText("");
    takePassword_->setText("");
    for (auto* field :
         {transferFields_.target, transferFields_.amount, transferFields_.password, transferFields_.remark}) {
        field->setText("");
    }
    // The running sum goes with the text; otherwise the next quick button would add to an amount
    // no longer on screen.
    quickSum_ = 0;
}

void BankInfoLayer::enable() {
    // The checks run from the first field to the second and then compare them, so the toast names
    // the earliest problem.
    const auto password = withoutBlanks(enablePanel_->require<TextInput>("sp_passwd_edit")->text());
    const auto again = withoutBlanks(enablePanel_->require<TextInput>("sp_ensurepasswd_edit")->text());
    if (refuse(password.empty(), "Please enter bank password!") ||
        refuse(password.size() < passwordLength, "Password must be equal to 6 characters, please re-enter!") ||
        refuse(again.empty(), "Please enter the bank password in the confirmation field!") ||
        refuse(again.size() < passwordLength,
               "The password in the confirmation column must be equal to 6 characters. Please re-enter!") ||
        refuse(password != again,
               "The password in the setting and confirmation fields is not the same, please re-enter!")) {
        return;
    }
    // A record without an account name has nothing to be confused with.
    const auto& account = login_.tabAccountInfo.szAccount;
    if (refuse(!account.empty() && equalIgnoringCase(password, account),
               "The password cannot be the same as the account number, please re-enter!")) {
        return;
    }
    showPopWait();
    bank_->onEnableBank(password);
}

void BankInfoLayer::addQuickAmount(Money amount) {
    // The field is rewritten from the sum of the taps, not from its own text: 100 followed by 10
    // shows "110". The quick amounts are whole rupees, so the text has no decimal point and
    // rupeesOf reads it back unchanged.
    quickSum_ += amount;
    amount_->setText(bankAmountText(quickSum_));
}

void BankInfoLayer::clearAmount() {
    amount_->setText("");
    quickSum_ = 0;
}

void BankInfoLayer::save() {
    const auto rupees = rupeesOf(amount_->text());
    if (refuse(!rupees, "Please enter the operation amount!") ||
        refuse(*rupees < 1, "Please enter the correct amount!") ||
        refuse(*rupees * hundredthsPerRupee > login_.tabAccountInfo.lUserScore,
               "The balance of the number of game coins you carry is not enough. Please re-enter the number of game "
               "coins!")) {
        return;
    }
    showPopWait();
    // The field counts rupees and the bank counts hundredths: "25" is sent as 2500.
    bank_->onSaveScore(*rupees * hundredthsPerRupee);
}

void BankInfoLayer::take() {
    const auto rupees = rupeesOf(amount_->text());
    // An armed password is taken from the saved login because its input row is hidden; it still
    // goes through the same checks as a typed one.
    const auto password =
        passwordArmed() ? savedLogin().thirdPartyData.strBankPass : withoutBlanks(takePassword_->text());
    if (refuse(!rupees, "Please input the operation amount!") ||
        refuse(*rupees < 1, "Please enter the correct amount!") ||
        refuse(*rupees * hundredthsPerRupee > login_.tabAccountInfo.lUserInsure,
               "The balance of game currency in your bank is insufficient. Please re-enter the amount of game "
               "currency!") ||
        refuse(password.empty(), "Please enter bank password!") ||
        refuse(password.size() < passwordLength, "Password must be greater than 6 characters, please re-enter!")) {
        return;
    }
    showPopWait();
    bank_->onTakeScore(*rupees * hundredthsPerRupee, password);
}

void BankInfoLayer::keepDigitsOnly(TextInput& field) {
    const auto& text = field.text();
    const auto start = text.find_first_of("0123456789");
    // Keeps the first unbroken run of digits: "ab12c3" becomes "12". When the run reaches the end
    // of the text, the oversized count is cut down by substr.
    const auto run = start == std::string::npos
                         ? std::string()
                         : text.substr(start, text.find_first_not_of("0123456789", start) - start);
    // Text that is already all digits is not written back.
    if (run != text) {
        field.setText(run);
    }
}

void BankInfoLayer::transfer() {
    if (!info_) {
        return; // The smallest transfer comes with the bank's information.
    }
    const auto rupees = rupeesOf(transferFields_.amount->text());
    const auto password =
        passwordArmed() ? savedLogin().thirdPartyData.strBankPass : withoutBlanks(transferFields_.password->text());
    const auto target = withoutBlanks(transferFields_.target->text());
    const Money least = info_->lTransferPrerequisite;
    if (refuse(!rupees, "Please input the operation amount!") ||
        refuse(*rupees < 1, "Please enter the correct amount!")) {
        return;
    }
    // Both sides are in hundredths: with a minimum of 10000, typing 50 gives 5000 and the toast
    // names 100 as the lowest amount.
    if (*rupees * hundredthsPerRupee < least) {
        showToast(fmt::format("The lowest amount is {}!", bankAmountText(least)), toastSeconds, Color{250, 0, 0});
        return;
    }
    if (refuse(password.empty(), "Please enter the wallet code!") ||
        refuse(password.size() < passwordLength, "Password must be greater than 6 characters, please re-enter!") ||
        refuse(target.empty(), "Please enter the free user ID!")) {
        return;
    }
    showPopWait();
    // First of two steps. The answer arrives as BankTransferTarget, and confirmTransfer then asks
    // the user before calling sendTransferScore.
    bank_->onTransferScore(*rupees * hundredthsPerRupee, target, password,
                           withoutBlanks(transferFields_.remark->text()));
}

void BankInfoLayer::confirmTransfer(const CMD_GP_UserTransferUserInfo& target) {
    const auto question = fmt::format("{} {},ID:{} {}", tr("Are you sure to give"), target.szAccounts,
                                      target.dwTargetGameID, tr("gold coins?"));
    add<QueryDialog>(question, [this](bool confirmed) {
        if (!confirmed) {
            // The session has been waiting for the decision since the target was found; a refusal
            // closes its socket instead of sending the transfer.
            bank_->onCloseSocket();
            return;
        }
        showPopWait();
        bank_->sendTransferScore();
    })->setCanTouchOutside(false);
}

void BankInfoLayer::openPasswordReset() {
    // The lobby's phone check goes first; the reset panel opens only when there is no lobby scene
    // or openVerifyPhone returns false.
    if (auto* lobby = sceneAs<LobbyHost>(); lobby && lobby->openVerifyPhone()) {
        return;
    }
    showPanel(resetPanel_);
}

void BankInfoLayer::checkBtnEnabled() {
    // Called both when the pop-up is built and after a code is requested; the time left decides
    // whether the button is ready or the one-second timer starts.
    const bool ready = smsCode::coolDownLeft(codeCoolDown) == 0;
    codeButton_->setEnabled(ready);
    if (ready) {
        codeButton_->setTitle("OTP");
    } else {
        every(
            1, [this] { countDown(); }, countdownKey);
    }
}

void BankInfoLayer::countDown() {
    // Reads the time left afresh on each tick instead of counting ticks, so a late tick cannot
    // stretch the wait. At zero the timer stops itself and the button is usable again.
    if (const auto left = smsCode::coolDownLeft(codeCoolDown); left > 0) {
        codeButton_->setTitle(fmt::format("OTP({})", left));
        return;
    }
    unschedule(countdownKey);
    codeButton_->setTitle("OTP");
    codeButton_->setEnabled(true);
}

void BankInfoLayer::requestCode() {
    const auto phone = withoutBlanks(resetPanel_->require<TextInput>("sp_mobileNumber")->text());
    if (!ExternalFun::isPhoneNum(phone)) {
        showToast(tr("Wrong phone number"), codeToastSeconds);
        return;
    }
    // Starts before the request goes out, so the button is already disabled while the reply is
    // pending.
    smsCode::startCoolDown();
    checkBtnEnabled();
    showPopWait();
    doHttpRequest(yl::servers().HTTP_URL + yl::WEB_API_PATH, "GET",
                  fmt::format("action=getcode_new&Mobile={}&type=3&ClientType={}", smsCode::accountOf(phone),
                              clientConfig().ClientType),
                  [this](RequestState state, const Json& reply, const std::string&) { onCodeReply(state, reply); });
}

void BankInfoLayer::onCodeReply(RequestState state, const Json& reply) {
    // Precedes the checks so that a failed or unreadable reply also ends the wait.
    dismissPopWait();
    if (state != RequestState::Success || reply.isNull()) {
        return;
    }
    if (const auto text = smsCode::replyText(reply); !text.empty()) {
        showToast(text, codeToastSeconds);
    }
}

void BankInfoLayer::changePassword() {
    auto* mobile = resetPanel_->require<TextInput>("sp_mobileNumber");
    auto* fresh = resetPanel_->require<TextInput>("sp_new_edit");
    auto* again = resetPanel_->require<TextInput>("sp_newmore_edit");
    auto* code = resetPanel_->require<TextInput>("sp_code");
    const auto password = withoutBlanks(fresh->text());
    const auto repeated = withoutBlanks(again->text());
    const auto phone = withoutBlanks(mobile->text());
    const auto digits = withoutBlanks(code->text());
    if (refuse(password.empty() || repeated.empty() || phone.empty() || digits.empty(), "edit info cannot be empty") ||
        refuse(password.size() < passwordLength || digits.size() != codeLength,
               "The password and code must be 6 digits, please re-enter!") ||
        refuse(password != repeated, "The two passwords are different. Please confirm and re-enter")) {
        return;
    }
    // The values were copied above, so the boxes can be emptied before sending. The phone number
    // stays for another attempt.
    for (auto* box : {fresh, again, code}) {
        box->setText("");
    }
    // The phone goes through the same accountOf as in requestCode, so the code is presented for
    // the account it was requested for.
    bank_->onEditPassWord(smsCode::accountOf(phone), digits, password);
}

void BankInfoLayer::raisePanel(bool raised) {
    // A phone's keyboard covers the lower half of the screen; the desktop types on the computer's own.
    const Node* parent = panel_->parent();
    if (parent == nullptr || settings().platform == Platform::Desktop) {
        return;
    }
    const Size size = parent->size();
    // Works from the centre each time rather than from the current position, so repeated events do
    // not add up: in a parent 720 high the panel sits at 360, or at 560 while raised.
    panel_->setPosition(size.width / 2, size.height / 2 + (raised ? keyboardRise : 0));
}

} // namespace zandrel
