/*
 * Registers the gallery's money pop-ups, each shown over the lobby that common/lobby.steps brings
 * up. Three of them go through request, which raises a pop-up from its id and data; the cash-out
 * tip is opened directly on the lobby host. The wheel entry also plays its pop-up through and
 * takes a shot at both ends.
 */
#include "engine/scene/Stage.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "presentation/Modules.h"
#include "tools/gallery/Gallery.h"
#include "ui/LobbyHost.h"
#include "ui/popups/CashoutTipLayer.h"

namespace zandrel::gallery {
namespace {

// The offers that a table or another pop-up asks for. cash_offers.journey has the rest.

void request(Session& session, const PopLayerRequest& popup) {
    session.run("include common/lobby.steps");
    requestPopLayer(popup);
    session.run("wait 1");
}

void showWheel(Session& session) {
    request(session,
            {.popLayer = yl::POP_LAYER::BANKRUPTCY_LOTTERY, .date = BankruptcyLotteryOffer{-5000, 150, {10, 8, 5, 3}}});
    session.shot("wheel");
    // The first shot has to come before this script, because the tap changes the wheel it shows.
    session.run("tap Button_3\nsandbox deposit 25000\nwait 11.4");
    session.shot("wheel_stopped");
}

void showSubsidy(Session& session) {
    // Set before request runs the lobby steps, so the lobby already starts with a score of 300.
    session.run("sandbox account score 300");
    request(session, {yl::POP_LAYER::BASE_ENSURE});
}

void showCashoutTip(Session& session) {
    session.run("include common/lobby.steps");
    // The cast to a reference throws std::bad_cast if ClientScene is not a LobbyHost, so no null
    // check is needed after it.
    auto& lobby = dynamic_cast<LobbyHost&>(*stage().runningScene()->require("ClientScene"));
    lobby.open(popups::CashoutTipLayer, TransitionLayer::SECOND_LEVEL);
}

} // namespace

void addCash(Catalog& catalog) {
    catalog.add("bankruptcy_gift", [](Session& session) { request(session, {yl::POP_LAYER::BANKRUPTCY}); });
    catalog.add("wheel", showWheel);
    catalog.add("subsidy", showSubsidy);
    catalog.add("cashout_tip", showCashoutTip);
}

} // namespace zandrel::gallery
