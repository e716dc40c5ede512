#pragma once

#include "account/PriRoomParam.h"
#include "features/club/ClubScreen.h"
#include "foundation/GameEntry.h"

namespace zandrel {

namespace club {

/// The games whose private rooms are open, in the game list's order, never kind 401.
std::vector<GameEntry> privateRoomGames();
/// The game that a new club table is for: kind 200 when it qualifies, else the last that does; 0 for none.
int roomCreationKind(const std::vector<GameEntry>& games);

} // namespace club

/// A drop-down of the games with private rooms, over the creation of a club table; picking one announces its kind.
class ClubGameSelectLayer final : public ClubPopup {
public:
    ClubGameSelectLayer(Node* scene, PrivateRoomParam param, int level);

    void animationRemove() override { removeAtOnce(); }

private:
    void ctor() override;
    void onEnter() override;
    void onTransitionInBegin() override {}
    void onTransitionOutBegin() override {}
    void onOtherShowEvent() override {}
    void showList(bool shown);

    std::vector<GameEntry> games_;
    Node* root_ = nullptr;
};

} // namespace zandrel
