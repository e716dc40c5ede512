/*
 * Requests the room's parameters once the pop-up has opened and decides what follows a creation.
 * If the creator does not join, a room made for someone else shows the result layer, and otherwise
 * the session searches for the new room by its number. The view is refreshed in each case.
 */
#include "table/privateroom/CreateLayerModel.h"

namespace zandrel {

CreateLayerModel::CreateLayerModel(Node* scene, PrivateRoomParam param, int level)
    : TransitionLayer(scene, level), scene_(scene), param_(param) {}

void CreateLayerModel::onTransitionInFinish() {
    PriRoom& rooms = PriRoom::getInstance();
    rooms.showPopWait();
    if (PriFrame* session = rooms.getNetFrame()) {
        session->onGetRoomParameter();
    }
}

void CreateLayerModel::onOtherHideEventFinish() {
    // A hidden pop-up must not take the manager's view from the one on screen.
    if (isVisible()) {
        PriRoom::getInstance().setViewFrame(this);
    }
}

void CreateLayerModel::onRoomCreateSuccess() {
    PriRoom& rooms = PriRoom::getInstance();
    const auto& option = rooms.m_bPlayModel == 0 ? rooms.m_tabRoomOption : rooms.m_tabGoldRoomOption;
    // A missing option, or a mode other than 0 and 1, counts as the creator joining, so only the
    // refresh follows.
    const bool creatorStaysOut =
        (rooms.m_bPlayModel == 0 || rooms.m_bPlayModel == 1) && option && option->cbIsJoinGame == 0;
    if (creatorStaysOut) {
        if (rooms.m_bCreateForOther) {
            rooms.getTagLayer(PriRoom::LAYTAG::LAYER_CREATERESULT, scene());
        } else if (PriFrame* session = rooms.getNetFrame()) {
            session->onSearchRoom(rooms.m_tabPriData.dwPersonalRoomID);
        }
    }
    onRefreshInfo();
}

} // namespace zandrel
