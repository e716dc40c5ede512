#include "ui/QueryInfoImageDlg.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/DialogMotion.h"

namespace zandrel {

QueryInfoImageDlg::QueryInfoImageDlg(std::string message, std::string title, Callback callback, float textSize,
                                     std::string logo)
    : message_(std::move(message)), title_(std::move(title)), callback_(std::move(callback)), textSize_(textSize),
      logo_(std::move(logo)) {}

void QueryInfoImageDlg::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::QueryInfoImageDlg, *this);
    panel_ = root->require("panel_major");
    bindButtons(*root, {{"btn_sure", [this] { answer(true); }}, {"mask", [this] { answer(false); }}});

    root->require<Label>("text_title")->setText(title_);
    auto* content = root->require<Label>("txt_content");
    content->setFontSize(textSize_);
    content->setText(message_);
    if (!logo_.empty()) {
        root->require<Sprite>("img_logo")->setPicture(logo_);
    }
    growFromSpeck(*panel_, 0.2);
}

QueryInfoImageDlg& QueryInfoImageDlg::setCanTouchOutside(bool canTouchOutside) {
    canTouchOutside_ = canTouchOutside;
    return *this;
}

void QueryInfoImageDlg::dismiss() {
    if (!std::exchange(dismissed_, true)) {
        shrinkAndRemove(*panel_, *this);
    }
}

void QueryInfoImageDlg::answer(bool confirmed) {
    if (dismissed_ || (!confirmed && !canTouchOutside_)) {
        return;
    }
    dismiss();
    if (callback_) {
        callback_(confirmed);
    }
}

} // namespace zandrel
