/*
 * Fills the two pop-ups about draws, one row per draw. Both load a layout through
 * DrawsPopup::load, which wires the closing buttons and returns the list to fill. The history adds
 * its rows over time from a timer, while the rewards are built at once; the helpers for a draw's
 * date and digits and for a bet are shared by both.
 */
#include "features/lottery/ResultPopups.h"

#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Texts.h"
#include "features/lottery/BetSlip.h"
#include "features/lottery/Timetable.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "ui/avatar/HeadSprite.h"

#include <fmt/format.h>

namespace zandrel::lottery {
namespace {

constexpr double secondsPerRow = 0.02;
constexpr const char* rowTimer = "rows";

void showDraw(Node& row, Term term, const Draw& digits) {
    setText(*row.require("datetime"), fmt::format("{}\n{}", timetable().getTimeOfTerm(term.index), term.day));
    for (std::size_t position = 0; position < digits.size(); ++position) {
        // The layout numbers its digit boxes from 1, so position 0 goes to result_bg1.
        setText(*row.require(fmt::format("result_bg{}/Text_2", position + 1)), std::to_string(digits[position]));
    }
}

/// A slot is grey unless it is selected.
void showBet(Node& row, const Bet& bet, bool won) {
    const auto slots = slotsOf(bet);
    for (std::size_t position = 0; position < slots.size(); ++position) {
        auto* slot = row.require<Widget>(fmt::format("bet_bg{}", position + 1));
        // An empty slot stays unselected even in a winning bet, and its text is cleared below.
        slot->setSelected(won && slots[position]);
        setText(*slot->require("Text_2"), slots[position] ? std::to_string(*slots[position]) : "");
    }
    setText(*row.require("num"), countText(bet));
}

void showHistoryEntry(Node& row, const HistoryEntry& entry) {
    showDraw(row, entry.term, entry.digit);
    row.require("winner")->setVisible(entry.bWinner.has_value());
    row.require("no_winner")->setVisible(!entry.bWinner);
    // Without a winner, the winner's fields keep what the layout gave them, and only the no_winner
    // node is shown.
    if (const auto& winner = entry.bWinner) {
        const HeadInfo head{.dwUserID = winner->userID, .dwCustomID = winner->customID, .wFaceID = winner->faceID};
        HeadSprite::createIn(*row.require("avatar"), head)->enableHeadFrame(true);
        setText(*row.require("name"), winner->name);
        // The bet of a winner is a winning one, so its filled slots are always highlighted.
        showBet(row, winner->betInfo, true);
        setText(*row.require("get"), tr("lottery_get") + ExternalFun::formatScoreSpecil(winner->winGold));
    }
}

void showRecord(Node& row, const TicketRecord& record) {
    showDraw(row, record.term, record.result);
    setText(*row.require("get"), ExternalFun::formatScoreSpecil(record.score));
    auto* lines = row.require<ListView>("ListView_2");
    for (const Bet& bet : record.betArr) {
        Widget& line = *lines->addItem();
        // Marked per bet, since one record can hold both winning and losing bets.
        line.require("win_mark")->setVisible(bet.lucky);
        showBet(line, bet, bet.lucky);
    }
}

} // namespace

ListView& DrawsPopup::load(std::string_view layout) {
    auto* root = ExternalFun::loadRootCSBNew(layout, *this);
    // A tap on the mask closes the pop-up just as the button does.
    bindButtons(*root, {{"mask", &DrawsPopup::animationRemove}, {"btn_close", &DrawsPopup::animationRemove}});
    return *root->require<ListView>("ListView_1");
}

void LotteryTicketHistory::ctor() {
    setName(popupName);
    ListView& list = load("gameCsb/LotteryTicketHistoryLayer.csb");
    // Adds one row per tick, so a long history does not build all its rows and avatars in one
    // frame. The list's own count is the next index, so no counter is needed; 100 entries take
    // about two seconds. The tick after the last row stops the timer, as does the first tick of an
    // empty history.
    const auto addRow = [this, &list] {
        if (const std::size_t next = list.itemCount(); next < historyList_.size()) {
            showHistoryEntry(*list.addItem(), historyList_[next]);
        } else {
            unschedule(rowTimer);
        }
    };
    every(secondsPerRow, addRow, rowTimer);
}

void LotteryTicketReward::ctor() {
    setName(popupName);
    ListView& list = load("gameCsb/LotteryTicketRewardLayer.csb");
    ExternalFun::playSoundEffect(resource("sound/drawing.mp3"));
    for (const TicketRecord& record : rewardList_) {
        showRecord(*list.addItem(), record);
    }
}

} // namespace zandrel::lottery
