/*
 * Edits one play configuration of the current club, either a new one or the stored one passed in
 * config_. The constructor step binds the controls and shows a first state; onRefreshFeeList then
 * fills the round options, sets default scores and lays the stored values over them. Field edits
 * pass through setConfigString into form_, and the screen is redrawn from form_. On save, form_
 * becomes a packet, and the editor closes when the club frame reports success. The texts in
 * fallback_ stand in for a field that is left empty.
 */
#include "features/club/ClubRoomCreateLayer.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Button.h"
#include "features/club/ClubGameSelectLayer.h"
#include "foundation/Text.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"
#include "ui/QueryDialog.h"

#include <charconv>

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr double badNameSeconds = 3;

PriRoom& manager() {
    return PriRoom::getInstance();
}

// Reads a whole text as a signed number: "-5" gives -5, while "1e3", an empty text or one too
// large for 64 bits gives nothing.
std::optional<std::int64_t> numberOf(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

ClubRoomCreateLayer::ClubRoomCreateLayer(Node* scene, ClubConfigParam param, int level)
    : CreateLayerModel(scene, PrivateRoomParam{.clubID = clubFrame().m_nCurrentClub}, level),
      config_(std::move(param)) {}

void ClubRoomCreateLayer::ctor() {
    setName("ClubRoomCreateLayer");
    root_ = ExternalFun::loadRootCSBNew("club/ClubRoomCreate.csb", *this);
    if (const auto& game = loginState().m_tabEnterGame) {
        gameName_ = game->_GameName;
        kindId_ = game->_KindID;
    }
    root_->require<Label>("txt_title")->setText(gameName_);
    // Index 4 belongs to field 5, the name, so a name left empty goes back to the game's name.
    fallback_[4] = gameName_;
    form_.name = gameName_;
    // A new configuration starts with medals on; a stored one follows its play mode.
    form_.medal = !config_.tabConfigInfo || config_.tabConfigInfo->cbPlayMode == 1;
    // Comes after the line above because it overrides it: with medal mode 0 the flag is off and
    // the switch is hidden.
    if (config_.cbMedalMode == 0) {
        form_.medal = false;
        root_->require("btn_medal")->setVisible(false);
    }
    // A stored configuration can be deleted but not moved to another game; a new one is the
    // reverse.
    root_->require("btn_delete")->setVisible(config_.tabConfigInfo.has_value());
    root_->require("btn_change")->setVisible(!config_.tabConfigInfo);
    for (std::size_t index = 0; index < fields_.size(); ++index) {
        // Fields count from 1 in the layout and in the events, arrays from 0. The order is cell
        // score, enter score, leave score, contribution value, name, and showFields and fallback_
        // rely on it.
        const int field = static_cast<int>(index) + 1;
        fields_[index] = root_->require<TextInput>(fmt::format("edit_{}", field));
        fields_[index]->onEvent([this, field](InputEvent event) { onFieldEvent(field, event); });
    }
    bindButtons(*root_, {{"btn_close", &ClubRoomCreateLayer::closeEditor},
                         {"sp_bg", [] {}},
                         {"panel_mask", &ClubRoomCreateLayer::closeEditor},
                         {"btn_medal",
                          [this] {
                              // The flag has to turn before the refresh, which picks its option
                              // list by it. Passing true keeps the stored configuration from being
                              // loaded again, which would undo the switch.
                              form_.medal = !form_.medal;
                              applyMedal();
                              onRefreshFeeList(true);
                          }},
                         {"btn_taxFixed",
                          [this] {
                              form_.taxMode = 1;
                              showTax();
                          }},
                         {"btn_taxRate",
                          [this] {
                              form_.taxMode = 2;
                              showTax();
                          }},
                         {"btn_taxSource", [this] { root_->require("panel_source")->setVisible(true); }},
                         {"panel_source", [this] { root_->require("panel_source")->setVisible(false); }},
                         {"btn_source_1",
                          [this] {
                              form_.taxSource = 1;
                              showTax();
                          }},
                         {"btn_source_2",
                          [this] {
                              form_.taxSource = 2;
                              showTax();
                          }},
                         {"check_less",
                          [this] {
                              form_.lessScoreDismiss = !form_.lessScoreDismiss;
                              root_->require<Widget>("check_less")->setSelected(form_.lessScoreDismiss);
                          }},
                         {"btn_sure", &ClubRoomCreateLayer::save},
                         {"btn_delete", &ClubRoomCreateLayer::deleteConfig},
                         {"btn_change", &ClubRoomCreateLayer::changeGame}});
    for (std::size_t index = 0; index < options; ++index) {
        bindButton(*root_->require<Widget>(fmt::format("opt_{}", index + 1)), [this, index] { selectOption(index); });
    }
    // Shows the form as it stands so far. The round options stay unfilled until onRefreshFeeList
    // runs.
    applyMedal();
    showFields();
    showTax();
    registerEventListenr();
    noActionTransitionIn(root_->require("sp_bg"));
}

void ClubRoomCreateLayer::onExit() {
    clubFrame().releaseView(this);
    CreateLayerModel::onExit();
}

void ClubRoomCreateLayer::onOtherHideEventFinish() {
    manager().setViewFrame(this);
}

// Reads the medal flag at the time of the call. Code that needs the list on screen uses options_,
// the copy taken at the last filling.
const std::vector<tagPersonalTableParameter>& ClubRoomCreateLayer::optionList() const {
    return form_.medal ? manager().m_tabGoldRoomConfigList : manager().m_tabFeeConfigList;
}

void ClubRoomCreateLayer::applyMedal() {
    root_->require<Widget>("btn_medal")->setSelected(form_.medal);
    root_->require("node_medal")->setVisible(form_.medal);
}

// lMinEnterScore is a multiple of the cell score, not a score of its own. Without a gold room
// option all limits are 0, so setCellScore brings whatever is typed to 0.
club::CellLimits ClubRoomCreateLayer::limits() const {
    const auto& option = manager().m_tabGoldRoomOption;
    return option ? club::CellLimits{option->lMinCellScore, option->lMaxCellScore, option->lMinEnterScore}
                  : club::CellLimits{};
}

// Rebuilds the options and the values that depend on them. The order matters: first the list and
// its first entry, then the gold room defaults, then the stored configuration over both, and the
// redraw last.
void ClubRoomCreateLayer::onRefreshFeeList(bool fromSwitch) {
    manager().dismissPopWait();
    // The list stays the one taken here until the next filling, even when a stored configuration turns the medal
    // flag over.
    options_ = optionList();
    const auto& list = options_;
    // Gold rooms are never free for a while.
    const bool free = !form_.medal && manager().m_bLimitTimeFree;
    for (std::size_t index = 0; index < options; ++index) {
        auto* box = root_->require<Button>(fmt::format("opt_{}", index + 1));
        // Boxes beyond the end of the list are hidden; with three options, opt_4 and those after
        // it disappear.
        box->setVisible(index < list.size());
        if (index < list.size()) {
            box->setTitle(free ? fmt::format("{}局(免费)", list[index].dwDrawCountLimit)
                               : fmt::format("{}局({}钻石)", list[index].dwDrawCountLimit, list[index].lFeeScore));
        }
    }
    selected_ = list.empty() ? std::nullopt : std::optional<std::size_t>(0);
    form_.option = list.empty() ? std::nullopt : std::optional(list.front());
    // Defaults start at the least allowed: a cell score of 10 with 20 enter times gives 200 for
    // the enter and leave scores. A medal switch runs this too and so resets the three scores.
    if (manager().isCurrentGameOpenPriGold(loginState().nCurGameKind) && manager().m_tabGoldRoomOption) {
        const auto& gold = *manager().m_tabGoldRoomOption;
        form_.cellScore = gold.lMinCellScore;
        form_.enterScore = form_.cellScore * gold.lMinEnterScore;
        form_.leaveScore = form_.enterScore;
        fallback_[0] = std::to_string(form_.cellScore);
        fallback_[1] = std::to_string(form_.enterScore);
        fallback_[2] = std::to_string(form_.leaveScore);
    }
    // Skipped after a medal switch, so that the player's choice of medal stands. loadConfig can
    // change the medal flag, hence the applyMedal that follows it.
    if (config_.tabConfigInfo && !fromSwitch) {
        selected_ = club::loadConfig(form_, *config_.tabConfigInfo, list);
        applyMedal();
        fallback_ = {std::to_string(form_.cellScore), std::to_string(form_.enterScore),
                     std::to_string(form_.leaveScore), std::to_string(form_.taxValue), form_.name};
        root_->require<Widget>("check_less")->setSelected(form_.lessScoreDismiss);
    }
    showFields();
    showTax();
    markOptions();
}

void ClubRoomCreateLayer::markOptions() {
    for (std::size_t index = 0; index < options; ++index) {
        // An empty selected_ equals no index, so without options no box is marked.
        root_->require<Widget>(fmt::format("opt_{}", index + 1))->setSelected(index == selected_);
    }
}

void ClubRoomCreateLayer::selectOption(std::size_t index) {
    const auto& list = options_;
    // Ignores a box past the end of the list and the one already chosen.
    if (index >= list.size() || index == selected_) {
        return;
    }
    selected_ = index;
    form_.option = list[index];
    markOptions();
}

void ClubRoomCreateLayer::showFields() {
    const std::array<std::string, 5> shown{std::to_string(form_.cellScore), std::to_string(form_.enterScore),
                                           std::to_string(form_.leaveScore), std::to_string(form_.taxValue),
                                           form_.name};
    for (std::size_t index = 0; index < fields_.size(); ++index) {
        // A field being edited is skipped, so a redraw does not overwrite what the player is
        // typing.
        if (!fields_[index]->isEditing()) {
            fields_[index]->setText(shown[index]);
        }
    }
}

void ClubRoomCreateLayer::showTax() {
    root_->require<Widget>("btn_taxFixed")->setSelected(form_.taxMode == 1);
    root_->require<Widget>("btn_taxRate")->setSelected(form_.taxMode == 2);
    root_->require("sp_percent")->setVisible(form_.taxMode == 2);
    root_->require<Button>("btn_taxSource")->setTitle(club::taxSourceText(form_.taxMode, form_.taxSource));
    root_->require<Button>("btn_source_1")->setTitle(club::taxSourceText(form_.taxMode, 1));
    // Each redraw also closes the source panel, which is how picking a source dismisses it.
    root_->require("panel_source")->setVisible(false);
}

// Values are taken over on Ended; Began just notes that an edit has started, for closeEditor. An
// empty text puts the fallback back into the field and leaves form_ as it was.
void ClubRoomCreateLayer::onFieldEvent(int field, InputEvent event) {
    const auto index = static_cast<std::size_t>(field - 1);
    if (event == InputEvent::Began) {
        editing_ = true;
        return;
    }
    if (event != InputEvent::Ended) {
        return;
    }
    const std::string typed = fields_[index]->text();
    if (typed.empty()) {
        fields_[index]->setText(fallback_[index]);
        return;
    }
    if (field == 5) {
        form_.name = typed;
        fallback_[index] = typed;
        return;
    }
    // A text that is no number counts as 0 and then meets the rules of its field; as a cell score
    // it becomes the least allowed.
    setConfigString(field, numberOf(typed).value_or(0));
}

void ClubRoomCreateLayer::setConfigString(int field, std::int64_t value) {
    switch (field) {
    case 1:
        // The enter and leave scores move with the cell score, so all three fallbacks are renewed.
        club::setCellScore(form_, value, limits());
        fallback_[0] = std::to_string(form_.cellScore);
        fallback_[1] = std::to_string(form_.enterScore);
        fallback_[2] = std::to_string(form_.leaveScore);
        break;
    // The result of this call and the next is not needed: after a refusal form_ is unchanged, and
    // showFields writes its value over the typed one.
    case 2: club::setEnterScore(form_, value, limits()); break;
    case 3: club::setLeaveScore(form_, value); break;
    case 4:
        // Clamping comes before the cast, which would otherwise wrap: 5000000000 becomes
        // 4294967295 instead of 705032704, and -5 becomes 0.
        form_.taxValue = static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, UINT32_MAX));
        fallback_[3] = std::to_string(form_.taxValue);
        break;
    default: return;
    }
    showFields();
}

// Checks that an option is chosen and that the name is acceptable before anything is sent; each
// failure shows a toast and leaves the editor open.
void ClubRoomCreateLayer::save() {
    if (!form_.option) {
        showToast("未选择玩法配置!", club::toastSeconds);
        return;
    }
    if (ExternalFun::isContainBadWords(form_.name)) {
        showToast("大联盟名称包含敏感词汇!", badNameSeconds);
        return;
    }
    manager().m_bCreateForOther = false;
    manager().m_bPlayModel = 0;
    // The presence of an id decides whether configPacket builds a change or a new configuration.
    const std::optional<std::uint32_t> configId =
        config_.tabConfigInfo ? std::optional(config_.tabConfigInfo->dwConfigID) : std::nullopt;
    const OutPutStream packet = club::configPacket(form_, configId, loginState().tabAccountInfo.dwUserID,
                                                   clubFrame().m_nCurrentClub, static_cast<std::uint16_t>(kindId_));
    // The handler is set before the request goes out, so it is in place for the answer. It acts on
    // ConfigSuccess alone; after other outcomes the editor stays open with its values.
    clubFrame().setViewFrame(this, [this](const ClubOutcome& outcome) {
        if (std::holds_alternative<club::ConfigSuccess>(outcome)) {
            onConfigSuccess();
        }
    });
    clubFrame().sendGroupConfigInfo(&packet);
}

void ClubRoomCreateLayer::onConfigSuccess() {
    removeAtOnce();
}

void ClubRoomCreateLayer::deleteConfig() {
    if (!config_.tabConfigInfo) {
        return;
    }
    // The id is copied into the callback, which runs later, when the player answers. On a yes the
    // request is sent and the editor closes without waiting for its outcome.
    add<QueryDialog>("确认是否删除该玩法！", [this, configId = config_.tabConfigInfo->dwConfigID](bool confirmed) {
        if (confirmed) {
            clubFrame().sendDeleteGroupConfig(clubFrame().m_nCurrentClub, configId);
            removeAtOnce();
        }
    })->setCanTouchOutside(false);
}

// Opens the game selection over the lobby and then closes this editor. If the scene is no
// LobbyHost, the editor just closes. The removal comes last because the lines before it still use
// this layer.
void ClubRoomCreateLayer::changeGame() {
    auto* lobby = dynamic_cast<LobbyHost*>(scene());
    if (lobby) {
        lobby->addPopLayer(create<ClubGameSelectLayer>(&lobby->sceneNode(), PrivateRoomParam{}, SECOND_LEVEL));
    }
    removeAtOnce();
}

// Once a field has been opened, the first press ends the editing and keeps the editor; the
// exchange clears the flag, so the next press closes it.
void ClubRoomCreateLayer::closeEditor() {
    if (std::exchange(editing_, false)) {
        for (TextInput* field : fields_) {
            field->endEditing();
        }
        return;
    }
    removeAtOnce();
}

// The hide event is sent while the layer is still in place, before it is removed.
void ClubRoomCreateLayer::animationRemove() {
    sendHideEvent();
    removeAtOnce();
}

} // namespace zandrel
