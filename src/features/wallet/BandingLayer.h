#pragma once

#include "ui/TransitionLayer.h"
#include "ui/popups/BandingParam.h"

namespace zandrel {

class Button;
class InputLabel;

/// Binds the phone for withdrawals, on the strength of a one-time code, or stores the payer's contact details.
class BandingLayer : public TransitionLayer {
public:
    BandingLayer(Node* scene, BandingParam param, int level)
        : TransitionLayer(scene, level), type_(param.type), callback_(std::move(param.callback)) {}

    /// Called once: with true after a withdrawal phone was bound, with false when the pop-up closes otherwise.
    void setCallback(std::function<void(bool)> callback) { callback_ = std::move(callback); }
    void animationRemove() override { finish(false); }

private:
    void ctor() override;
    void initInputs();
    void onEnterTransitionFinish() override { checkBtnEnabled(); }
    void onTransitionOutFinish() override { finish(false); }
    void finish(bool bound);

    void onGetPhoneCode();
    void checkBtnEnabled();
    void countDown();
    void confirm();
    void sendWithdrawBanding();
    void sendPayBanding();
    /// `onReply` gets only a reply that arrived and could be read.
    void request(std::string query, std::function<void(const Json&)> onReply);
    void onBindingReply(const Json& reply);

    BandingParam::Type type_;
    std::function<void(bool)> callback_;
    Node* panel_ = nullptr;
    InputLabel* phone_ = nullptr;
    InputLabel* code_ = nullptr;
    Button* codeButton_ = nullptr;
    bool needsCode_ = true;
};

} // namespace zandrel
