/*
 * Lets the user pick one of the built-in faces and sends the choice to the profile session.
 * updateView builds the grid and marks the account's current face, pick moves the mark, and
 * confirm sends the face last picked. The answer reaches onModifyCallBack, which announces the new
 * face and closes the pop-up, or shows a toast and leaves it open for another try.
 */
#include "features/wallet/ChangeAvatarLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/ScrollView.h"
#include "features/wallet/PopupSession.h"
#include "foundation/Notify.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/avatar/HeadSprite.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr std::uint16_t HEAD_MAX = HeadSprite::lastFaceId;
constexpr int facesPerRow = 5;
constexpr float headSize = 145;

} // namespace

void ChangeAvatarLayer::ctor() {
    setName("ChangeAvatarLayer");
    panel_ = ExternalFun::loadRootCSBNew("gameCsb/ChangeAvatarLayer.csb", *this)->require("panel_major");
    bindButtons(*panel_,
                {{"btn_close", [this] { scaleTransitionOut(panel_); }}, {"btnOk", &ChangeAvatarLayer::confirm}});
    updateView();
    modifyFrame_ = openPopupSession<ModifyFrame>(*this, std::bind_front(&ChangeAvatarLayer::onModifyCallBack, this));
    scaleTransitionIn(panel_);
}

void ChangeAvatarLayer::onTransitionOutBegin() {
    closePopupSession(*modifyFrame_);
}

void ChangeAvatarLayer::updateView() {
    auto* list = panel_->require<ListView>("lv_avatars");
    Node* row = nullptr;
    for (std::uint16_t faceId = 1; faceId <= HEAD_MAX; ++faceId) {
        // Face ids start at 1 and rows hold five: face 7 has place 1, so it uses btn_avatar2 of
        // the second row. Face 1 has place 0, so a row exists before it is used.
        const int place = (faceId - 1) % facesPerRow;
        if (place == 0) {
            row = list->addItem();
        }
        auto* button = row->require<Widget>(fmt::format("btn_avatar{}", place + 1));
        button->onClick([this, faceId] { pick(faceId); });
        auto* head = button->require("head")->add<HeadSprite>();
        head->initClipHeadExt(faceId, headSize);
        head->setPosition(headSize / 2, headSize / 2);
        // Marks are stored in face order, which pick relies on to match them with ids counted from
        // 1.
        marks_.push_back(button->require("Image_sel"));
    }
    pick(loginState().tabAccountInfo.wFaceID);
}

void ChangeAvatarLayer::pick(std::uint16_t faceId) {
    faceId_ = faceId;
    for (int each = 1; auto* mark : marks_) {
        mark->setVisible(each++ == faceId);
    }
}

void ChangeAvatarLayer::confirm() {
    showPopWait();
    modifyFrame_->onModifySystemHead(faceId_);
}

void ChangeAvatarLayer::onModifyCallBack(const ProfileOutcome& outcome) {
    dismissPopWait();
    if (!std::holds_alternative<FaceChanged>(outcome)) {
        toastProfileReport(outcome);
        return;
    }
    sendUserInfo(yl::VT_MSG_USERHEAD);
    // Not by a transition, which would be refused while the pop-up is still opening.
    onTransitionOutBegin();
    onTransitionOutFinish();
}

} // namespace zandrel
