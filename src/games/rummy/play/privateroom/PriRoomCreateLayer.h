#pragma once

#include "games/rummy/play/privateroom/CreateChoices.h"
#include "ui/PopupLayer.h"
#include "ui/Popups.h"

#include <span>

namespace zandrel {
class Widget;
} // namespace zandrel

namespace zandrel::rummy {

/// The private-room create dialog of rummy: players, rounds and cell score, then the create-table request once the
/// manager has logged on to a game server for it.
class PriRoomCreateLayer final : public PopupLayer, public ConfigStringTarget {
public:
    static constexpr const char* layoutName = "rummy/res/privateroom/PrivateRoomCreateLayer.csb";
    /// The key-value store's cell score of the last creation.
    static constexpr const char* baseScoreKey = "land_baseScore";

    enum Control {
        BTN_CLOSE = 100,
        TAG_MASK,
        BTN_CREATE = 105,
        BTN_CREATE_1,
        BTN_ENTERGAME,
        BTN_CELLSCORE = 118,
        BTN_ENTERCONDITION,
        BTN_EXITCONDITION,
    };

    PriRoomCreateLayer(Node* scene, PrivateRoomParam param, int level);

    /// The fee list has arrived: the base scores start over and no configuration is chosen.
    void onRefreshFeeList();
    /// Sends the create-table request when the player may create with that status. False leaves the logon to the
    /// manager.
    bool sendCreateTable(std::optional<std::uint8_t> ownStatus);
    void setConfigString(int tag, std::int64_t value) override;

    [[nodiscard]] const CreateChoices& choices() const { return choices_; }
    [[nodiscard]] const std::vector<std::int64_t>& scoreList() const { return m_scoreList; }

private:
    void ctor() override;
    // The dialog lets the pop-up below stay visible while it opens.
    void onTransitionInBegin() override {}
    void onTransitionInFinish() override;

    void addDropDown(Node& place, const char* name, std::span<const CreateOption> options,
                     std::function<void(std::int64_t)> choose);
    void create(Control control);
    void closeDialog();

    PrivateRoomParam param_;
    CreateChoices choices_;
    std::vector<std::int64_t> m_scoreList;
    int selectedFeeBox_ = 0;
    bool m_bLow = false;
};

} // namespace zandrel::rummy
