#pragma once

// Nothing in this build opens the login screen's contact pop-up: that screen's service button opens the service page.
// What would is a control of the login screen that adds this pop-up over its scene.

#include "ui/TransitionLayer.h"

namespace zandrel::logon {

/// The contact pop-up of the login screen: a phone to dial, two ids to copy, a code to scan that can be saved to the
/// phone's gallery, and the questions and answers.
class ServiceLayer final : public TransitionLayer {
public:
    enum Tag { BTN_CLOSE = 100, TAG_MASK, TAG_TEL, TAG_WX, TAG_QQ, BTN_HELP };

    /// The contact, from the user record's contact text when that is a record with these fields.
    struct Contact {
        std::string Phone;
        std::string QQ;
        std::string WeiXin;
        std::string Link;
    };
    static std::optional<Contact> contactRecord();

    /// `parameter` is not used.
    ServiceLayer(Node* scene, std::string parameter = {}, int level = SECOND_LEVEL);

    void onButtonClickedEvent(int tag);
    void refreshInfo();
    /// The native download's report.
    void downLoadCallback(int main, int sub);

private:
    void ctor() override;
    void onTransitionInBegin() override { sendShowEvent(); }
    void onTransitionOutBegin() override { sendHideEvent(); }
    void onTransitionOutFinish() override { finishRemoval(); }
    void saveCode();

    Node* panel_ = nullptr;
    Contact contact_;
};

} // namespace zandrel::logon
