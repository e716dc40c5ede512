#include "ui/QueryInfoDialog.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Template.h"
#include "foundation/ResourceNames.h"
#include "foundation/TimerProxy.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/BackKeyStep.h"
#include "ui/DialogMotion.h"

namespace zandrel {
namespace {

constexpr const char* timerTag = "DialogTimer";
constexpr int countdownSeconds = 120;

} // namespace

QueryInfoDialog::QueryInfoDialog(std::string message, Callback callback, Mode mode, float textSize)
    : message_(std::move(message)), callback_(std::move(callback)), mode_(mode), textSize_(textSize) {}

void QueryInfoDialog::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::QueryInfoDialog, *this);
    list_ = root->require<ListView>("scroll_text");
    time_ = root->require<Label>("txt_time");
    bindButtons(*root, {{"btn_sure", [this] { answer(true); }}, {"btn_cancel", [this] { answer(false); }}});
    root->require("btn_cancel")->setVisible(mode_ == QUERY_SURE_CANCEL);
    root->require<Label>("txt_content")->setText(message_);
    attach(dialogBackKey([this] { return dismissed_; }, mode_ == QUERY_SURE_CANCEL, [this] { answer(false); }));
}

void QueryInfoDialog::initTimer() {
    const auto everySecond = whileAlive(*this, [this](const std::string&) { tick(); });
    if (TimerProxy::getInstance().addTimer(timerTag, everySecond, 1, countdownSeconds)) {
        secondsLeft_ = countdownSeconds;
    }
}

void QueryInfoDialog::initMessageStyle(const std::string& question, const std::string& reply) {
    list_->removeAllItems();
    addBlock("panel_question", question);
    addBlock("panel_answer", reply);
}

void QueryInfoDialog::dismiss() {
    dismissed_ = true;
    shrinkAndRemove(*require("panel_major"), *this);
}

void QueryInfoDialog::answer(bool confirmed) {
    if (callback_) {
        callback_(confirmed);
    }
    removeFromParent();
}

void QueryInfoDialog::addBlock(std::string_view model, const std::string& text) {
    if (text.empty()) {
        return;
    }
    auto* label = list_->addItem(cloneNode(*require(model)))->require<Label>("txt_block");
    label->setFontSize(textSize_);
    label->setText(text);
}

void QueryInfoDialog::tick() {
    time_->setText(fmt::format("{}s", --secondsLeft_));
}

void QueryInfoDialog::stopTimer() {
    if (std::exchange(secondsLeft_, 0) > 0) {
        TimerProxy::getInstance().removeTimer(timerTag);
    }
}

} // namespace zandrel
