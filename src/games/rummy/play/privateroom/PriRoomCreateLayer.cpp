/*
 * Lets a player set up a private room and sends the request to create it. The drop-downs write
 * into choices_, which the cover text, the money check and the packet all read. A click on a
 * create button does not send the table's data itself: it checks the player's means, registers
 * this dialog with the room singleton and starts the creation through the network frame. The
 * packet follows from onLoginPriRoomFinish, once the player's own status can be read.
 */
#include "games/rummy/play/privateroom/PriRoomCreateLayer.h"

#include "account/UserState.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Button.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "foundation/Notify.h"
#include "foundation/Text.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "protocol/CMD_Game.h"
#include "protocol/CMD_Private.h"
#include "protocol/Codec.h"
#include "protocol/Limits.h"
#include "table/privateroom/PriRoom.h"
#include "ui/LobbyHost.h"
#include "ui/QueryDialog.h"

#include <fmt/format.h>

namespace zandrel::rummy {
namespace {

/// Fee-configuration boxes are numbered from this, plus their position from 1.
constexpr int CBT_BEGIN = 400;
constexpr std::array<std::int64_t, 5> baseScores{10, 20, 30, 40, 50};
// Each drop-down has these five entries, so options beyond the fifth would not appear.
constexpr std::array<const char*, 5> itemNames{"item_1", "item_2", "item_3", "item_4", "item_5"};

PriRoom& manager() {
    return PriRoom::getInstance();
}

/// The statuses in which a creation goes ahead; a player who is ready waits for a game instead.
bool mayCreate(std::uint8_t status) {
    return status == yl::US_FREE || status == yl::US_NULL || status == yl::US_PLAYING || status == yl::US_SIT;
}

} // namespace

PriRoomCreateLayer::PriRoomCreateLayer(Node* scene, PrivateRoomParam param, int level)
    : CreateLayerModel(scene, param, level) {}

void PriRoomCreateLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    // The click sound is off for these buttons because closeDialog and create play it themselves;
    // otherwise it would sound twice.
    bindButtons(*root, {{"Button_close", [this] { closeDialog(); }}}, ClickSound::Off);
    bindButtons(*root, {{"btn_createroom", [this] { create(BTN_CREATE); }}}, ClickSound::Off);
    bindButtons(*root, {{"btn_createroom_1", [this] { create(BTN_CREATE_1); }}}, ClickSound::Off);
    createForOthers_ = root->require<Widget>("btn_createroom_1");
    // Uses whatever room option is known by now; onRefreshFeeList repeats it, as the option may
    // change later.
    showCreateForOthers();

    Node* normal = root->require("node_normal");
    addDropDown(*normal->require("node_dropItem"), "node_drop", playerOptions,
                [this](std::int64_t players) { choices_.m_PlayCount = static_cast<std::uint16_t>(players); });
    addDropDown(*normal->require("node_dropCountLimit"), "node_CountLimit", roundOptions,
                [this](std::int64_t rounds) { choices_.m_dwDrawCountLimit = static_cast<std::uint32_t>(rounds); });
    addDropDown(*normal->require("node_dropCell"), "node_Cell", cellScoreOptions, [this](std::int64_t cell) {
        choices_.m_dwCellScore = cell;
        showHandCover();
    });
    handCover_ = normal->require<Label>("txt_hand_cover");
    // The label is assigned after the cell drop-down is bound. That order holds because the
    // drop-down's callback runs only on a click, not while it is being set up.
    showHandCover();
    normal->setVisible(true);
    registerEventListenr();
    panel_ = root->require("sp_bg");
    scaleTransitionIn(panel_);
}

// The first option is shown as selected without calling choose, so the starting values in choices_
// have to agree with the first entry of each list. The options must not be empty, since the first
// one is read without a test.
void PriRoomCreateLayer::addDropDown(Node& place, const char* name, std::span<const CreateOption> options,
                                     std::function<void(std::int64_t)> choose) {
    place.setName(name);
    auto* shown = place.require<Label>("btn_drop/txt_choice");
    Node* list = place.require("list");
    shown->setText(options.front().label);
    bindButton(*place.require<Widget>("btn_drop"), [list] { list->setVisible(!list->isVisible()); });
    for (std::size_t index = 0; index < itemNames.size(); ++index) {
        auto* item = list->require<Button>(itemNames[index]);
        item->setVisible(index < options.size());
        if (index >= options.size()) {
            continue;
        }
        // The click handler holds its own copy of the option, because it runs long after this loop
        // has ended.
        const CreateOption option = options[index];
        item->setTitle(option.label);
        item->setSelected(index == 0);
        bindButton(*item, [list, shown, option, item, choose] {
            // Clears the mark on the other entries in the same pass that sets it on the clicked
            // one, so one entry stays selected.
            for (Node* other : list->children()) {
                if (auto* entry = dynamic_cast<Widget*>(other)) {
                    entry->setSelected(entry == item);
                }
            }
            shown->setText(option.label);
            list->setVisible(false);
            choose(option.value);
        });
    }
}

void PriRoomCreateLayer::onRefreshFeeList() {
    dismissPopWait();
    m_scoreList.assign(baseScores.begin(), baseScores.end());
    // Selection returns to the first box, number 401, and the configuration chosen earlier is
    // dropped with it.
    selectedFeeBox_ = CBT_BEGIN + 1;
    choices_.m_tabSelectConfig.reset();
    showCreateForOthers();
}

void PriRoomCreateLayer::showCreateForOthers() {
    // A room for others is offered where the server lets its creator stay out: elsewhere the server seats the creator
    // whichever button was used.
    const auto& option = manager().m_tabRoomOption;
    // A room option that has not arrived hides the button, just as a switched-off friends feature
    // does.
    createForOthers_->setVisible(clientConfig().isOpenFriends && option && option->cbIsJoinGame == 0);
}

void PriRoomCreateLayer::showHandCover() {
    handCover_->setText(
        ExternalFun::replaceAll(tr("private_hand_cover"), "%s", rupeeText(mostAHandCosts(choices_.m_dwCellScore))));
}

// Besides answering, this asks the player to add cash when the balance is short. A balance equal
// to the cover passes. Without a lobby the question is left out, but the answer is still false.
bool PriRoomCreateLayer::coversAHand() {
    const Money cover = mostAHandCosts(choices_.m_dwCellScore);
    if (loginState().tabAccountInfo.lUserScore >= cover) {
        return true;
    }
    if (auto* lobby = sceneAs<LobbyHost>()) {
        const auto text =
            ExternalFun::replaceAll(tr("game_info_tip22"), "%s", ExternalFun::formatIndiaScoreText(cover));
        // The answer comes later and the callback holds a bare lobby pointer, so whileAlive ties
        // it to the lobby's node.
        auto* dialog =
            lobby->sceneNode().add<QueryDialog>(text, whileAlive(&lobby->sceneNode(), [lobby](bool confirmed) {
                                                    if (confirmed) {
                                                        lobby->popShopLayer(LobbyHost::ADDCASH_TYPE);
                                                    }
                                                }));
        // The name of the public tables' own question.
        dialog->setName("LackGoldLayer");
        dialog->setCanTouchOutside(false);
    }
    return false;
}

void PriRoomCreateLayer::create(Control control) {
    ExternalFun::playClickEffect();
    // Too few diamonds stop the creation only if rooms are not free at the time and the room
    // belongs to no club; either exception is enough to go on. This check comes before the one on
    // the cover and applies to both buttons.
    if (m_bLow && !manager().m_bLimitTimeFree && !param().clubID) {
        auto* lobby = sceneAs<LobbyHost>();
        if (lobby) {
            lobby->sceneNode()
                .add<QueryDialog>("You don't have enough diamonds. Do you want to go to the mall to recharge!",
                                  whileAlive(&lobby->sceneNode(),
                                             [lobby](bool confirmed) {
                                                 if (confirmed) {
                                                     lobby->popShopLayer();
                                                 }
                                             }))
                ->setCanTouchOutside(false);
        }
        return;
    }
    // A creator who plays is held to what a hand can cost; a room made for others seats its creator nowhere.
    if (control == BTN_CREATE && !coversAHand()) {
        return;
    }
    // The view and the kind of room are set before onCreateRoom, so that they are in place for
    // whatever the creation calls back.
    manager().setViewFrame(this);
    manager().m_bCreateForOther = control == BTN_CREATE_1;
    manager().m_bPlayModel = 0;
    manager().showPopWait();
    if (PriFrame* frame = manager().getNetFrame()) {
        frame->onCreateRoom();
    }
}

// Without an own user record the status is passed as none, which sendCreateTable refuses.
bool PriRoomCreateLayer::onLoginPriRoomFinish() {
    const tagMobileUserInfoHead* own = manager().getMeUserItem();
    return sendCreateTable(own ? std::optional(own->cbUserStatus) : std::nullopt);
}

OutPutStream PriRoomCreateLayer::createTablePacket() const {
    // A room outside any club is sent with club number 0.
    return makePacket(MDM_GR_PERSONAL_TABLE, SUB_GR_CREATE_TABLE,
                      makeCreateTable(choices_, param().clubID.value_or(0)));
}

bool PriRoomCreateLayer::sendCreateTable(std::optional<std::uint8_t> ownStatus) {
    // All three conditions come before any effect, so a refusal neither stores the base score nor
    // replaces the table rule. The test of the login action keeps a login made for another
    // purpose, such as joining a room, from creating a table.
    if (!ownStatus || !mayCreate(*ownStatus) || manager().m_nLoginAction != PriRoom::L_ACTION::ACT_CREATEROOM) {
        return false;
    }
    const auto packet = createTablePacket();
    store().setInteger(baseScoreKey, choices_.m_dwCellScore);
    // The rule bytes that go to the server are also kept as the room's table rule, from which
    // privateTableSeats reads the number of players. The club number is 0 here because only the
    // rule is taken from this record.
    const auto rule = makeCreateTable(choices_, 0).cbGameRule;
    manager().m_tabTableRule.assign(rule.begin(), rule.end());
    if (PriFrame* frame = manager().getNetFrame()) {
        frame->sendGameServerMsg(packet);
    }
    return true;
}

void PriRoomCreateLayer::openScoreInput(Control control) {
    // Only the three score fields open the input; other controls are ignored.
    if (control != BTN_CELLSCORE && control != BTN_ENTERCONDITION && control != BTN_EXITCONDITION) {
        return;
    }
    if (auto* lobby = sceneAs<LobbyHost>()) {
        // The tag has the same values that setConfigString switches on, so it tells which field a
        // number belongs to. The owner is passed weakly, as this dialog may close first.
        lobby->open(popups::PrivateScoreInputLayer, ScoreInputParam{.owner = Weak<Node>(this), .tag = control},
                    TransitionLayer::SECOND_LEVEL);
    }
}

void PriRoomCreateLayer::setConfigString(int tag, std::int64_t value) {
    // Until the gold option is known, default limits are used in place of the server's.
    const auto& option = manager().m_tabGoldRoomOption;
    const GoldLimits limits = option ? GoldLimits{option->lMinCellScore, option->lMaxCellScore, option->lMinEnterScore,
                                                  option->lMaxEnterScore}
                                     : GoldLimits{};
    switch (tag) {
    case BTN_CELLSCORE: applyGoldInput(choices_, limits, GoldInput::CellScore, value); break;
    case BTN_ENTERCONDITION: applyGoldInput(choices_, limits, GoldInput::EnterCondition, value); break;
    case BTN_EXITCONDITION: applyGoldInput(choices_, limits, GoldInput::ExitCondition, value); break;
    default: break;
    }
}

void PriRoomCreateLayer::closeDialog() {
    ExternalFun::playClickEffect();
    scaleTransitionOut(panel_);
    sendUserInfo(yl::VT_CULB_PRIROOM_HIDE);
}

} // namespace zandrel::rummy
