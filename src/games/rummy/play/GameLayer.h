#pragma once

#include "games/rummy/play/view/TableController.h"
#include "protocol/CMD_Game.h"
#include "table/GameModel.h"

namespace zandrel::rummy {

class GameViewLayer;
struct HandResult;

/// The rummy table's controller. It keeps what the server has said of the hand, drives the table screen by it, and
/// turns the player's moves into requests. Its delayed steps are actions, so a reset or a lost link cancels them.
class GameLayer final : public GameModel, public TableController {
public:
    using GameModel::GameModel;

    [[nodiscard]] GameViewLayer& view() const { return *view_; }
    /// Set when a private room's series has ended: from then on the seat records stay as they are.
    bool isPriOver = false;
    /// In a private room, each finished round's scores by chair, the oldest first.
    std::vector<PerChair<std::int64_t>> m_tabMarkRecord;
    /// The player only watches the table.
    [[nodiscard]] bool isLookingOn() const;

    // Messages

    void OnResetGameEngine() override;
    void onEventGameScene(std::uint16_t status, InputStream& body) override;
    void onEventGameMessage(std::uint16_t sub, InputStream& body) override;

    // Turns

    GameModel& model() override { return *this; }
    [[nodiscard]] CardByte magicCard() const override { return hand_.magicCard; }
    [[nodiscard]] CardByte currentCard() const override { return hand_.currentCard; }
    [[nodiscard]] std::int64_t giveUpScore() const override { return giveUpScore_; }
    [[nodiscard]] const std::optional<ServerGrouping>& serverGrouping() const override { return grouping_; }
    [[nodiscard]] bool isCurrentUser() const override;

    void UpdataControl() override;
    void SendDealCard() override;
    void SendGetCard() override;
    /// A discard that leaves a show is a show by itself. After any other, with `finish`, the caller shows.
    void SendDiscard(CardByte card, bool finish) override;
    void SendFinish() override;
    void SendDeclare(bool automatic) override;
    void SendSort() override;
    void onGiveUp() override;

    /// Also puts a ring on the chair's seat, unless it has one.
    void SetGameClock(std::uint16_t chair, int id, int seconds) override;
    /// Removes the chair's ring, and stops the countdown whichever chair it follows.
    void KillGameClock(std::uint16_t chair);
    void stopAllClock();

    // Seats and leaving

    [[nodiscard]] int SwitchViewChairID(std::uint16_t chair) const override { return seatAmong(GAME_PLAYER, chair); }
    [[nodiscard]] int onGetSitUserNum() const override;
    [[nodiscard]] const UserItem* getUserInfoByChairID(std::uint16_t chair) const override;
    /// The stored record that names the chair, or else the one stored under it.
    [[nodiscard]] const UserItem* getSaveUserInfos(std::uint16_t chair) const;
    [[nodiscard]] std::string GetUserNickName(std::uint16_t chair) const;

    void onEventUserEnter(std::uint16_t table, std::uint16_t chair, const UserItem& user) override;
    void onEventUserStatus(const UserItem& user, const tagUserStatus& now, const tagUserStatus& before) override;
    void onEventUserPropAction(std::uint32_t fromUserId, std::uint32_t toUserId, int propId) override;
    void onUserChat(const ChatRecord& record, std::uint16_t chair) override;
    void onUserExpression(const ChatRecord& record, std::uint16_t chair) override;
    void onUserVoiceStart(const UserItem& user, const std::string& path) override;
    void onUserVoiceEnded(const UserItem& user, const std::string& path) override;
    void onSystemMessage(std::uint16_t type, const std::string& text) override;
    void onExitTable(bool stayOnScreen = false) override;
    void onExitRoom() override;

    [[nodiscard]] int priGameLayerZorder() const override;
    [[nodiscard]] std::optional<VideoLayerConfig> getVideoLayerConfig() const override;

private:
    /// What a reset forgets.
    struct Hand {
        std::uint16_t currentUser = yl::INVALID_CHAIR;
        PerChair<std::uint8_t> playStatus{};
        CardByte magicCard = noCard;
        CardByte currentCard = noCard;
        Money cellScore = 0;
        std::uint16_t shower = yl::INVALID_CHAIR; ///< Whoever has shown: the others now declare.
        bool hasDeclared = false;                 ///< The own cards are in, by a show or a declaration.
    };

    static bool isChair(std::uint16_t chair) { return chair < GAME_PLAYER; }
    [[nodiscard]] bool isPlaying(std::uint16_t chair) const { return isChair(chair) && hand_.playStatus[chair] == 1; }
    [[nodiscard]] bool isMe(std::uint16_t chair) const { return isChair(chair) && chair == GetMeChairID(); }

    // GameLayer.cpp
    void ctor() override;
    void onExit() override { stopAllClock(); }
    [[nodiscard]] std::optional<int> getGameKind() const override { return KIND_ID; }
    Node* CreateView() override;
    void onFreeScene(const CMD_S_StatusFree& scene);
    void onGameScene(const CMD_S_StatusPlay& scene);
    void onSubGameStart(const CMD_S_GameStart& start);
    double showToss(const CMD_S_GameStart& start);
    void beginPlay();
    void onSubDealCard(const CMD_S_DealCard& draw);
    void onSubGetCard(const CMD_S_GetCard& take);
    void onSubDiscard(const CMD_S_Discard& discard);
    void onSubFinish(std::uint16_t shower);
    void onSubNextTurn(const CMD_S_CurrentUser& turn);
    void onSubExtraTime(const CMD_S_ExtraTime& extra);
    void onSubGameEnd(const CMD_S_GameEnd& end);
    [[nodiscard]] HandResult resultOf(const CMD_S_GameEnd& end) const;
    /// A private room's series has had its last hand: it has ended, or played as many as it allows.
    [[nodiscard]] bool seriesOver() const;
    void setCellScore(Money cellScore);
    void setDropPoints(int points);
    void storeGrouping(const GroupBlock& block, CardByte lastCard);

    // GameLayerTurns.cpp
    void requestDraw(std::uint16_t sub);
    void leaveHand(std::uint16_t chair);
    bool OnEventGameClockInfo(std::uint16_t chair, int seconds, int id) override;
    [[nodiscard]] std::optional<int> extraTimeOf(std::uint16_t chair) const;
    void setExtraTime(std::uint16_t chair, int seconds);
    static void vibrate();

    // GameLayerSeats.cpp
    void OnUpdateUser(int seat, const UserItem* user) override;
    void UpdateUserNode();
    void showChair(std::uint16_t chair, const std::optional<UserItem>& user);
    void storeUser(const UserItem& user);
    void forgetUser(std::uint32_t userId);
    void onStandUp();
    [[nodiscard]] std::string leaveHandQuestion() const override;
    void onSubNoticeAddScore(const std::string& text);
    void refreshPrivateLayer();
    void placePrivateLayer(std::shared_ptr<Node> layer) override;
    [[nodiscard]] std::shared_ptr<Marquee> createMarquee() const override;

    GameViewLayer* view_ = nullptr;
    std::optional<std::pair<std::uint16_t, std::uint16_t>> shownPlace_; ///< The own table and chair at the last scene.
    Hand hand_;
    Money giveUpScore_ = 0;
    PerChair<std::uint16_t> extraTime_{};
    bool canGetCard_ = true; ///< False during the deal, and while a draw is unanswered.
    std::optional<ServerGrouping> grouping_;
    PerChair<std::optional<UserItem>> seatRecords_;
    Weak<Node> lowBalanceDialog_;
};

} // namespace zandrel::rummy
