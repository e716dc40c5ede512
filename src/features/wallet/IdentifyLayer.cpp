#include "features/wallet/IdentifyLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Texts.h"
#include "features/wallet/IdentityCard.h"
#include "features/wallet/PopupSession.h"
#include "foundation/Notify.h"
#include "foundation/Settings.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* layoutName = "clientcsb/IdentifyLayer.csb";
constexpr double toastSeconds = 2;

} // namespace

void IdentifyLayer::ctor() {
    modifyFrame_ = openPopupSession<ModifyFrame>(*this, std::bind_front(&IdentifyLayer::onModifyCallBack, this));
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("sp_bg");
    name_ = panel_->require<TextInput>("sp_edit_name");
    idCard_ = panel_->require<TextInput>("sp_edit_idcard");
    name_->setEnabled(false);
    idCard_->setEnabled(false);
    bindButtons(*root,
                {{"panel_mask",
                  [this] {
                      if (takeTap()) {
                          close();
                      }
                  }},
                 {"btn_close",
                  [this] {
                      if (takeTap()) {
                          close();
                      }
                  }},
                 {"btn_sure",
                  [this] {
                      if (takeTap()) {
                          submit();
                      }
                  }}},
                ClickSound::Off);
    root->require<Widget>("btn_sure")->setEnabled(false);
    const auto reward = processState().tabSystemConfig.RealNameAuthentPresent.value_or(0);
    setText(*panel_->require("txt_reword"), fmt::format("x{}", reward));
    root->layoutNow();
    scaleTransitionIn(panel_);
}

void IdentifyLayer::onTransitionInFinish() {
    const auto watch = [this](TextInput* box) {
        box->onEvent([this, box](InputEvent event) {
            if (event == InputEvent::Began || event == InputEvent::Changed) {
                editInput_ = !box->text().empty();
            }
        });
    };
    name_ = ExternalFun::replaceEditBox(*name_);
    idCard_ = ExternalFun::replaceEditBox(*idCard_);
    name_->setPlaceholder("    请输入真实姓名");
    idCard_->setPlaceholder("    请输入身份证号");
    for (auto* box : {name_, idCard_}) {
        box->setEnabled(true);
        watch(box);
    }
    require<Widget>("btn_sure")->setEnabled(true);
}

void IdentifyLayer::onExit() {
    closePopupSession(*modifyFrame_);
}

bool IdentifyLayer::takeTap() {
    if (settings().platform != Platform::Desktop && editInput_) {
        editInput_ = false;
        return false;
    }
    return true;
}

void IdentifyLayer::close() {
    // A second close, from a reply or the back key, must not run the remove listener again.
    if (closing_ || isInTransition()) {
        return;
    }
    closing_ = true;
    scaleTransitionOut(panel_);
}

void IdentifyLayer::submit() {
    const std::string name = name_->text();
    if (name.empty()) {
        return showToast("姓名不能为空", toastSeconds);
    }
    const std::string number = idCard_->text();
    if (verifyIDCard(number) != IdCardCheck::err_success) {
        return showToast("请输入正确的身份证号码!", toastSeconds);
    }
    showPopWait();
    modifyFrame_->onRealAuth(name, number);
}

void IdentifyLayer::onModifyCallBack(const ProfileOutcome& outcome) {
    dismissPopWait();
    if (std::holds_alternative<SessionClosed>(outcome)) {
        return;
    }
    if (const auto* result = std::get_if<RealAuthResult>(&outcome)) {
        if (!result->record.szNotifyContent.empty()) {
            showToast(result->record.szNotifyContent, toastSeconds);
        }
        sendUserInfo(yl::VT_MSG_USERIDENTIFY);
        if (parent_ != nullptr) {
            parent_->updateIdentify();
        }
    } else if (const auto* answer = std::get_if<OperateOutcome>(&outcome); answer && !answer->text.empty()) {
        showToast(answer->text, toastSeconds);
    } else if (std::holds_alternative<SessionFailed>(outcome)) {
        toastProfileReport(outcome);
    }
    close();
}

} // namespace zandrel
