#pragma once

#include "engine/widgets/TextInput.h"
#include "features/club/ClubFrame.h"
#include "features/club/ClubPlayConfig.h"
#include "table/privateroom/CreateLayerModel.h"

#include <array>

namespace zandrel {

class Label;

/// What the play-configuration editor opens with: the configuration to change, or none for a new one.
struct ClubConfigParam {
    std::optional<club::ClubConfigInfo> tabConfigInfo;
    int cbMedalMode = 1; ///< 0 offers no settlement in medals.
};

/// Adds, changes or deletes one of the club's play configurations: the table settings that the club keeps under a
/// name. It takes the private rooms' fee lists as a room-create dialog does, and sends its result to the club.
class ClubRoomCreateLayer final : public CreateLayerModel {
public:
    static constexpr std::size_t options = 5;

    ClubRoomCreateLayer(Node* scene, ClubConfigParam param, int level);

    void onRefreshFeeList() override { onRefreshFeeList(false); }
    void onRefreshFeeList(bool fromSwitch);
    /// An accepted value of field 1 to 4.
    void setConfigString(int field, std::int64_t value);
    void onConfigSuccess();
    void animationRemove() override;

    [[nodiscard]] const club::PlayConfigForm& form() const { return form_; }
    /// The place in the option list of the option box marked as chosen.
    [[nodiscard]] std::optional<std::size_t> selectedOption() const { return selected_; }

private:
    void ctor() override;
    void onExit() override;
    void onOtherHideEventFinish() override;
    void onOtherShowEvent() override { setVisible(false); }
    void onOtherHideEvent() override { setVisible(true); }
    void applyMedal();
    [[nodiscard]] const std::vector<tagPersonalTableParameter>& optionList() const;
    void selectOption(std::size_t index);
    void markOptions();
    void showFields();
    void showTax();
    void onFieldEvent(int field, InputEvent event);
    [[nodiscard]] club::CellLimits limits() const;
    void save();
    void deleteConfig();
    void changeGame();
    void closeEditor();

    ClubConfigParam config_;
    club::PlayConfigForm form_;
    std::array<std::string, 5> fallback_{"0", "0", "0", "0", ""};
    std::array<TextInput*, 5> fields_{};
    /// The options on show, as the last filling took them.
    std::vector<tagPersonalTableParameter> options_;
    /// The option box that shows the full mark.
    std::optional<std::size_t> selected_;
    std::string gameName_;
    int kindId_ = 0;
    bool editing_ = false;
    Node* root_ = nullptr;
};

} // namespace zandrel
