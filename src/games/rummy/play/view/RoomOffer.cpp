/*
 * Decides whether a win earns the offer of a higher room, and carries the offer out. judgeUpRoom()
 * comes first and uses up the hour's offer; upRoom() then leaves the table and shows the dialog,
 * whose answer logs on to a room through the lobby.
 */
#include "games/rummy/play/view/RoomOffer.h"

#include "account/DailyGates.h"
#include "account/RoomLookup.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/widgets/Texts.h"
#include "foundation/Language.h"
#include "games/rummy/rules/RoomUpgrade.h"
#include "platform/EventClientTrack.h"
#include "table/GameFrameEngine.h"
#include "table/GameModel.h"
#include "ui/LobbyHost.h"
#include "ui/QueryInfoDialog.h"

namespace zandrel::rummy::RoomOffer {
namespace {

constexpr std::int64_t secondsBetweenOffers = 3600;
constexpr int mostRoomsHigher = 2;
constexpr double enterDelay = 0.1;

void answer(GameModel& controller, bool higher) {
    const int kind = loginState().nCurGameKind;
    // A refusal keeps the present level, so the player goes back to a room of the kind just left.
    std::optional<int> level = loginState().nCurRoomLevel;
    if (higher) {
        // This may find no level; the lobby is then asked with an empty one.
        level = roomLookup().GetPreferredServerLevel(kind, mostRoomsHigher);
        EventClientTrack::record(ClientPoint::UP_ROOM_WIN_2_MUCH_DIALOG_OK,
                                 fmt::format("{}|{}", kind, level ? std::to_string(*level) : ""));
    } else {
        EventClientTrack::record(ClientPoint::UP_ROOM_WIN_2_MUCH_DIALOG_CANCEL);
    }
    if (auto* lobby = controller.lobby()) {
        controller.sceneNode()->after(enterDelay, [lobby, level] { lobby->logonRoomByServerLevel(level); });
    }
}

} // namespace

bool judgeUpRoom(Money win) {
    const auto& room = loginState().m_enterServerInfo;
    // After 3599 seconds the answer is still no, after 3600 it can be yes. Without an entered room
    // there is no level to judge by.
    if (!room || !earnsHigherRoom(room->wServerLevel, loginState().tabAccountInfo.lUserScore, win) ||
        wallClock().now() - dailyGates().getLastPopUpRoomTipTime(room->wKindID) < secondsBetweenOffers) {
        return false;
    }
    dailyGates().setLastPopUpRoomTipTime(room->wKindID);
    return true;
}

void upRoom(GameModel& controller, Node& screen, double delay) {
    controller.gameFrame().StandUp();
    controller.gameFrame().onCloseSocket();
    // `controller` is held by reference until the dialog is answered, so it must last that long.
    screen.after(delay, [&controller, &screen] {
        EventClientTrack::record(ClientPoint::UP_ROOM_WIN_2_MUCH_DIALOG);
        auto* dialog = screen.add<QueryInfoDialog>(tr("Congrats! Do you want to win more prizes?"),
                                                   [&controller](bool higher) { answer(controller, higher); });
        dialog->setName("TipsGoNextLayer");
        setTextKey(*dialog->require("btn_sure"), "rummy_go");
    });
}

} // namespace zandrel::rummy::RoomOffer
