#pragma once

#include "account/ModifyFrame.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

class TextInput;

/// Whoever opens the identity check and wants to hear when the server has answered it.
class IdentifyParent {
public:
    virtual void updateIdentify() = 0;

protected:
    ~IdentifyParent() = default;
};

/// The real-name check: the name on the identity card and its number, tested here before they are sent. The first
/// answer of any kind closes it. Its texts are fixed and the same in every language.
class IdentifyLayer : public TransitionLayer {
public:
    IdentifyLayer(Node* scene, int level) : TransitionLayer(scene, level) {}
    /// `parent` hears of each answer; it must outlive the pop-up or be null.
    IdentifyLayer(Node* scene, IdentifyParent* parent, int level) : TransitionLayer(scene, level), parent_(parent) {}

    void animationRemove() override { close(); }

private:
    void ctor() override;
    void onTransitionInBegin() override { sendShowEvent(); }
    void onTransitionInFinish() override;
    void onTransitionOutBegin() override { sendHideEvent(); }
    void onTransitionOutFinish() override { finishRemoval(); }
    void onExit() override;

    /// False when the tap only closes the keyboard, as it does on a phone.
    bool takeTap();
    void close();
    void submit();
    void onModifyCallBack(const ProfileOutcome& outcome);

    IdentifyParent* parent_ = nullptr;
    std::shared_ptr<ModifyFrame> modifyFrame_;
    Node* panel_ = nullptr;
    TextInput* name_ = nullptr;
    TextInput* idCard_ = nullptr;
    bool editInput_ = false; ///< A box that holds text is being edited.
    bool closing_ = false;
};

} // namespace zandrel
