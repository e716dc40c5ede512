#pragma once

#include "table/privateroom/PriRoom.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

/// The base of a game's private-room create pop-up. The manager binds it as its view: it asks for the room's
/// parameters when it has opened, takes the view back when a pop-up above it closes, and decides what follows a
/// creation. A game overrides `onRefreshFeeList`, `onLoginPriRoomFinish` (it sends the create-table request there) and
/// the share texts.
class CreateLayerModel : public TransitionLayer, public PriRoomView {
public:
    CreateLayerModel(Node* scene, PrivateRoomParam param, int level);

    void onRefreshInfo() override {}
    void onRefreshFeeList() override {}
    bool onLoginPriRoomFinish() override { return false; }
    void onRoomCreateSuccess() override;

    [[nodiscard]] virtual PriShareMsg getInviteShareMsg(const PriShareDetail& /*detail*/) const { return {}; }
    [[nodiscard]] virtual PriShareMsg getCopyShareMsg(const PriShareDetail& /*detail*/) const { return {}; }

protected:
    void onTransitionInBegin() override { sendShowEvent(); }
    void onTransitionInFinish() override;
    void onTransitionOutBegin() override { sendHideEvent(); }
    void onOtherHideEventFinish() override;

    [[nodiscard]] const PrivateRoomParam& param() const { return param_; }
    [[nodiscard]] Node* scene() const { return scene_.get(); }

private:
    Weak<Node> scene_;
    PrivateRoomParam param_;
};

} // namespace zandrel
