#include "ui/QueryDialog.h"

#include "engine/scene/Label.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/BackKeyStep.h"
#include "ui/DialogMotion.h"

namespace zandrel {

QueryDialog::QueryDialog(std::string message, Callback callback, float textSize, Mode mode)
    : TransitionLayer(nullptr, LOWEST_LEVEL), message_(std::move(message)), callback_(std::move(callback)),
      textSize_(textSize), mode_(mode) {}

void QueryDialog::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(layoutName(), *this);
    panel_ = root->require("sp_bg");
    bindButtons(*root,
                {{"btn_sure", &QueryDialog::confirm},
                 {"btn_cancel", &QueryDialog::cancel},
                 {"panel_mask", &QueryDialog::touchOutside}},
                ClickSound::Off);
    root->require("btn_cancel")->setVisible(mode_ == QUERY_SURE_CANCEL);

    auto* content = root->require<Label>("txt_content");
    content->setFontSize(textSize_);
    setMessage(*content, message_);

    attach(dialogBackKey([this] { return dismissed_; }, mode_ == QUERY_SURE_CANCEL, [this] { cancel(); }));
}

QueryDialog& QueryDialog::setCanTouchOutside(bool canTouchOutside) {
    canTouchOutside_ = canTouchOutside;
    return *this;
}

void QueryDialog::dismiss() {
    if (!std::exchange(dismissed_, true)) {
        shrinkAndRemove(*panel_, *this);
    }
}

void QueryDialog::touchOutside() {
    if (canTouchOutside_) {
        cancel();
    }
}

void QueryDialog::answer(bool confirmed) {
    if (dismissed_) {
        return;
    }
    dismiss();
    if (callback_) {
        callback_(confirmed);
    }
}

} // namespace zandrel
