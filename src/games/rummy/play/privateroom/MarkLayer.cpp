/*
 * Shows a room's settings and its round-by-round scores on two pages behind a pair of check boxes
 * that act as tabs. The settings are written once, when the dialog is built; the names and score
 * rows are read again from the table each time the score page is opened, so a round that ends
 * while the dialog is up appears on the next switch. Gold mode narrows the score page to the
 * player's own name and scores, in the first column.
 */
#include "games/rummy/play/privateroom/MarkLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/Text.h"
#include "games/rummy/play/GameLayer.h"
#include "games/rummy/play/privateroom/SeriesScores.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "table/privateroom/PriRoom.h"
#include "ui/ClipText.h"

#include <fmt/format.h>

namespace zandrel::rummy {
namespace {

constexpr double watchToastSeconds = 2;
constexpr float nameWidth = 180;
constexpr float nameMeasure = 28;

std::string cutName(const std::string& name) {
    return EllipsisByConfig(name, nameWidth, ClipText::getFontConfig(nameMeasure));
}

} // namespace

MarkLayer::MarkLayer(GameLayer* scene, std::optional<std::int64_t> baseScore, int level)
    : TransitionLayer(scene, level), game_(scene), baseScore_(baseScore) {}

bool MarkLayer::goldMode() const {
    return loginState().bPrivateGoldRoom;
}

void MarkLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    // The mask covers the area behind the board, so a press there closes the dialog as the close
    // button does, but without a click sound.
    bindButtons(*root, {{"panel_mask", [this] { onButtonClickedEvent(); }}}, ClickSound::Off);
    board_ = root->require("spbg");
    bindButtons(*board_, {{"btn_close", [this] { onButtonClickedEvent(); }}});

    config_ = board_->require<CheckBox>("check_config");
    mark_ = board_->require<CheckBox>("check_mark");
    config_->setSelected(true);
    mark_->setSelected(false);
    config_->onChange([this](bool) { onSelectedEvent(CHECK_CONFIG); });
    mark_->onChange([this](bool) { onSelectedEvent(CHECK_MARK); });

    Node* scoreMode = board_->require("Node_jifen");
    scoreMode->setVisible(true);
    configPage_ = scoreMode->require("sp_configbg");
    markPage_ = scoreMode->require("sp_markbg");
    configPage_->setVisible(true);
    markPage_->setVisible(false);

    const PriTableData& data = PriRoom::getInstance().m_tabPriData;
    configPage_->require<Label>("text_score")->setText(fmt::format("{}分", baseScore_.value_or(0)));
    // The round limit, the password and the way of paying are written for rooms without gold only;
    // in gold mode these labels keep what the layout gives them.
    if (!goldMode()) {
        configPage_->require<Label>("text_round")->setText(fmt::format("{}局", data.dwDrawCountLimit));
        configPage_->require<Label>("text_password")->setText(data.bRoomPwd ? "需要密码" : "无需密码");
        configPage_->require<Label>("text_pay")->setText(data.cbPayMode == 0 ? "房主支付" : "AA制支付");
    }

    Node* title = markPage_->require("title_panel");
    for (std::size_t column = 0; column < nameColumns; ++column) {
        names_[column] = title->require<Label>(fmt::format("_text_nick_{}", column + 1));
        // Column 0 stays in both modes, because gold mode puts the player's own name there.
        names_[column]->setVisible(column == 0 || !goldMode());
    }
    list_ = markPage_->require<ListView>("content");
    reloadRows();

    scaleTransitionIn(board_);
}

void MarkLayer::onButtonClickedEvent() {
    animationRemove();
}

void MarkLayer::animationRemove() {
    scaleTransitionOut(board_);
}

void MarkLayer::onSelectedEvent(Control tab) {
    // The box has already changed its own tick by the time this runs, so a refusal has to set both
    // boxes back. m_nSelectIdx still holds the page on show.
    if (tab == CHECK_MARK && game_ && game_->isLookingOn()) {
        mark_->setSelected(false);
        config_->setSelected(m_nSelectIdx == CHECK_CONFIG);
        showToast("You can't use this function during watching!", watchToastSeconds);
        return;
    }
    m_nSelectIdx = tab;
    // Both boxes are set from the chosen tab, so pressing the selected one again cannot leave it
    // unticked.
    config_->setSelected(tab == CHECK_CONFIG);
    mark_->setSelected(tab == CHECK_MARK);
    configPage_->setVisible(tab == CHECK_CONFIG);
    markPage_->setVisible(tab == CHECK_MARK);
    if (tab == CHECK_MARK) {
        showNames();
        reloadRows();
    }
}

void MarkLayer::showNames() {
    if (goldMode()) {
        names_[0]->setText(cutName(loginState().tabAccountInfo.szNickName));
        return;
    }
    for (std::size_t column = 0; column < nameColumns; ++column) {
        // Cleared first, so the name of a player who has left does not stay over an empty chair's
        // column.
        names_[column]->setText("");
        const auto* user = game_ ? game_->getUserInfoByChairID(static_cast<std::uint16_t>(column)) : nullptr;
        if (user) {
            names_[column]->setText(cutName(user->szNickName));
        }
    }
}

void MarkLayer::reloadRows() {
    // Static, so that the reference below has a list to refer to when there is no table.
    static const std::vector<PerChair<std::int64_t>> none;
    const auto& records = game_ ? game_->m_tabMarkRecord : none;
    const bool gold = goldMode();
    const auto rows = roundRows(records.size(), PriRoom::getInstance().m_tabPriData.dwDrawCountLimit, gold);
    const std::optional<std::uint16_t> own = game_ ? std::optional(game_->GetMeChairID()) : std::nullopt;
    // The list is rebuilt from nothing on each call; otherwise reopening the page would add the
    // same rounds again.
    list_->removeAllItems();
    for (const RoundRow& row : rows) {
        Widget* item = list_->addItem();
        auto* round = item->require<Label>("txt_round");
        round->setText("");
        std::array<Label*, nameColumns> scores{};
        for (std::size_t column = 0; column < nameColumns; ++column) {
            scores[column] = item->require<Label>(fmt::format("score_{}", column + 1));
            // The texts are blanked before the record check below, so a row without a record stays
            // empty instead of showing the layout's text.
            scores[column]->setText("");
        }
        if (!row.record) {
            continue;
        }
        const auto& record = records.at(*row.record);
        round->setText(row.label);
        for (std::size_t chair = 0; chair < nameColumns; ++chair) {
            // An empty chair has no score to show, though the record holds a zero for it.
            const bool seated = game_ && game_->getUserInfoByChairID(static_cast<std::uint16_t>(chair));
            // In gold mode every chair but the player's own is passed over. Without a table no
            // chair counts as seated, so no score is written.
            if ((gold && own != chair) || !seated) {
                continue;
            }
            // The record stays indexed by chair while the column may differ: in gold mode a player
            // in chair 3 has record entry 3 shown in column 0.
            Label* score = scores[gold ? 0 : chair];
            const RoundScoreText text = roundScoreText(record.at(chair));
            score->setPictureFont(text.font);
            score->setText(text.text);
        }
    }
}

} // namespace zandrel::rummy
