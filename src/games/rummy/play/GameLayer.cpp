/*
 * Turns the server's scene and game messages into the state of the hand, the clocks and calls on
 * the view. A scene rebuilds the table as a whole, while messages move the hand on step by step
 * from start to end. The handlers share hand_, grouping_ and canGetCard_, which the controls and
 * the view work from, so a handler stores the news before the calls that show it. Deal, first turn
 * and result run later as actions, and the next start cancels whatever is still pending.
 */
#include "games/rummy/play/GameLayer.h"

#include "account/DailyGates.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Log.h"
#include "foundation/Notify.h"
#include "games/rummy/play/view/GameViewLayer.h"
#include "platform/EventClientTrack.h"
#include "presentation/Sounds.h"
#include "protocol/Codec.h"
#include "table/privateroom/PriRoom.h"

namespace zandrel::rummy {

namespace {

// Seconds after the message.
constexpr double dealDelay = 1.5;
constexpr double firstTurnDelay = 6.3;
// Added to both delays above, so the gap between deal and first turn stays the same: with a toss
// the cards go out at 2.6 seconds and play begins at 7.4.
constexpr double tossSeconds = 1.1;
constexpr double reDealDelay = 1.5;
constexpr double resultDelay = 2;

constexpr double higherRoomDelay = 5;
// The count must exceed this and includes the hand just ended, so the eleventh hand is the first
// that can bring the offer.
constexpr int handsBeforeHigherRoom = 10;

// Copies the whole block, filler included. A caller that wants fewer cards passes a span cut to
// length, as onGameScene does for the pile.
template <typename Bytes>
CardList cardsOf(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

/// The number of hands of this game that the player has now played.
std::int64_t countHand(const LoginState& login) {
    const int kind = login.m_enterServerInfo ? login.m_enterServerInfo->wKindID : KIND_ID;
    dailyGates().addPlayRoundCount(kind);
    return dailyGates().getPlayRoundCount(kind);
}

} // namespace

void GameLayer::ctor() {
    setName("GameLayer");
    GameModel::ctor();
    ExternalFun::playBackgroudAudio("sound_res/rummy_bgm.mp3");
}

Node* GameLayer::CreateView() {
    addResourceFolder(RES, true);
    view_ = add<GameViewLayer>(*this);
    return view_;
}

// Clears only hand_. The grouping, drop cost, extra times and canGetCard_ outlive it, so
// onSubGameStart sets each of them itself.
void GameLayer::OnResetGameEngine() {
    GameModel::OnResetGameEngine();
    stopAllActions();
    view_->OnResetView();
    hand_ = {};
}

// Call it after assigning hand_, which puts the score back to 0, and before setDropPoints, which
// multiplies by the stored value. A negative score becomes 0.
void GameLayer::setCellScore(Money cellScore) {
    // No multiple of it that the table shows may overflow.
    hand_.cellScore = std::clamp<Money>(cellScore, 0, std::numeric_limits<Money>::max() / hundredthsPerRupee);
    view_->SetCellText(hand_.cellScore);
}

void GameLayer::setDropPoints(int points) {
    giveUpScore_ = points * hand_.cellScore;
    view_->showDropCost(giveUpScore_);
}

void GameLayer::storeGrouping(const GroupBlock& block, CardByte lastCard) {
    grouping_ = ServerGrouping{cardsOf(block), lastCard};
}

void GameLayer::onEventGameScene(std::uint16_t status, InputStream& body) {
    setGameStatus(status);
    view_->reSetTable();
    // Seats are cleared only if the table or chair differs from the last scene's: a second scene
    // for table 12, chair 1 keeps them, a move to table 13 clears them. The first scene always
    // clears, as shownPlace_ is still empty.
    if (const std::pair place(GetMeTableID(), GetMeChairID()); std::exchange(shownPlace_, place) != place) {
        view_->clearSeats();
    }
    if (const UserItem* me = GetMeUserItem(); me && me->cbUserStatus != yl::US_LOOKON) {
        storeUser(*me);
    }
    // The exchange lowers the flag, so one change of table is recorded once, however many scenes
    // follow.
    if (std::exchange(processState().bClickChangeDesk, false)) {
        EventClientTrack::record(ClientPoint::GAME_SWITCH_TABLE_TIME);
    }
    // Only a play scene in which the player holds cards stores a new grouping, so an old one must
    // not survive into the others.
    grouping_.reset();
    if (status == GAME_STATUS_FREE) {
        onFreeScene(read_netdata<CMD_S_StatusFree>(body));
    } else if (status == GAME_STATUS_PLAY) {
        onGameScene(read_netdata<CMD_S_StatusPlay>(body));
    }
    UpdateUserNode();
    dismissPopWait();
}

void GameLayer::onFreeScene(const CMD_S_StatusFree& scene) {
    loginPart().bPrivateGoldRoom = scene.cbPlayMode == PLAY_MODE_PRIVATE_GOLD;
    // A hand may have ended while the link was down.
    stopAllClock();
    view_->showActionPanel(false);
    view_->enableSort(false);
    view_->CleanCard();
    setCellScore(scene.lCellScore);
    // Set without setDropPoints, so the amount is ready but the view is not told to show a cost
    // between hands.
    giveUpScore_ = FIRST_DROP_POINTS * hand_.cellScore;
    extraTime_ = scene.wExtraTime;
}

void GameLayer::onGameScene(const CMD_S_StatusPlay& scene) {
    loginPart().bPrivateGoldRoom = scene.cbPlayMode == PLAY_MODE_PRIVATE_GOLD;
    // The members not listed take their defaults: no shower, nothing declared and a cell score of
    // 0 until setCellScore below.
    hand_ = {scene.wCurrentUser, scene.cbPlayStatus, scene.cbMagicCard, scene.cbCurrentCard};
    if (isChair(scene.wFinishUser)) {
        hand_.shower = scene.wFinishUser;
        // While bShowDeclare is set the player has still to declare. Once somebody has shown and
        // it is clear, nothing more is expected, so leaveHandQuestion treats the own cards as in.
        hand_.hasDeclared = !scene.bShowDeclare;
    }
    extraTime_ = scene.wExtraTime;
    canGetCard_ = true;
    // Back at a table in the middle of a round, which the latest tip, counting the rounds played out, leaves out.
    if (PriTableData& room = PriRoom::getInstance().m_tabPriData;
        loginPart().bPrivateRoom && !std::exchange(room.roundInPlayCounted, true)) {
        // The flag makes this happen once a round: a tip of 3 rounds becomes 4, and a second scene
        // in the same round leaves it at 4. Outside private rooms the flag is not touched.
        ++room.dwPlayCount;
        refreshPrivateLayer();
    }
    setCellScore(scene.lCellScore);
    setDropPoints(scene.bDisCard ? MIDDLE_DROP_POINTS : FIRST_DROP_POINTS);
    const bool inHand = isPlaying(GetMeChairID());
    // Overrides the status set from the scene: a hand is in play at the table, but for someone who
    // is not in it the game counts as free.
    setGameStatus(inHand ? GAME_STATUS_PLAY : GAME_STATUS_FREE);

    view_->SetBanker(SwitchViewChairID(scene.wBankerUser));
    view_->CleanCard();
    view_->StartTip(false);
    if (scene.wFinishUser != yl::INVALID_CHAIR) {
        view_->showDeclareTip(true);
        view_->showDeclareButton(scene.bShowDeclare);
    }
    // SetGameClock keeps a ring that the seat already has, so the old clocks must go before the
    // remaining time is set.
    stopAllClock();
    SetGameClock(scene.wCurrentUser, IDI_USER_ADD_SCORE, scene.cbRemainingTime);

    // The count comes from the message and is capped first, because first() must not be asked for
    // more than the span holds.
    const auto pile =
        std::span(scene.cbDealCardpool).first(std::min<std::size_t>(scene.cbDealCardpoolCount, FULL_COUNT));
    view_->restorePiles(std::max(FULL_COUNT - scene.cbDealCardCount, 0), cardsOf(pile));
    view_->enableSort(true);
    view_->ShowMagicCard();
    if (inHand) {
        // Stored before restoreHand, so that the view can read it through serverGrouping() while
        // it rebuilds the hand.
        storeGrouping(scene.cbFinishCard, scene.cbLastCard);
        view_->restoreHand();
    }
    UpdataControl();
}

void GameLayer::onEventGameMessage(std::uint16_t sub, InputStream& body) {
    switch (sub) {
    case SUB_S_GAME_START: onSubGameStart(read_netdata<CMD_S_GameStart>(body)); break;
    case SUB_S_DEAL_CARD: onSubDealCard(read_netdata<CMD_S_DealCard>(body)); break;
    case SUB_S_GET_CARD: onSubGetCard(read_netdata<CMD_S_GetCard>(body)); break;
    case SUB_S_DISCARD: onSubDiscard(read_netdata<CMD_S_Discard>(body)); break;
    case SUB_S_USER_FINISH: onSubFinish(read_netdata<CMD_S_Finish>(body).wFinishUser); break;
    case SUB_S_GAME_END: onSubGameEnd(read_netdata<CMD_S_GameEnd>(body)); break;
    case SUB_S_NEXT_TURN: onSubNextTurn(read_netdata<CMD_S_CurrentUser>(body)); break;
    case SUB_S_EXTRA_TIME: onSubExtraTime(read_netdata<CMD_S_ExtraTime>(body)); break;
    case SUB_S_STARTING: view_->StartTip(true, TipKind::Starting); break;
    case SUB_S_STAND_UP: onStandUp(); break;
    case SUB_S_SORT: {
        const auto sorted = read_netdata<CMD_S_SortCard>(body);
        // Only the stored grouping changes; the view is not called here.
        storeGrouping(sorted.cbFinishCard, sorted.cbLastCard);
        break;
    }
    case SUB_S_REDEALCARD:
        runAction(act::after(reDealDelay, [this] {
            view_->reDeal();
            UpdataControl();
        }));
        break;
    default: log::info("rummy message {} is ignored", sub);
    }
}

void GameLayer::onSubGameStart(const CMD_S_GameStart& start) {
    // Must come first: it cancels the last hand's delayed steps and empties hand_, which is filled
    // again below.
    OnResetGameEngine();
    setGameStatus(GAME_STATUS_PLAY);
    hand_ = {start.wCurrentUser, start.cbPlayStatus, start.cbMagicCard, start.cbCurrentCard};
    extraTime_.fill(TIME_USER_ADD_SCORE);
    grouping_.reset();
    // Stays false through toss and deal until beginPlay raises it.
    canGetCard_ = false;
    setCellScore(start.lCellScore);
    setDropPoints(FIRST_DROP_POINTS);

    view_->StartTip(false);
    view_->SetBanker(SwitchViewChairID(start.wBankerUser));
    view_->CleanCard();
    for (std::uint16_t chair = 0; chair < GAME_PLAYER; ++chair) {
        const UserItem* seated = getSaveUserInfos(chair);
        view_->setDropped(SwitchViewChairID(chair), false);
        // The pointer may lead into seatRecords_, which showChair overwrites, so the record is
        // copied into the optional before the call.
        showChair(chair, seated ? std::optional(*seated) : std::nullopt);
    }

    const double toss = showToss(start);
    // Hands are counted by statuses of 1: with three of them, three hands and one further card
    // come off FULL_COUNT.
    const int closedCount = FULL_COUNT - HAND_COUNT * static_cast<int>(std::ranges::count(start.cbPlayStatus, 1)) - 1;
    // The cards are captured by value, since the message is gone when the action runs.
    runAction(act::after(dealDelay + toss, [this, cards = cardsOf(start.cbHandCardData), closedCount] {
        view_->SendCard(cards, closedCount);
    }));
    runAction(act::after(firstTurnDelay + toss, [this] { beginPlay(); }));

    if (loginPart().bPrivateRoom) {
        PriTableData& room = PriRoom::getInstance().m_tabPriData;
        ++room.dwPlayCount;
        // Marks this round as counted, so that a scene received during it does not count it again.
        room.roundInPlayCounted = true;
        refreshPrivateLayer();
    }
}

// Returns the seconds by which the deal has to wait. The first chair's card alone tells whether
// there was a toss; if it is noCard, nothing is shown and the delay is 0.
double GameLayer::showToss(const CMD_S_GameStart& start) {
    if (start.cbStarCard[0] == noCard) {
        return 0;
    }
    for (std::uint16_t chair = 0; chair < GAME_PLAYER; ++chair) {
        view_->showStartCard(SwitchViewChairID(chair), start.cbStarCard[chair], SwitchViewChairID(start.wCurrentUser),
                             GetUserNickName(start.wCurrentUser));
    }
    return tossSeconds;
}

void GameLayer::beginPlay() {
    SetGameClock(hand_.currentUser, IDI_USER_ADD_SCORE, TIME_USER_ADD_SCORE);
    canGetCard_ = true;
    UpdataControl();
    if (!isCurrentUser()) {
        vibrate();
    }
}

void GameLayer::onSubDealCard(const CMD_S_DealCard& draw) {
    // The grouping describes the player's own hand, so it is read only from the player's own draws
    // and discards.
    if (isMe(draw.wDealUser)) {
        storeGrouping(draw.cbFinishCard, draw.cbLastCard);
    }
    view_->DealCard(draw.cbDealCard, SwitchViewChairID(draw.wDealUser), draw.bAutoOut);
    view_->showCardFrameNode(false);
}

void GameLayer::onSubGetCard(const CMD_S_GetCard& take) {
    if (isMe(take.wGetUser)) {
        storeGrouping(take.cbFinishCard, take.cbLastCard);
    }
    view_->GetCard(take.cbGetCard, SwitchViewChairID(take.wGetUser));
    UpdataControl();
    view_->showCardFrameNode(false);
}

void GameLayer::onSubDiscard(const CMD_S_Discard& discard) {
    hand_.currentUser = discard.wCurrentUser;
    hand_.currentCard = discard.cbDiscard;
    // Stops the countdown whichever chair it follows, so it has to precede SetGameClock; the other
    // way round it would stop the next player's.
    KillGameClock(discard.wDiscardUser);
    SetGameClock(discard.wCurrentUser, IDI_USER_ADD_SCORE, TIME_USER_ADD_SCORE);
    canGetCard_ = true;
    UpdataControl();

    if (isMe(discard.wDiscardUser)) {
        storeGrouping(discard.cbFinishCard, discard.cbLastCard);
        view_->drag_card_en(false);
        if (discard.bAutoOut) {
            // A discard made for the player costs the first drop too.
            setDropPoints(MIDDLE_DROP_POINTS);
            view_->AutoDiscard(discard.cbDiscard);
        } else {
            view_->resync();
        }
        return;
    }
    const int seat = SwitchViewChairID(discard.wDiscardUser);
    if (discard.bAutoOut) {
        view_->AutoDiscardUser(seat);
    } else {
        view_->Discard(seat);
    }
    // Someone who is out of the hand has no cards to bring into line.
    if (isPlaying(GetMeChairID())) {
        view_->resync();
    }
}

void GameLayer::onSubFinish(std::uint16_t shower) {
    hand_.shower = shower;
    hand_.hasDeclared = hand_.hasDeclared || isMe(shower);
    view_->showCardFrameNode(false);
    KillGameClock(shower);
    view_->setShowCenterCard();
    // The shower's cards are already in, and someone who has dropped or only watches has none to
    // declare.
    const bool mustDeclare = !isMe(shower) && isPlaying(GetMeChairID());
    for (std::uint16_t chair = 0; chair < GAME_PLAYER; ++chair) {
        // The own chair is left for last: with chairs 0 to 2 playing, 0 being the player's and 1
        // the shower, the clocks start for 2 and then 0, and the countdown ends up on 0.
        if (isPlaying(chair) && chair != shower && !isMe(chair)) {
            SetGameClock(chair, IDI_DECLARE, TIME_DECLARE);
        }
    }
    // The one countdown follows the chair started last. The player's own must run, as it declares for the player at
    // its end; the others' rings run down by themselves.
    if (mustDeclare) {
        SetGameClock(GetMeChairID(), IDI_DECLARE, TIME_DECLARE);
    }
    view_->showDeclareTip(true);
    if (mustDeclare) {
        UpdataControl();
    } else {
        view_->showActionPanel(false);
    }
    view_->showDeclareButton(mustDeclare);
}

// The chair named in wErroFinishUser leaves the hand before the turn passes on, so UpdataControl
// sees both changes. The new turn runs for the message's seconds, not for TIME_USER_ADD_SCORE, and
// the same figure is kept as that chair's extra time.
void GameLayer::onSubNextTurn(const CMD_S_CurrentUser& turn) {
    leaveHand(turn.wErroFinishUser);
    view_->setDropped(SwitchViewChairID(turn.wErroFinishUser), true);
    hand_.currentUser = turn.wCurrentUser;
    SetGameClock(turn.wCurrentUser, IDI_USER_ADD_SCORE, turn.wExtraTime);
    setExtraTime(turn.wCurrentUser, turn.wExtraTime);
    canGetCard_ = true;
    UpdataControl();
}

// The turn goes on under another clock id, so canGetCard_ and the controls stay as they are.
void GameLayer::onSubExtraTime(const CMD_S_ExtraTime& extra) {
    KillGameClock(extra.wCurrentUser);
    hand_.currentUser = extra.wCurrentUser;
    SetGameClock(extra.wCurrentUser, IDI_USER_EXTRA_TIME, extra.wExtraTime);
    setExtraTime(extra.wCurrentUser, extra.wExtraTime);
}

bool GameLayer::seriesOver() const {
    if (!loginPart().bPrivateRoom) {
        return false;
    }
    const PriRoom& rooms = PriRoom::getInstance();
    const PriTableData& room = rooms.m_tabPriData;
    // A limit of 0 means that no count ends the series. Rounds are counted at their start, so with
    // a limit of 5 the fifth round is already the last while it is played.
    return isPriOver || rooms.m_bRoomEnd || (room.dwDrawCountLimit > 0 && room.dwPlayCount >= room.dwDrawCountLimit);
}

// Each chair gets an entry, with a null user if it has no record, so the index in the list is the
// chair. Users are copied, so the result holds even if they leave before it is shown.
HandResult GameLayer::resultOf(const CMD_S_GameEnd& end) const {
    HandResult result{{}, GetMeChairID(), hand_.magicCard, end.wKindID.value_or(0)};
    for (std::uint16_t chair = 0; chair < GAME_PLAYER; ++chair) {
        const UserItem* seated = getUserInfoByChairID(chair);
        result.chairs.push_back({seated ? std::make_shared<UserItem>(*seated) : nullptr, end.cbEndType[chair],
                                 end.cbGamePoints[chair], end.lGameScore[chair], cardsOf(end.cbCardData[chair])});
    }
    return result;
}

bool GameLayer::isLookingOn() const {
    const UserItem* me = GetMeUserItem();
    return me && me->cbUserStatus == yl::US_LOOKON;
}

void GameLayer::onSubGameEnd(const CMD_S_GameEnd& end) {
    setGameStatus(GAME_STATUS_FREE);
    if (loginPart().bPrivateRoom) {
        m_tabMarkRecord.push_back(end.lGameScore);
    }
    stopAllClock();
    const std::uint16_t me = GetMeChairID();
    const bool dropped = isChair(me) && end.cbEndType[me] == END_DROPPED;
    // A player who dropped sees no big-win effect for anybody.
    for (std::uint16_t chair = 0; chair < GAME_PLAYER && !dropped; ++chair) {
        if (end.lGameScore[chair] > 0) {
            view_->show_bigwin(SwitchViewChairID(chair));
        }
    }
    view_->enableSort(false);
    view_->CleanCard();
    view_->showActionPanel(false);
    // Counted before the return below, so a hand without scores counts too.
    const bool seasoned = countHand(loginPart()) > handsBeforeHigherRoom;
    sendClientNotify(yl::CLIENT_MSG_GETUSERINFO);

    // If nobody won or lost anything, there is no result to show and no delayed step.
    if (std::ranges::count(end.lGameScore, 0) == GAME_PLAYER) {
        return;
    }
    const Money win = isChair(me) ? end.lGameScore[me] : 0;
    // The result is built now, while the seat records still belong to this hand; only whether
    // another hand follows is decided when the action runs.
    runAction(act::after(resultDelay, [this, result = resultOf(end), win, seasoned]() mutable {
        // The table's information that follows the hand may have told the rounds played meanwhile.
        result.handFollows = !seriesOver();
        // Read out first, because the move below gives the result away.
        const bool handFollows = result.handFollows;
        view_->createGameResult(std::move(result));
        view_->showDeclareTip(false);
        if (handFollows) {
            view_->StartTip(true, TipKind::Starting);
        }
        if (win > 0 && seasoned && view_->judgeUpRoom(win)) {
            view_->upRoom(higherRoomDelay);
        }
    }));
}

} // namespace zandrel::rummy
