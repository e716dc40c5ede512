/*
 * Runs the popups for created rooms: one shown after creation, one for a single room, and one that
 * lists rooms in two tabs, plus the invitation helpers they share. They work through the PriRoom
 * singleton, which holds the created room's data, the network session and the single view frame
 * that receives a list reply. The list popup registers itself as that frame, asks for the rooms,
 * filters the reply by tab and fills the cards; a tap on a card opens the detail popup one level
 * higher. Invitations query the room's password first, because the invitation text depends on it.
 */
#include "features/privateroom/PrivateRoomScreens.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/AppContext.h"
#include "foundation/Language.h"
#include "foundation/ResourceNames.h"
#include "foundation/Sharing.h"
#include "foundation/Text.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/ClipText.h"
#include "ui/LobbyHost.h"
#include "ui/QueryDialog.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

/// Where a room's invitation is shared, as the table's own invitations are.
constexpr auto inviteTarget = yl::ThirdParty::WHATSAPP;
constexpr double shareToastSeconds = 1.5;
constexpr const char* copyTail = "(Copy this message and open the game to enter the game room directly***"
                                 "###"
                                 "***)";
// The width to which the owner's name is cut on the detail popup; the value below picks the font
// configuration that the cut is measured with.
constexpr float ownerNameWidth = 160;
constexpr float ownerNameMeasure = 22;
/// Only so many of a room's players are compared with the player.
constexpr std::size_t comparedPlayers = 8;
constexpr std::size_t cardsPerRow = 2;
constexpr double copyToastSeconds = 2;

PriRoom& manager() {
    return PriRoom::getInstance();
}

// The wait indicator goes up before the request, so that it is already showing when an answer can
// arrive. Without a session no request is sent.
void searchRoom(std::uint32_t roomId) {
    manager().showPopWait();
    if (PriFrame* session = manager().getNetFrame()) {
        session->onSearchRoom(roomId);
    }
}

/// The host answers "true" for a share that went out, and otherwise says why it did not.
void showShareAnswer(const std::string& answer) {
    // An empty answer gives no reason to show, so it stays as silent as a success.
    if (!answer.empty() && answer != "true") {
        showToast(answer, shareToastSeconds);
    }
}

// Month and day are padded to two digits, so month 3 and day 7 end the text as "-03-07".
std::string date(const SYSTEMTIME& time) {
    return fmt::format("{}-{:02d}-{:02d}", time.wYear, time.wMonth, time.wDay);
}

std::string clockTime(const SYSTEMTIME& time) {
    return fmt::format("{:02d}:{:02d}:{:02d}", time.wHour, time.wMinute, time.wSecond);
}

} // namespace

// Zero stands for a room without a password and leaves that part out. The doubled braces are
// literal ones, so 1234 is written as "password{1234}".
std::string copiedInvitation(const std::string& gameText, std::uint32_t password) {
    std::string text = gameText;
    if (password != 0) {
        text += fmt::format("password{{{}}}", password);
    }
    return text + copyTail;
}

// Works in up to three steps: query the password, ask the player if there is one, then share. The
// scene is held weakly because the reply can come after it is gone, and `detail` is copied so that
// the caller's popup may close meanwhile. A null `lobby` ends the work at the reply.
void inviteToRoom(LobbyHost* lobby, PriShareDetail detail, std::function<std::string(std::uint32_t)> passwordText) {
    Weak<Node> scene = lobby ? &lobby->sceneNode() : nullptr;
    manager().queryRoomPasswd(std::to_string(detail.dwRoomID),
                              [scene, detail, passwordText](const CMD_MB_QueryRoomPwdResult& reply) mutable {
                                  auto* host = dynamic_cast<LobbyHost*>(scene.get());
                                  if (!host) {
                                      return;
                                  }
                                  // Must be set before `share` is created below, since that lambda
                                  // copies `detail` as it stands at that moment.
                                  detail.dwRoomDwd = reply.dwRoomDwd;
                                  // The lobby's share targets spread the referral link, whoever asks: the room's own
                                  // invitation goes to the share target of the table's invitations instead.
                                  const auto share = [scene, detail] {
                                      // The player may answer the question long after the reply
                                      // came, so the scene is checked a second time.
                                      if (!scene) {
                                          return;
                                      }
                                      const PriShareMsg message = manager().getInviteShareMsg(detail);
                                      MultiPlatform::getInstance().shareToTarget(inviteTarget, showShareAnswer,
                                                                                 message.title, message.content, "");
                                  };
                                  // Without a password there is nothing to confirm, and the
                                  // invitation goes out at once.
                                  if (detail.dwRoomDwd == 0) {
                                      share();
                                      return;
                                  }
                                  // The dialog is added to the lobby's scene and not to the popup
                                  // that asked, so closing that popup does not take the question
                                  // away.
                                  host->sceneNode()
                                      .add<QueryDialog>(passwordText(detail.dwRoomDwd),
                                                        [share](bool confirmed) {
                                                            if (confirmed) {
                                                                share();
                                                            }
                                                        })
                                      ->setCanTouchOutside(false);
                              });
}

// The room created

PrivateCreateResLayer::PrivateCreateResLayer(Node* scene, int level) : PopupLayer(scene, level) {}

// The number is read from the manager's table data, which must therefore already describe the
// created room when this popup is built.
void PrivateCreateResLayer::ctor() {
    setName("PrivateCreateResLayer");
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::PrivateCreateResLayer, *this);
    root->require<Label>("txt_roomid")->setText(std::to_string(manager().m_tabPriData.dwPersonalRoomID));
    bindButtons(*root, {{"btn_close", &PrivateCreateResLayer::close},
                        {"panel_mask", &PrivateCreateResLayer::close},
                        {"btn_copy", &PrivateCreateResLayer::copy},
                        {"btn_enter", &PrivateCreateResLayer::enter},
                        {"btn_invite", &PrivateCreateResLayer::invite}});
    registerEventListenr();
    open(root->require("sp_bg"));
}

// The password is not part of the table data, so it is queried before the text is built. The
// callback captures only the detail and not this popup, so the copy and its toast still happen if
// the popup closes before the reply.
void PrivateCreateResLayer::copy() {
    const PriTableData& data = manager().m_tabPriData;
    const PriShareDetail detail{.dwRoomID = data.dwPersonalRoomID, .dwPlayTurnCount = data.dwDrawCountLimit};
    manager().queryRoomPasswd(std::to_string(detail.dwRoomID), [detail](const CMD_MB_QueryRoomPwdResult& reply) {
        const bool copied = MultiPlatform::getInstance().copyToClipboard(
            copiedInvitation(manager().getCopyShareMsg(detail).content, reply.dwRoomDwd));
        showToast(tr(copied ? "invite_copied" : "invite_not_copied"), copyToastSeconds);
    });
}

void PrivateCreateResLayer::enter() {
    searchRoom(manager().m_tabPriData.dwPersonalRoomID);
    close();
}

// If the scene is no LobbyHost, the null pointer is passed on and inviteToRoom drops the reply.
void PrivateCreateResLayer::invite() {
    const PriTableData& data = manager().m_tabPriData;
    inviteToRoom(
        sceneAs<LobbyHost>(), {.dwRoomID = data.dwPersonalRoomID, .dwPlayTurnCount = data.dwDrawCountLimit},
        [](std::uint32_t password) { return fmt::format("Password is {}  do you invite friends to play?", password); });
}

// One room

PrivateDetailLayer::PrivateDetailLayer(Node* scene, tagPersonalRoomInfo room, int level)
    : PopupLayer(scene, level), room_(std::move(room)) {}

void PrivateDetailLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::PrivateDetailLayer, *this);
    // Padded to six digits, so room 1234 reads "001234".
    root->require<Label>("txt_roomid")->setText(fmt::format("{:06d}", room_.dwPersonalRoomID));
    root->require<Label>("txt_date")->setText(date(room_.sysCreateTime));
    root->require<Label>("txt_time")->setText(clockTime(room_.sysCreateTime));
    // The name comes from the login state and not from the room record: the popup takes the
    // logged-in player to be the room's owner.
    root->require<Label>("txt_roomer")
        ->setText(EllipsisByConfig(loginState().tabAccountInfo.szNickName, ownerNameWidth,
                                   ClipText::getFontConfig(ownerNameMeasure)));
    // Every state other than PLAYING_STATE shows the waiting picture. An ended room has no picture
    // here, and fillCard gives the card of such a room no tap that would open this popup.
    root->require<Sprite>("sp_detail_status_tips")
        ->setPicture(room_.cbIsDisssumRoom == Define_Private::PLAYING_STATE ? "private/pri_sp_playing.png"
                                                                            : "private/pri_sp_wait.png");
    bindButtons(*root, {{"btn_close", &PrivateDetailLayer::close},
                        {"panel_mask", &PrivateDetailLayer::close},
                        {"btn_dissume", &PrivateDetailLayer::dismiss},
                        {"btn_join", &PrivateDetailLayer::join},
                        {"btn_invite", &PrivateDetailLayer::invite}});
    registerEventListenr();
    open(root->require("sp_bg"));
}

void PrivateDetailLayer::join() {
    searchRoom(room_.dwPersonalRoomID);
    close();
}

// The login state's current game kind is switched to this room's before the request goes out, and
// it keeps that value after the popup has closed.
void PrivateDetailLayer::dismiss() {
    loginState().nCurGameKind = static_cast<int>(room_.dwGameKindID);
    manager().showPopWait();
    if (PriFrame* session = manager().getNetFrame()) {
        session->onDissumeRoom(room_.dwPersonalRoomID);
    }
    close();
}

void PrivateDetailLayer::invite() {
    inviteToRoom(
        sceneAs<LobbyHost>(), {.dwRoomID = room_.dwPersonalRoomID, .dwPlayTurnCount = room_.dwPlayTurnCount},
        [](std::uint32_t password) { return fmt::format("Password is  {}do you invite friends to play?", password); });
}

// The created rooms

bool isOwnRoom(const tagPersonalRoomInfo& room, std::uint32_t userId) {
    // The player array must have at least eight entries, because the end of the range is computed
    // without looking at its size.
    const auto& players = room.PersonalUserScoreInfo;
    return std::any_of(players.begin(), players.begin() + static_cast<std::ptrdiff_t>(comparedPlayers),
                       [userId](const tagPersonalUserScoreInfo& player) { return player.dwUserID == userId; });
}

PrivateRecordLayer::PrivateRecordLayer(Node* scene, PrivateRecordParam param, int level)
    : PopupLayer(scene, level), param_(std::move(param)) {}

PrivateRecordLayer::~PrivateRecordLayer() = default;

// Which tab starts selected is decided by the layout's own check state. Nothing is listed yet: the
// rooms are filled in by onTransitionInFinish or, after a query, by onReloadRecordList.
void PrivateRecordLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::PrivateRecordLayer, *this);
    others_ = root->require<CheckBox>("CheckBox_1");
    own_ = root->require<CheckBox>("CheckBox_2");
    others_->setTag(BOX_ROOMDAIKAI);
    own_->setTag(BOX_ROOMMY);
    selected_ = others_->isSelected() ? BOX_ROOMDAIKAI : BOX_ROOMMY;
    // The new check state is ignored on purpose: a second tap on the current tab would uncheck it,
    // and the handler checks it again, so one tab stays selected.
    others_->onChange([this](bool) { onBoxSelectedEvent(BOX_ROOMDAIKAI); });
    own_->onChange([this](bool) { onBoxSelectedEvent(BOX_ROOMMY); });
    highlight_ = root->require("pri_sp_tab_select");
    tips_ = root->require("txt_tips");
    list_ = root->require<ListView>("content");
    // The view frame is released before the closing animation starts, so a list reply that arrives
    // during it no longer goes to this popup.
    bindButtons(*root, {{"btn_close", [this] { letGo(), close(); }}, {"panel_mask", [this] { letGo(), close(); }}});
    registerEventListenr();
    // Hidden until a list has been filtered, so the text for an empty tab does not show while the
    // rooms are still being fetched.
    tips_->setVisible(false);
    open(root->require("sp_bg"));
}

// Clears the manager's view frame only while it is this popup; otherwise another view's
// registration would be lost. Repeated calls do nothing more, which lets several closing paths
// call it.
void PrivateRecordLayer::letGo() {
    if (manager().getViewFrame() == this) {
        manager().setViewFrame(nullptr);
    }
}

// A list passed in by the opener is shown as it is. An empty one means that the rooms have to be
// fetched, and this popup is registered before the query so that the reply finds it.
void PrivateRecordLayer::onTransitionInFinish() {
    if (param_.list.empty()) {
        manager().showPopWait();
        manager().setViewFrame(this);
        if (PriFrame* session = manager().getNetFrame()) {
            session->onQueryRoomList();
        }
        return;
    }
    taken_ = param_.list;
    onGetShowRoomList();
    reloadList();
}

// Covers closings that did not come from the two buttons, so the manager keeps no pointer to a
// popup that is going away.
void PrivateRecordLayer::onTransitionOutFinish() {
    letGo();
    PopupLayer::onTransitionOutFinish();
}

// Steps aside while another popup shows. The visibility checks here and in onOtherHideEvent keep a
// repeated event from releasing or taking the view frame twice.
void PrivateRecordLayer::onOtherShowEvent() {
    if (isVisible()) {
        setVisible(false);
        letGo();
    }
}

void PrivateRecordLayer::onOtherHideEvent() {
    if (!isVisible()) {
        setVisible(true);
        manager().setViewFrame(this);
    }
}

// Takes one reply per registration: the frame is released first, then the manager's records are
// copied, so later changes to them do not touch the cards.
void PrivateRecordLayer::onReloadRecordList(bool /*afterList*/) {
    letGo();
    taken_.clear();
    for (const PriCreateRecord& room : manager().m_tabCreateRecord) {
        // Opened with FROM_BACKGAME, the list leaves out ended rooms; from elsewhere they stay and
        // are drawn grey.
        if (param_.from != PrivateRecordParam::FROM_BACKGAME || room.cbIsDisssumRoom != Define_Private::END_STATE) {
            taken_.push_back(room);
        }
    }
    onGetShowRoomList();
    reloadList();
    if (param_.from == PrivateRecordParam::FROM_BACKGAME) {
        // The lobby scene is told as well, with true to mark that the call comes after this list
        // has been loaded.
        if (auto* lobby = sceneAs<PriRoomView>()) {
            lobby->onReloadRecordList(true);
        }
    }
}

// Both boxes are set before filtering, because onGetShowRoomList and reloadList read the tab from
// the check state of `others_`.
void PrivateRecordLayer::onBoxSelectedEvent(Control box) {
    selected_ = box;
    others_->setSelected(box == BOX_ROOMDAIKAI);
    own_->setSelected(box == BOX_ROOMMY);
    onGetShowRoomList();
    reloadList();
}

void PrivateRecordLayer::onGetShowRoomList() {
    const std::uint32_t me = loginState().tabAccountInfo.dwUserID;
    const bool wantOthers = others_->isSelected();
    shown_.clear();
    for (const tagPersonalRoomInfo& room : taken_) {
        // Keeps a room when exactly one of the two is true. On the tab for others (true) a room
        // without the player (false) passes; on the own tab (false) only a room with the player
        // (true) does.
        if (isOwnRoom(room, me) != wantOthers) {
            shown_.push_back(room);
        }
    }
    tips_->setVisible(shown_.empty());
}

void PrivateRecordLayer::reloadList() {
    // The highlight lies under the selected tab.
    const float share = others_->isSelected() ? 0.25F : 0.75F;
    // Centres the highlight in the left or right half: a parent 800 wide puts it at 200 or 600.
    highlight_->setPosition({highlight_->parent()->width() * share, highlight_->position().y});
    list_->removeAllItems();
    // Five rooms give rows starting at 0, 2 and 4. The inner loop still makes two cards for the
    // last row, where index 5 has no room and becomes the invisible one.
    for (std::size_t first = 0; first < shown_.size(); first += cardsPerRow) {
        Widget* row = list_->addItem();
        for (std::size_t index = first; index < first + cardsPerRow; ++index) {
            Widget* card = ExternalFun::loadCSB(yl::csbName::PrivateRecordNode, *row);
            if (index < shown_.size()) {
                fillCard(*card, shown_[index]);
            } else {
                // A last card alone keeps the left place.
                card->setOpacity(0);
                card->require<Widget>("mark_sp_cellbg")->setEnabled(false);
            }
        }
    }
}

// Fills the parts common to all states first; the branch for ended rooms then overrides some of
// them, so it has to come after.
void PrivateRecordLayer::fillCard(Node& card, const tagPersonalRoomInfo& room) {
    card.require<Label>("txt_roomid")->setText(fmt::format("{:06d}", room.dwPersonalRoomID));
    const SYSTEMTIME& created = room.sysCreateTime;
    card.require<Label>("txt_time")
        ->setText(
            fmt::format("{:02d}.{:02d} {:02d}:{:02d}", created.wMonth, created.wDay, created.wHour, created.wMinute));
    card.require<Label>("txt_count")->setText(fmt::format("{}/{}", room.wCurSitCount, room.lPlayerCount));
    auto* state = card.require<Sprite>("pri_sp_state");
    switch (room.cbIsDisssumRoom) {
    case Define_Private::FREE_STATE: state->setPicture("private/pri_sp_state_free.png"); break;
    case Define_Private::PLAYING_STATE: state->setPicture("private/pri_sp_state_play.png"); break;
    case Define_Private::END_STATE: state->setPicture("private/pri_sp_state_end.png"); break;
    // An unknown state hides the icon instead of leaving the layout's picture, which could claim a
    // wrong state.
    default: state->setVisible(false); break;
    }
    // Without the game list, as without an entry for the kind, the layout's name stays.
    auto* context = runtime().find<AppContext>();
    if (const GameEntry* game = context ? context->findGame(static_cast<int>(room.dwGameKindID)) : nullptr) {
        card.require<Label>("txt_gameName")->setText(game->_GameName);
    }
    auto* background = card.require<Widget>("mark_sp_cellbg");
    if (room.cbIsDisssumRoom == Define_Private::END_STATE) {
        // An ended room is grey and takes no taps.
        card.require<Sprite>("mark_sp_timeIcon")->setPicture("private/pri_sp_timeicon.png");
        card.require<Label>("txt_count")->setText("");
        card.require("pri_icon_playerNum_2")->setVisible(false);
        background->setSelected(true);
        background->setEnabled(false);
        return;
    }
    // The room is captured by value because `shown_` is rebuilt at each tab change or reload,
    // which would leave a reference dangling.
    bindButton(*background, [this, room] {
        if (auto* lobby = sceneAs<LobbyHost>()) {
            lobby->open(popups::PrivateDetailLayer, room, getLevel() + 1);
        }
    });
}

} // namespace zandrel
