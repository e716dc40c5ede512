#pragma once

#include "games/rummy/play/privateroom/CreateChoices.h"
#include "table/privateroom/CreateLayerModel.h"
#include "ui/popups/PrivateScoreInputLayer.h"

#include <span>

namespace zandrel {
class Label;
class Widget;
} // namespace zandrel

namespace zandrel::rummy {

/// The private-room create dialog of rummy: players, rounds and cell score, then the create-table request once the
/// manager has logged on to a game server for it.
class PriRoomCreateLayer final : public CreateLayerModel, public ConfigStringTarget {
public:
    static constexpr const char* layoutName = "rummy/res/privateroom/PrivateRoomCreateLayer.csb";
    /// The names under which the manager finds rummy's create dialog and its share texts.
    static constexpr const char* moduleName = "rummy/PriRoomCreateLayer";
    static constexpr const char* copyShareModule = "rummy/PriRoomCreateLayer.getCopyShareMsg";
    static constexpr const char* inviteShareModule = "rummy/PriRoomCreateLayer.getInviteShareMsg";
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
    void onRefreshFeeList() override;
    /// Sends the create-table request when the player's status allows it.
    bool onLoginPriRoomFinish() override;
    /// False, and nothing sent, when the player has no record on the game connection or is ready for a game.
    bool sendCreateTable(std::optional<std::uint8_t> ownStatus);
    /// The create-table request for the choices made.
    [[nodiscard]] OutPutStream createTablePacket() const;
    void animationRemove() override { scaleTransitionOut(panel_); }

    [[nodiscard]] PriShareMsg getInviteShareMsg(const PriShareDetail& /*detail*/) const override { return {}; }
    [[nodiscard]] PriShareMsg getCopyShareMsg(const PriShareDetail& detail) const override {
        return {.content = copyShareText(detail.dwRoomID)};
    }
    /// The gold panel's input buttons: the score keypad, a level up, hands its number back to `setConfigString`.
    /// Nothing happens for another control or outside the lobby.
    void openScoreInput(Control control);
    void setConfigString(int tag, std::int64_t value) override;

    [[nodiscard]] const CreateChoices& choices() const { return choices_; }
    [[nodiscard]] const std::vector<std::int64_t>& scoreList() const { return m_scoreList; }

private:
    void ctor() override;
    // The dialog lets the pop-up below stay visible while it opens.
    void onTransitionInBegin() override {}
    void onTransitionOutFinish() override { finishRemoval(); }
    void onOtherShowEvent() override { setVisible(false); }
    void onOtherHideEvent() override { setVisible(true); }

    void addDropDown(Node& place, const char* name, std::span<const CreateOption> options,
                     std::function<void(std::int64_t)> choose);
    void create(Control control);
    void showCreateForOthers();
    /// Says what one hand at the chosen point value can cost.
    void showHandCover();
    /// False, with the way to add cash offered, when the player's balance cannot cover a hand of the room.
    bool coversAHand();
    void closeDialog();

    Node* panel_ = nullptr;
    Widget* createForOthers_ = nullptr;
    Label* handCover_ = nullptr;
    CreateChoices choices_;
    std::vector<std::int64_t> m_scoreList;
    int selectedFeeBox_ = 0;
    bool m_bLow = false;
};

} // namespace zandrel::rummy
