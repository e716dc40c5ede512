#pragma once

#include "engine/scene/Node.h"
#include "games/rummy/play/view/HandResult.h"
#include "games/rummy/play/view/TableController.h"

namespace zandrel::rummy {

class GameEnd;
class OwnMoves;
class PileView;
class TableCues;

/// With the rupee sign only in gold mode.
std::string dropCostText(std::int64_t cost);

/// What the table's buttons do, and the menu, confirmations and result table that they open.
class TableButtons {
public:
    enum Tag : int {
        BT_EXIT = 1,
        BT_GIVEUP = 3,
        BT_READY,
        BT_FINISH,
        BT_GROUP,
        BT_DISCARD,
        BT_DECLARE,
        BT_ALLDISCARD,
        BT_RANK,
        BT_ADD_CASH,
        BT_CARDTYPE = 13,
        BT_SET,
        BT_MENU,
        BT_TIP = 21,
        BT_SORT,
        BT_BG,
        BT_BACK,
        BT_FRISTPAY = 26,
        BT_TASK = 38,
        BT_CHANGE,
    };

    /// `root` is the table's layout.
    TableButtons(Node& root, TableController& controller, OwnMoves& moves, PileView& piles, TableCues& cues);

    void OnButtonClickedEvent(Tag tag);
    /// Asks whether to show, with the one raised card.
    void onFinsh();
    /// For when the turn that they ask about is over.
    void closeConfirmations();
    /// Replaces the result table. Without a result it is bare.
    void showResult(std::optional<HandResult> result);
    void hideResult();

private:
    void onMenuEntry(Tag tag);
    void onLobbyEntry(Tag tag);
    void actionMenu(bool show);
    void onGiveUp();
    void changeTable();
    void ShowRank();

    Node& root_;
    TableController& controller_;
    OwnMoves& moves_;
    PileView& piles_;
    TableCues& cues_;
    Weak<Node> confirmation_;
    Weak<GameEnd> result_;
};

} // namespace zandrel::rummy
