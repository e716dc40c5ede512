/*
 * Drives the overlay of a private table until its final standings and composes the texts that
 * invitations and shares send. The ctor method loads the layout and binds its buttons to one
 * handler; afterwards the room singleton's data is copied into the labels at each refresh. The
 * refresh also decides which invitations stay visible, from the room's data at that moment. At the
 * end of the series the standings are built as a further layer under the same root, with their
 * buttons bound to the same handler. The table's controller is held weakly and looked up again at
 * each use.
 */
#include "games/rummy/play/privateroom/PriGameLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Clock.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Widget.h"
#include "foundation/Language.h"
#include "foundation/Servers.h"
#include "foundation/Sharing.h"
#include "foundation/Text.h"
#include "games/rummy/play/GameLayer.h"
#include "games/rummy/play/privateroom/CreateChoices.h"
#include "games/rummy/play/privateroom/DismissLayer.h"
#include "games/rummy/play/privateroom/MarkLayer.h"
#include "games/rummy/play/privateroom/SeriesScores.h"
#include "games/rummy/play/view/GameViewLayer.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "table/privateroom/PriRoom.h"
#include "ui/avatar/PopupInfoHead.h"

#include <fmt/format.h>

namespace zandrel::rummy {
namespace {

constexpr double shareToastSeconds = 1.5;
constexpr const char* invitePitch =
    "I love this APP! Play it every day! register get 10 rupees! Join me now! Download link:";
/// The view seats that can be invited to: all but the player's own, 4.
constexpr std::array<int, 5> inviteSeats{1, 2, 3, 5, 6};
// Counts both the chairs that are asked for a saved player and the FileNode_ rows of the standings
// layout, so the two have to stay equal.
constexpr std::size_t standingRowCount = 6;
constexpr float endHeadSize = 80;
constexpr Color winColor{80, 141, 31};
constexpr Color lossColor{205, 75, 101};

// The link ends inside its query, so a caller can append further fields that begin with an
// ampersand, as both message builders do with channelCode.
std::string gameLink(const std::string& shareBase, std::uint32_t gameId) {
    return fmt::format("{}/web/index.html?from_gameid={}", shareBase, gameId);
}

/// The host answers "true" for a share that went out, and otherwise says why it did not.
void showShareAnswer(const std::string& answer) {
    // An empty answer is passed over like "true"; any other text is shown to the player as it
    // came.
    if (!answer.empty() && answer != "true") {
        showToast(answer, shareToastSeconds);
    }
}

void shareToWhatsApp(const std::string& message) {
    // A device without the phone's share service answers nothing later, so it is told at once.
    if (!MultiPlatform::getInstance().shareToTarget(yl::ThirdParty::WHATSAPP, showShareAnswer, shareTitle, message,
                                                    "")) {
        showToast(tr("share_unavailable"), shareToastSeconds);
    }
}

// The result is also the position in seatInvites_, because ctor fills that array in the order of
// inviteSeats. View seat 5 gives index 3, while seats 0 and 4 give none.
std::optional<std::size_t> inviteIndex(int viewSeat) {
    const auto found = std::ranges::find(inviteSeats, viewSeat);
    return found == inviteSeats.end() ? std::nullopt
                                      : std::optional(static_cast<std::size_t>(found - inviteSeats.begin()));
}

} // namespace

int privateTableSeats(int chairCount) {
    return rulePlayers(PriRoom::getInstance().m_tabTableRule).value_or(chairCount);
}

std::string inviteMessage(const std::string& shareBase, std::uint32_t gameId, std::uint32_t roomId) {
    // The room number is written without padding here: room 4821 reads [4821] in the message but
    // 004821 on the table's labels.
    return fmt::format("{}{}&channelCode=0\r\nYou can enter room number [{}] to join your friend's table to play "
                       "together.",
                       invitePitch, gameLink(shareBase, gameId), roomId);
}

std::string roomInvitation(const std::string& shareBase, std::uint32_t gameId, std::uint32_t roomId,
                           std::uint32_t password) {
    std::string text = inviteMessage(shareBase, gameId, roomId);
    // Zero stands for a room without a password, and the text then stays exactly the table's own
    // invitation.
    if (password != 0) {
        text += "\r\n" + tr("Room password: ") + std::to_string(password);
    }
    return text;
}

std::string roomInvitation(std::uint32_t roomId, std::uint32_t password) {
    return roomInvitation(yl::servers().HTTP_URL_SHARE, loginState().tabAccountInfo.dwGameID, roomId, password);
}

std::string shareMessage(const std::string& shareBase, std::uint32_t gameId, int channel) {
    return fmt::format("{}{}&channelCode={}", invitePitch, gameLink(shareBase, gameId), channel);
}

// Only stores its arguments. The widget pointers stay null until ctor has loaded the layout, so no
// refresh may come before that.
PriGameLayer::PriGameLayer(Node* gameLayer, LoginState& login) : login_(login), gameLayer_(gameLayer) {}

GameLayer* PriGameLayer::gameLayer() const {
    // A node of another type gives null just as a missing one does, so callers test the result
    // before using the table.
    return dynamic_cast<GameLayer*>(gameLayer_.get());
}

void PriGameLayer::ctor() {
    m_rootLayer = ExternalFun::loadRootCSBNew(layoutName, *this);
    setName("PrivateGameLayer");

    auto* round = m_rootLayer->require<Widget>("btn_round");
    round->setTag(BTN_JUSHU);
    roomId_ = round->require<Label>("num_roomID");
    playCount_ = round->require<Label>("num_count");
    roundLimit_ = round->require<Label>("num_count1");
    roomId_->setText("000000");
    playCount_->setText("0");
    roundLimit_->setText("/ 0");
    bindButton(*round, [this] { onButtonClickedEvent(BTN_JUSHU); });

    // All five buttons share one tag and one action, since an invitation names the room and not a
    // seat. Their order must follow inviteSeats, or inviteIndex would pick the wrong button.
    for (std::size_t index = 0; index < inviteSeats.size(); ++index) {
        auto* button = m_rootLayer->require<Widget>(fmt::format("bt_invite_{}", inviteSeats[index]));
        button->setTag(BTN_INVITE);
        bindButton(*button, [this] { onButtonClickedEvent(BTN_INVITE); });
        seatInvites_[index] = button;
    }

    // The vote becomes a child of the table's view, not of this overlay, so only a weak reference
    // is kept. The pointer is taken before the move, which gives up ownership. Without a table no
    // vote is made, and dismissLayer returns null.
    if (GameLayer* game = gameLayer()) {
        auto dismiss = create<DismissLayer>(this);
        dismissLayer_ = dismiss.get();
        game->view().addChild(std::move(dismiss), dismissZOrder);
    }

    invitePanel_ = m_rootLayer->require("Panel_Invite");
    invitePanel_->setVisible(true);
    inviteRoomId_ = invitePanel_->require<Label>("Text_roomID");
    inviteRoomId_->setText("000000");
    auto* inviteAll = invitePanel_->require<Widget>("Button_Invite");
    inviteAll->setTag(BTN_INVITE);
    bindButton(*inviteAll, [this] { onButtonClickedEvent(BTN_INVITE); });
    for (const char* name : {"Button_SendAll", "Image_BG/Button_hide"}) {
        auto* hide = invitePanel_->require<Widget>(name);
        hide->setTag(BTN_HIDE);
        bindButton(*hide, [this] { onButtonClickedEvent(BTN_HIDE); });
    }
}

PriDismissPanel* PriGameLayer::dismissLayer() {
    return dynamic_cast<PriDismissPanel*>(dismissLayer_.get());
}

void PriGameLayer::onRefreshInfo() {
    const PriTableData& data = PriRoom::getInstance().m_tabPriData;
    const std::string room = fmt::format("{:06d}", data.dwPersonalRoomID);
    roomId_->setText(room);
    inviteRoomId_->setText(room);
    playCount_->setText(std::to_string(data.dwPlayCount));
    roundLimit_->setText(fmt::format(" / {}", data.dwDrawCountLimit));
    // Passes view seat 0, which is not among inviteSeats. Unless the table has two chairs, no
    // single seat's button changes, and only the conditions for the whole room are applied.
    onRefreshInviteBtn();
}

// First sets the one seat's button, then lets the state of the room override it, so this order
// matters. If a player leaves after the first round, the button is shown and hidden again within
// the same call. The panel is only ever hidden here, never shown again.
void PriGameLayer::onRefreshInviteBtn(int viewChair, const tagMobileUserInfoHead* /*user*/, bool leaving) {
    const PriRoom& rooms = PriRoom::getInstance();
    const auto chairs = rooms.getChairCount();
    // With two chairs there is a single opponent, whose button is the first one whatever view seat
    // was passed. An unknown chair count is unequal to 2 and takes the branch by seat.
    if (chairs == 2) {
        seatInvites_.front()->setVisible(leaving);
    } else if (const auto index = inviteIndex(viewChair)) {
        seatInvites_.at(*index)->setVisible(leaving);
    }
    const auto hideAll = [this] {
        for (Widget* button : seatInvites_) {
            button->setVisible(false);
        }
        invitePanel_->setVisible(false);
    };
    // In a room with a password the invitations remain for its owner alone; the message that these
    // buttons send does not contain the password.
    if (!rooms.m_bIsMyRoomOwner && rooms.m_tabPriData.bRoomPwd) {
        return hideAll();
    }
    // Once a round has been counted the series is under way, and neither the seat buttons nor the
    // panel are offered.
    if (rooms.m_tabPriData.dwPlayCount > 0) {
        return hideAll();
    }
    // A room for fewer players than the table has chairs is full once they have sat down.
    const GameLayer* game = gameLayer();
    // With a known chair count the rule decides and the chairs are the fallback; without one the
    // rule stands alone, and if that gives nothing the test for a full room is skipped. On a table
    // of six chairs with a rule for 2, the panel goes when the second player sits.
    const auto seats = chairs ? std::optional(privateTableSeats(*chairs)) : rulePlayers(rooms.m_tabTableRule);
    if (game && seats && game->onGetSitUserNum() >= *seats) {
        invitePanel_->setVisible(false);
    }
}

// Controls without a case, such as BTN_ENTER or BTN_MASK, only play the click sound.
void PriGameLayer::onButtonClickedEvent(Control control) {
    ExternalFun::playClickEffect();
    switch (control) {
    case BTN_INVITE: invite(); break;
    case BTN_HIDE: invitePanel_->setVisible(false); break;
    case BTN_SHARE: share(); break;
    case BTN_QUIT: quit(); break;
    case BTN_JUSHU: openMarks(); break;
    default: break;
    }
}

void PriGameLayer::invite() {
    shareToWhatsApp(inviteMessage(yl::servers().HTTP_URL_SHARE, login_.tabAccountInfo.dwGameID,
                                  PriRoom::getInstance().m_tabPriData.dwPersonalRoomID));
}

void PriGameLayer::share() {
    // The channel is the enumerator's value plus one, whereas invitations to a room carry a fixed
    // 0.
    shareToWhatsApp(shareMessage(yl::servers().HTTP_URL_SHARE, login_.tabAccountInfo.dwGameID,
                                 static_cast<int>(yl::ThirdParty::WHATSAPP) + 1));
}

void PriGameLayer::quit() {
    // The flag is cleared before the table is told to leave, so onExitRoom already finds it false.
    // It is cleared even when the table is gone.
    login_.bWaitQuit = false;
    if (GameLayer* game = gameLayer()) {
        game->onExitRoom();
    }
}

void PriGameLayer::openMarks() {
    GameLayer* game = gameLayer();
    // The name given to the panel below is what this test finds, so a second click while the panel
    // is open adds no other.
    if (!game || game->view().childByName(MarkLayer::nodeName)) {
        return;
    }
    // Over the whole table, as the vote is: the seats lie above this overlay and would cover the panel's foot.
    game->view()
        .addChild(create<MarkLayer>(game, PriRoom::getInstance().m_tabPriData.lCellScore), marksZOrder)
        ->setName(MarkLayer::nodeName);
}

// Builds the standings hidden and fills them at once from the players the table has saved; a
// delayed action then reveals them. Without a table every chair counts as empty.
void PriGameLayer::onPriGameEnd(const CMD_GR_PersonalTableEnd& end, std::span<const std::uint8_t> /*special*/) {
    GameLayer* game = gameLayer();
    if (game) {
        game->isPriOver = true;
        // A hand that a dismissal cut short has no end of its own, and the player's stand-up that follows the series
        // leaves the table alone, so nothing else would stop its turn clock under the standings.
        game->stopAllClock();
    }
    // A repeated end replaces the earlier standings. The old layer goes first because both carry
    // the same name, and a lookup by name should find just one.
    if (Node* earlier = m_rootLayer->childByName(endLayerName)) {
        earlier->removeFromParent();
    }
    Node* layer = ExternalFun::loadRootCSBNew(endLayoutName, *m_rootLayer);
    layer->setName(endLayerName);
    layer->setVisible(false);

    layer->require<Label>("Text_36")->setText(
        fmt::format("RoomID:{:06d}", PriRoom::getInstance().m_tabPriData.dwPersonalRoomID));
    auto* date = layer->require<Label>("Text_38");
    date->setText(wallClock().localTime().format("%Y-%m-%d %H:%M"));
    date->setVisible(true);

    // One flag for each chair from 0 to 5, true where the table has saved a player for it.
    std::array<bool, standingRowCount> seated{};
    for (std::size_t chair = 0; chair < seated.size(); ++chair) {
        seated.at(chair) = game && game->getSaveUserInfos(static_cast<std::uint16_t>(chair));
    }
    // The rows may list only chairs flagged as seated: the loop below dereferences both the table
    // and the saved player of each row without a further test.
    const auto rows = standingRows(end.lScore, seated);
    Node* panel = layer->require("Panel_2");
    for (std::size_t index = 0; index < standingRowCount; ++index) {
        Node* row = panel->require(fmt::format("FileNode_{}", index + 1));
        // With four rows, FileNode_1 to FileNode_4 are filled, and the last two are hidden and
        // skipped.
        row->setVisible(index < rows.size());
        if (index >= rows.size()) {
            continue;
        }
        const StandingRow& standing = rows[index];
        const auto* player = game->getSaveUserInfos(static_cast<std::uint16_t>(standing.chair));
        Node* head = row->require("head");
        head->removeAllChildren();
        auto avatar = PopupInfoHead::createNormal(HeadInfo::of(*player), endHeadSize);
        avatar->setPosition({head->width() / 2, head->height() / 2});
        head->addChild(std::move(avatar));
        // The label cuts a name only where it does not fit.
        row->require<Label>("txt_name")->setText(player->szNickName);
        auto* total = row->require<Label>("Text_1_3");
        total->setText(seriesTotalText(standing.total));
        // A total of exactly zero is treated like a loss: it takes the loss colour, and Sprite_13
        // stays hidden.
        total->setTextColor(standing.total > 0 ? winColor : lossColor);
        row->require("Sprite_13")->setVisible(standing.total > 0);
    }
    layer->require("txt_none")->setVisible(rows.empty());
    // The backgrounds appear in steps at one, three and five rows. Four players therefore get the
    // first two, and with no rows only txt_none shows.
    layer->require("Score_bg1")->setVisible(!rows.empty());
    layer->require("Score_bg2")->setVisible(rows.size() >= 3);
    layer->require("Score_bg3")->setVisible(rows.size() >= 5);

    auto* shareButton = layer->require<Widget>("Button_2");
    shareButton->setTag(BTN_SHARE);
    shareButton->setVisible(true);
    bindButton(*shareButton, [this] { onButtonClickedEvent(BTN_SHARE); });
    auto* quitButton = layer->require<Widget>("Button_1");
    quitButton->setTag(BTN_QUIT);
    bindButton(*quitButton, [this] { onButtonClickedEvent(BTN_QUIT); });

    // The standings take the place of the last hand's result, which would otherwise lie over them.
    layer->runAction(act::sequence({act::delay(endShowSeconds), act::show(), act::call([this] {
                                        // The table is looked up when the delay has run out, not
                                        // captured beforehand, since it may have gone in the
                                        // meantime.
                                        if (GameLayer* table = gameLayer()) {
                                            table->view().hideGameResult();
                                        }
                                    })}));
}

} // namespace zandrel::rummy
