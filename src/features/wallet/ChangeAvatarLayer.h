#pragma once

#include "account/ModifyFrame.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

/// Lets the player pick one of the built-in faces.
class ChangeAvatarLayer : public TransitionLayer {
public:
    using TransitionLayer::TransitionLayer;

private:
    void ctor() override;
    void onTransitionOutBegin() override;
    void onTransitionOutFinish() override { finishRemoval(); }

    void updateView();
    void pick(std::uint16_t faceId);
    void confirm();
    void onModifyCallBack(const ProfileOutcome& outcome);

    Node* panel_ = nullptr;
    std::vector<Node*> marks_; ///< The first is that of face 1.
    std::shared_ptr<ModifyFrame> modifyFrame_;
    std::uint16_t faceId_ = 0;
};

} // namespace zandrel
