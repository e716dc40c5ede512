#pragma once

#include "account/UserDetails.h"
#include "account/UserParts.h"
#include "foundation/MoneyType.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"
#include "ui/popups/TaskLayer.h"

namespace zandrel {

class ListView;
class LobbyHost;

namespace yl::csbName {
inline constexpr const char* TaskLayer = "rewards/TaskLayer.csb";
} // namespace yl::csbName

/// The player's tasks. A row knows only its task's id, as every "getuserinfo" reply replaces the records.
class TaskLayer final : public PopupLayer {
public:
    /// Works on the login's part of the user record, which the pop-up that the registry makes takes from the record.
    TaskLayer(Node* scene, TaskParam param, int level) : TaskLayer(scene, param, level, loginState()) {}
    TaskLayer(Node* scene, TaskParam param, int level, LoginState& login)
        : PopupLayer(scene, level), login_(login), inGame_(param.isInGameShow) {}

    void updateView();
    /// From the next updateView on, no row leads away from the table.
    void setIsInGameShow() { inGame_ = true; }
    /// The task counts as claimed at once, and no longer if the claim fails.
    void getReward(const UserTask& task);

private:
    void ctor() override;
    void onExit() override;

    void addRow(const UserTask& task);
    void onRowButton(int taskId);
    void share(int taskId);
    static void onClaimed(Money award, LobbyHost* lobby);
    void refreshLobbyAndClose();

    /// The player's tasks, and the after-game guide's mark.
    LoginState& login_;
    bool inGame_;
    ListView* list_ = nullptr;
    std::vector<Subscription> listeners_;
};

} // namespace zandrel
