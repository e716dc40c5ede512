/*
 * Builds the settlement dialog of a finished hand from `result_`: a row per player with outcome,
 * score and cards, a button to another game, and a countdown if another hand follows. The contents
 * are made once in `ctor`, and `show` only brings them in. Closing and the end of the countdown
 * hide the dialog, while jumping to another game leaves the table.
 */
#include "games/rummy/play/view/GameEnd.h"

#include "engine/layout/Layout.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/ClientConfig.h"
#include "foundation/GameIcons.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/Notify.h"
#include "games/rummy/play/view/CardSprite.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "protocol/CMD_Game.h"
#include "table/GameFrameEngine.h"
#include "table/GameModel.h"
#include "ui/avatar/HeadSprite.h"

namespace zandrel::rummy {
namespace {

constexpr int countdownSeconds = 5;
constexpr double enterGameDelay = 0.3;
constexpr float cardScale = 0.8F;
constexpr float cardStep = 40;

struct Outcome {
    const char* picture;
    const char* textKey;
};

// An end type other than winner or loser is drawn as dropped; `ctor` has already left out those of
// 0.
Outcome outcomeOf(int endType) {
    switch (endType) {
    case END_WINNER: return {"gamesettlement/rummy_tc_win.png", "rummy_won"};
    case END_LOSER: return {"gamesettlement/rummy_tc_lose.png", "rummy_lost"};
    default: return {"gamesettlement/rummy_tc_drop.png", "rummy_dropped"};
    }
}

/// Who dropped shows nothing, and neither does a winner whom the others left alone.
bool keepsCardsHidden(const HandResult::Chair& chair) {
    return chair.cbEndType == END_DROPPED ||
           (chair.cbEndType == END_WINNER && std::ranges::all_of(chair.cbCardData, std::logical_not()));
}

} // namespace

void GameEnd::ctor() {
    setName("GameEnd");
    auto* root = ExternalFun::loadRootCSBNew("gamesettlement/GameSettlementLayer.csb", *this);
    panel_ = root->require("panel_major");
    bindButtons(*root, {{"btn_close", [this] { setVisible(false); }}});
    // Without a result the dialog has just its close button wired.
    if (!result_) {
        return;
    }
    // Two passes put the winners on top and the others below, each in the order of the chairs.
    for (const bool winners : {true, false}) {
        for (const auto& chair : result_->chairs) {
            if (chair.userItem && chair.cbEndType != 0 && (chair.cbEndType == END_WINNER) == winners) {
                addRow(chair);
            }
        }
    }
    offerGame(result_->wKindID);
    if (result_->handFollows) {
        countDown(countdownSeconds);
    } else {
        panel_->require("countdown")->setVisible(false);
    }
}

void GameEnd::show() {
    setVisible(true);
    scaleTransitionIn(panel_);
}

void GameEnd::addRow(const HandResult::Chair& chair) {
    auto* row = panel_->require<ListView>("userlist")->addItem();
    const auto outcome = outcomeOf(chair.cbEndType);
    // Marks the player's own row.
    row->require("Image_1")->setVisible(chair.userItem->wChairID == result_->ownChair);
    row->require<Sprite>("Image_2")->setPicture(outcome.picture);
    row->require<Label>("outcome")->setText(tr(outcome.textKey));
    row->require<Label>("username")->setText(chair.userItem->szNickName);
    row->require<Label>("point_text")->setText(std::to_string(chair.cbGamePoints));
    row->require("gold")->setVisible(clientConfig().isOpenGoldMode != 0);
    auto* score = row->require<Label>("total_score_0");
    score->setText(ExternalFun::getScoreString(chair.lGameScore));
    // A score of 0 takes the "good" colour.
    score->setTextColor(themeColor(chair.lGameScore < 0 ? "bad" : "good"));

    // The layout has to be settled before the head and the cards are added, as `addCards` reads
    // the holder's height.
    row->layoutNow();
    HeadSprite::createIn(*row->require("head"), HeadInfo::of(*chair.userItem));
    addCards(*row->require("end_card"), chair);
}

void GameEnd::addCards(Node& holder, const HandResult::Chair& chair) const {
    const bool hidden = keepsCardsHidden(chair);
    // A hidden hand becomes `MAX_COUNT` empty bytes, each drawn as a card back, so it shows
    // nothing of the hand, not even its grouping.
    const auto cards = hidden ? CardList(MAX_COUNT, noCard) : chair.cbCardData;
    // Each byte takes a step, so the zeros between the groups keep them one card apart. The layout leaves half a card
    // free on either side of the holder, where the first and the last card reach.
    for (std::size_t index = 0; index < cards.size(); ++index) {
        // Zeros are skipped in an open hand but still use up their index: with a zero at index 3,
        // the cards at 2 and 4 lie at 80 and 160.
        if (hidden || cards[index] != noCard) {
            const Vec2 place(static_cast<float>(index) * cardStep, holder.height() / 2);
            holder.addChild(CardSprite::createCard(cards[index], result_->MagicCard))->setPose({place, cardScale});
        }
    }
}

void GameEnd::offerGame(int kindId) {
    // Without an icon for the game, the button and its panel stay as the layout has them.
    if (const auto icon = ExternalFun::getGameIconPathFun(kindId)) {
        auto* button = panel_->require<Button>("GameBtn");
        button->setImage(*icon);
        panel_->require("JumpOtherGameList")->setVisible(true);
        bindButton(*button, [this, kindId] { jumpToGame(kindId); });
    }
}

void GameEnd::jumpToGame(int kindId) {
    // Standing up comes first, while the socket is still open.
    controller_.gameFrame().StandUp();
    controller_.gameFrame().onCloseSocket();
    // The table is gone by then, so the scene keeps the timer.
    if (auto* scene = controller_.sceneNode()) {
        // The callback holds only the game's number, not `this`, because it runs 0.3 seconds
        // later, when this dialog no longer exists. Without a scene the notice is dropped, but the
        // room is still left.
        scene->after(enterGameDelay, [kindId] { sendClientNotify(notice::EnterGame{.nKindID = kindId}); });
    }
    controller_.onExitRoom();
}

// Each call shows one number and schedules the next a second later, so starting at 5 hides the
// dialog after five seconds. The start must not be negative, since only exactly 0 ends the chain.
void GameEnd::countDown(int secondsLeft) {
    auto* label = panel_->require<Label>("countdown");
    label->setVisible(secondsLeft > 0);
    if (secondsLeft == 0) {
        setVisible(false);
        return;
    }
    label->setText(tr("The game will start in ") + std::to_string(secondsLeft) + tr(" second(s)"));
    after(1, [this, secondsLeft] { countDown(secondsLeft - 1); });
}

} // namespace zandrel::rummy
