#pragma once

#include "account/UserParts.h"
#include "engine/scene/Node.h"
#include "games/rummy/play/view/HandResult.h"
#include "games/rummy/play/view/TableController.h"

namespace zandrel::rummy {

/// Which of the action buttons may be pressed.
struct ActionButtons {
    bool drop = false;
    bool group = false;
    bool discard = false;
    bool finish = false;
};

enum class TipKind { Starting = 1, Waiting, Invite };

/// The rummy table. It shows what the controller tells it and turns the player's touches into the controller's
/// requests. A seat counts from 1, the player's own being 4; any other number changes nothing.
class GameViewLayer : public Node {
public:
    /// Works on the login's part of the user record, which the game's view takes from the record.
    explicit GameViewLayer(TableController& controller) : GameViewLayer(controller, loginState()) {}
    GameViewLayer(TableController& controller, LoginState& login);
    ~GameViewLayer() override;

    // The table as a whole

    /// Ends every animation of the screen and removes the wild card, the effects and the clocks. The controller stops
    /// its own steps.
    void OnResetView();
    void reSetTable();
    /// Clears the deck, the pile, the wild card and the hand, and hides the declare tip and the cues.
    void CleanCard();
    void StartTip(bool show, TipKind kind = TipKind::Starting);
    void SetCellText(std::int64_t cellScore);
    void addToRootLayer(std::shared_ptr<Node> layer, int zOrder);
    [[nodiscard]] int priGameLayerZorder() const;
    void QueryExit();
    /// One of `TableButtons::Tag`; any other only sounds.
    void OnButtonClickedEvent(int tag);

    // Seats

    /// Null forgets the seat's user. The controller stores the record afterwards.
    void OnUpdateUser(int seat, const UserItem* user);
    /// For another table: no seat goes on showing who last sat there.
    void clearSeats();
    void SetBanker(int seat);
    /// The drop mark and the grey tint.
    void setDropped(int seat, bool dropped);
    /// False when the seat has a ring already, or is none. The ring removes itself when it has run out.
    bool startClockRing(int seat, double seconds);
    void removeClockRing(int seat);
    /// The controller stores `extraSeconds`.
    void onUpdataClockTime(int seat, int seconds, std::optional<int> extraSeconds = {});
    void hideClockTime(int seat);

    // The start of a hand

    void showStartCard(int seat, CardByte card, int firstSeat, const std::string& firstNickName);
    void SendCard(CardList hand, int closedCount);
    /// Split by suit, with no deal.
    void ShowHandCard(CardList cards);
    void ShowMagicCard();
    /// For a hand under way: the closed deck, and the open pile from the bottom up. The deal counts as over.
    void restorePiles(int closedCount, const CardList& openPile);
    /// The open pile becomes the closed deck.
    void reDeal();

    // Turns

    void DealCard(CardByte card, int seat, bool automatic);
    void GetCard(CardByte card, int seat);
    /// Another player's discard.
    void Discard(int seat);
    void AutoDiscard(CardByte card);
    void AutoDiscardUser(int seat);
    void setShowCenterCard();
    /// Bottom first.
    [[nodiscard]] CardList openPile() const;
    [[nodiscard]] bool IsMagicCard(CardByte card) const;

    // The own hand

    /// In the order in which they go to the server, which need not be that on the screen.
    [[nodiscard]] Groups handGroups() const;
    [[nodiscard]] int GetCardCount() const;
    /// The points of the cards that are not melded, at most 80.
    [[nodiscard]] int deadwood() const;
    /// The hand as it lies is two runs, one of them pure, with no deadwood.
    [[nodiscard]] bool isShow() const;
    void clearHand();
    [[nodiscard]] bool CheckCard() const;
    void reductionCard();
    /// The hand as the server holds it, back at the table: as the player left it, with nothing raised.
    void restoreHand();
    /// Rebuilds the hand if its cards are not the server's.
    void resync();

    // Controls and cues

    void showActionPanel(bool show);
    void enableActions(ActionButtons buttons);
    void showSort(bool show);
    void enableSort(bool enabled);
    void showDropCost(std::int64_t cost);
    void showDeclareTip(bool show);
    void showDeclareButton(bool show);
    void showCardFrameNode(bool visible);
    void showFinishFrameNode(bool visible);
    void drag_card_en(bool show);

    // The end of a hand, and effects

    void show_bigwin(int seat);
    /// A ring that closes in on the seat.
    void showGameVS_ani(int seat);
    /// A bar that fills in six seconds.
    void ShowWaitQueryCompare();
    void createGameResult(HandResult result);
    /// The result table goes out of sight; the rank button shows it again.
    void hideGameResult();
    /// `win` is in hundredths.
    bool judgeUpRoom(std::int64_t win);
    void upRoom(double delay);
    void onEventUserPropAction(std::uint32_t fromUserId, std::uint32_t toUserId, int propId);

    // Chat and voice

    void ShowUserChat(int seat, const std::string& text);
    /// `number` counts from 1.
    void ShowUserExpression(int seat, int number);
    void ShowUserVoice(int seat, bool playing);

private:
    struct Parts;

    void ctor() override;
    void onExit() override;
    /// `within` widens the slot's own rectangle.
    void bindPile(std::string_view name, void (TableController::*request)(), std::function<bool(Vec2)> within = {});
    void showVerdict();
    void onCardThrown(int cardId, Vec2 world);
    void showDiscardFrom(int seat, double delay);
    void leaveBankrupt();
    /// The chat and voice controls, which only the friend features open.
    void bindChatControls();
    void openChat();
    void onVoiceTouch(int phase);

    TableController& controller_;
    /// The private-room and replay flags.
    LoginState& login_;
    std::unique_ptr<Parts> parts_;
};

} // namespace zandrel::rummy
