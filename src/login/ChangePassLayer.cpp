/*
 * Runs the phone form for a new password and, derived from it, the one for registering. Both share
 * the input boxes, the code request and the checks of checkedForm(); they differ in what confirm()
 * does with the checked form. A password change goes out through a session whose outcome decides
 * whether the form closes, while a registration is handed to the login scene. Closing shuts down
 * the session and the countdown before the layer is removed.
 */
#include "login/ChangePassLayer.h"

#include "account/SmsCode.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Texts.h"
#include "foundation/Language.h"
#include "foundation/Servers.h"
#include "login/CodeButton.h"
#include "login/LogonScene.h"
#include "net/SessionManager.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"

namespace zandrel {
namespace {

constexpr const char* layoutName = "logon/ChangePassLayer.csb";
constexpr std::size_t phoneLength = 10;
constexpr std::size_t codeLength = 6;
constexpr std::size_t leastPassword = 6;
constexpr float keyboardLift = 200;
constexpr double shortSeconds = 1.5;
constexpr double noticeSeconds = 2;

} // namespace

ChangePassLayer::ChangePassLayer(Node* scene, std::string /*phone*/, int level) : TransitionLayer(scene, level) {}

ChangePassLayer::~ChangePassLayer() = default;

void ChangePassLayer::ctor() {
    profile_ = SessionManager::getInstance().createLoginSession<ModifyFrame>(
        [this](const ProfileOutcome& outcome) { onChangePassCallBack(outcome); }, this);
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("panel_major");
    // confirm() is virtual, so in the registration form btn_sure runs RegisterLayer's version.
    bindButtons(*root, {{"close", &ChangePassLayer::close},
                        {"btn_sure", [this] { confirm(); }},
                        {"btn_getcode", &ChangePassLayer::onGetPhoneCode}});
    phone_ = ExternalFun::replaceEditBox(*panel_->require<TextInput>("sp_mobileNumber"),
                                         {.maxLen = phoneLength, .inputMode = InputMode::Phone});
    code_ = ExternalFun::replaceEditBox(*panel_->require<TextInput>("sp_code"),
                                        {.maxLen = codeLength, .inputMode = InputMode::Numeric});
    password_ = panel_->require<TextInput>("sp_new_edit");
    repeated_ = panel_->require<TextInput>("sp_newmore_edit");
    for (auto* input : {phone_, code_, password_, repeated_}) {
        liftFor(*input);
    }
    auto* button = panel_->require<Button>("btn_getcode");
    codeButton_ = std::make_unique<CodeButton>(*button);
    // Until the entry has finished, the button shows as the layout has it.
    scaleTransitionIn(panel_);
}

void ChangePassLayer::onEnterTransitionFinish() {
    codeButton_->checkBtnEnabled();
}

void ChangePassLayer::liftFor(TextInput& input) {
    input.onEvent([this](InputEvent event) {
        // Any event but Began lowers the panel, so typing has to be left out here or the first
        // character would drop it.
        if (event == InputEvent::Changed) {
            return;
        }
        // Taken once and shared by all four boxes. Each move sets a place measured from it, so
        // going from box to box cannot add lifts up: a panel resting at y 100 is at 300 while
        // typing and at 100 afterwards.
        if (!restingPlace_) {
            restingPlace_ = panel_->position();
        }
        const bool up = event == InputEvent::Began;
        panel_->setPosition(up ? Vec2{restingPlace_->x, restingPlace_->y + keyboardLift} : *restingPlace_);
    });
}

void ChangePassLayer::onGetPhoneCode() {
    const auto number = phoneCode::checkedNumber(phone_->text());
    if (!number) {
        return;
    }
    // The cool-down starts with the request and not with its answer, so a failed request holds the
    // button as well. It has to be running before checkBtnEnabled() reads it.
    smsCode::startCoolDown();
    codeButton_->checkBtnEnabled();
    showPopWait();
    doHttpRequest(yl::servers().HTTP_URL + "/WS/NewMoblieInterface.ashx", "GET",
                  phoneCode::unsignedQuery(smsCode::accountOf(*number)),
                  [this](RequestState state, const Json& data, const std::string&) {
                      dismissPopWait();
                      // The wait has already ended for every result. A failed request, null data
                      // or an answer without text shows no toast.
                      if (state == RequestState::Success && !data.isNull()) {
                          if (const auto text = phoneCode::unsignedReplyText(data); !text.empty()) {
                              showToast(text, shortSeconds);
                          }
                      }
                  });
}

std::optional<ChangePassLayer::Form> ChangePassLayer::checkedForm() {
    // Spaces are removed before any check, so a box of spaces counts as empty and "ab cd e" is a
    // password of five characters, which is refused.
    const auto password = phoneCode::withoutSpaces(password_->text());
    const auto repeated = phoneCode::withoutSpaces(repeated_->text());
    const auto phone = phoneCode::withoutSpaces(phone_->text());
    const auto code = phoneCode::withoutSpaces(code_->text());
    if (password.empty() || repeated.empty() || phone.empty() || code.empty()) {
        showToast("edit info cannot be empty", noticeSeconds);
        return std::nullopt;
    }
    if (password.size() < leastPassword) {
        showToast(tr("The password is too simple"), shortSeconds);
        return std::nullopt;
    }
    if (password != repeated) {
        showToast("The two passwords are different. Please confirm and re-enter", noticeSeconds);
        return std::nullopt;
    }
    // Emptied only after every check has passed, so a refused form keeps what was typed. The phone
    // always stays, and another code can be asked for without typing it again.
    for (auto* input : {password_, repeated_, code_}) {
        input->setText("");
    }
    // The phone goes through the same accountOf() as in the code request, so the code and the form
    // name the same account.
    return Form{smsCode::accountOf(phone), code, password};
}

void ChangePassLayer::confirm() {
    if (auto form = checkedForm()) {
        profile_->onModifyLoginPass(form->mobile, form->code, std::move(form->password));
    }
}

void ChangePassLayer::onChangePassCallBack(const ProfileOutcome& outcome) {
    // An outcome that arrives once closing has begun must neither show a toast nor close again.
    if (closed_) {
        return;
    }
    const auto* operated = std::get_if<OperateOutcome>(&outcome);
    if (std::holds_alternative<SessionFailed>(outcome)) {
        showToast(tr("game_info_tip4"), noticeSeconds);
    } else if (const auto text = textOf(outcome); !text.empty()) {
        showToast(ExternalFun::getGameLanguage(std::string(text)), noticeSeconds);
    }
    // Only a successful operation with code 0 closes the form; after anything else it stays open
    // for another try.
    if (operated && operated->succeeded && operated->code == 0) {
        close();
    }
}

void ChangePassLayer::close() {
    // Ignored while a transition runs, and after the first time.
    if (isInTransition() || closed_) {
        return;
    }
    // Set before the session is shut down, so any outcome delivered by the steps below is dropped
    // in onChangePassCallBack().
    closed_ = true;
    // The scheduled tick holds a pointer to the CodeButton, which this layer owns, so it must end
    // before the layer does.
    codeButton_->stop();
    if (profile_) {
        if (profile_->onConnectionIsActive()) {
            profile_->onCloseSocket();
        }
        profile_->onClean();
        profile_->unsubscribe();
        profile_.reset();
    }
    // Comes last, since the layer may not outlive it. Unlike the entry, the removal has no scale
    // transition.
    removeAtOnce();
}

void RegisterLayer::ctor() {
    // Has to run first: panel() and phoneBox() dereference pointers that the base sets here.
    ChangePassLayer::ctor();
    auto& title = *panel().require("text_title");
    setText(title, "Register");
    phoneBox().setPlaceholder(tr("Mobile Number"));
    phoneBox().setText(initialPhone_);
}

void RegisterLayer::confirm() {
    auto form = checkedForm();
    if (!form) {
        return;
    }
    // Only the login scene can register; on any other scene the form goes nowhere.
    if (auto* scene = sceneAs<LogonScene>()) {
        // The form is only passed on; this call does not close the layer.
        scene->onRegisterPhone(form->mobile, form->code, form->password);
    }
}

} // namespace zandrel
