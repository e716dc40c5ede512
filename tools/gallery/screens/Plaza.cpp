/*
 * Pictures the lobby in several states, and also the rules, a download bar and a reward animation.
 * The lobby entries set up the sandbox first and enter the lobby afterwards, so the data is there
 * when the lobby is built. The others put a single layer on an empty scene.
 */
#include "account/GlobalUserItem.h"
#include "engine/scene/Stage.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "lobby/plaza/PlazaLayer.h"
#include "lobby/rooms/TpUpdateLayer.h"
#include "tools/gallery/Gallery.h"
#include "ui/JinbiAnimaLayer.h"
#include "ui/PlazaIntroductionLayer.h"

namespace zandrel::gallery {
namespace {

/// Every offer's button, and none of their pop-ups: a new guest is shown only the coins.
constexpr const char* withOffers = R"(
sandbox catalog firstCharge.bVisible true
sandbox catalog systemConfig.WD3Merage1_isOpen 1
sandbox catalog rooms.3.cbExtraWinPro 5
store bBankruptcy true
)";

void showSingleTile(Session& session) {
    session.run("scenario single-tile");
    session.run(withOffers);
    // The reward shot follows directly once text_addnum is seen, and the lobby shot only after a
    // further wait, so the two pictures show different moments.
    session.run("include common/guest.steps\nsee text_addnum");
    session.shot("lobby-reward");
    session.run("wait 3");
    session.shot("lobby");
    session.run("tap 57_icon");
    session.shot("rooms");
}

/// What a player meets first: the games this client has, and every control.
void showDefault(Session& session) {
    session.run("include common/lobby.steps");
    session.shot("lobby-default");
}

void showGoldMode(Session& session) {
    session.run(withOffers);
    // The put and the delay concern the same season.txt, so the changed file is answered late.
    // Both stand before the lobby steps because they must be in force when the lobby is entered.
    session.run(R"(
scenario full-lobby
sandbox catalog userType.hasEmail 1
sandbox catalog userType.sVIPRedPoint 1
sandbox update put game/rummy/res/season.txt monsoon
sandbox delay /update/game/rummy/res/season.txt 10
include common/lobby.steps
)");
    session.shot("lobby-gold");

    // PlazaLayer can be found only once the lobby steps have run. The notice and the winner's
    // message are handed directly to its handlers, so no server has to send them.
    auto& plaza = *stage().runningScene()->require<PlazaLayer>("PlazaLayer");
    plaza.onAddNotice({.title = tr("rules_turn_text"), .showtitle = true});
    plaza.onShowPaoMaDeng({.cbSendMessageType = 1, .wFaceID = 3, .lGetScore = 1250000, .szNickName = "Meera"});
    session.run("wait 1");
    session.shot("lobby-messages");

    session.run("tap 57_icon\ntap 57_tab/btnBg");
    session.shot("rooms-gold");
}

void showRules(Session& session) {
    // The user record starts in English.
    const bool english = preferences().bLanguageEn;
    // Copying the preference makes the record and the preference agree before the layer is built.
    // The layer is given no arguments, so the game is set in the shared record too; 57 is the id
    // in the 57_icon tapped above.
    user().setLanguageEn(english);
    user().nCurGameKind = 57;
    session.emptyScene().add<PlazaIntroductionLayer>();
}

} // namespace

void addPlaza(Catalog& catalog) {
    catalog.add("lobby", showSingleTile);
    catalog.add("lobby-default", showDefault);
    catalog.add("lobby-gold", showGoldMode);
    catalog.add("rules", showRules);
    catalog.add("game-download",
                [](Session& session) { session.emptyScene().add<TpUpdateLayer>()->setLoadingBar(37); });
    catalog.add("reward-gift", [](Session& session) {
        session.emptyScene().add<JinbiAnimaLayer>(nullptr, 0, nullptr, RewardAnimation::GiftBox)->setGoldNum(1234);
    });
}

} // namespace zandrel::gallery
