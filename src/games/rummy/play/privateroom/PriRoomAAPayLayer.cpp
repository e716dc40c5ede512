/*
 * Shows what joining the room takes, then either enters it or gives up the game connection along
 * with the dialog. The texts are worked out from the join record without touching a widget, and
 * ctor copies them into the labels.
 */
#include "games/rummy/play/privateroom/PriRoomAAPayLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "table/privateroom/PriRoom.h"

#include <fmt/format.h>

namespace zandrel::rummy {
namespace {

/// The rule byte shown is the third of those that follow the join information.
constexpr std::size_t ruleByte = 2;

} // namespace

PriRoomAAPayLayer::PriRoomAAPayLayer(PriJoinInfo param, int level)
    : PopupLayer(nullptr, level), _param(std::move(param)) {}

PriRoomAAPayLayer::Texts PriRoomAAPayLayer::textsOf(const PriJoinInfo& param) {
    // Room 4821 with a fee of 10 and 5 rounds gives "004821", "10" and "5round".
    Texts texts{.roomId = fmt::format("{:06d}", param.dwRoomId),
                .consume = std::to_string(param.lDiamondFee),
                .rounds = fmt::format("{}round", param.dwDrawCountLimit)};
    // At least three bytes are needed; with two or fewer the rule stays empty and its label keeps
    // the layout's text.
    if (param.buffer.size() > ruleByte) {
        texts.rule = std::to_string(param.buffer[ruleByte]);
    }
    return texts;
}

void PriRoomAAPayLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    setName("PrivateRoomAAPayLayer");
    auto* panel = root->require("sp_bg");
    const Texts texts = textsOf(_param);
    panel->require<Label>("txt_roomid")->setText(texts.roomId);
    panel->require<Label>("txt_consume")->setText(texts.consume);
    panel->require<Label>("txt_jushu")->setText(texts.rounds);
    if (texts.rule) {
        panel->require<Label>("txt_wanfa")->setText(*texts.rule);
    }
    bindButtons(*root,
                {{"panel_mask", [this] { leave(); }},
                 {"Button_close", [this] { leave(); }},
                 {"btn_entergame", [this] { enter(); }}},
                ClickSound::Off);
    open(panel);
}

void PriRoomAAPayLayer::leave() {
    PriRoom::getInstance().closeGameSocket();
    close();
}

void PriRoomAAPayLayer::enter() {
    PriRoom& rooms = PriRoom::getInstance();
    // The room's owner is not asked for the password. For others this path ends here, before the
    // login action is set or an entry is sent.
    if (_param.bRoomPwd && loginState().tabAccountInfo.dwUserID != _param.dwRommerID) {
        rooms.passwdInput();
        return;
    }
    // Set before the entry is sent. The creation dialog sends its request only under
    // ACT_CREATEROOM, so this value also keeps that path still.
    rooms.m_nLoginAction = PriRoom::L_ACTION::ACT_SEARCHROOM;
    rooms.showPopWait();
    if (PriFrame* session = rooms.getNetFrame()) {
        session->sendEnterPrivateGame();
    }
}

} // namespace zandrel::rummy
