#include "features/club/ClubGameSelectLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/AppContext.h"
#include "foundation/Notify.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "table/privateroom/PriRoom.h"

#include <fmt/format.h>

namespace zandrel {
namespace club {
namespace {

/// A kind that clubs never offer.
constexpr int excludedKind = 401;
constexpr int preferredKind = 200;
/// How far a touch on a row may travel and still pick its game, in design units along each axis.
constexpr float pickSlack = 30;

} // namespace

std::vector<GameEntry> privateRoomGames() {
    std::vector<GameEntry> games;
    for (const GameEntry& game : app()._gameList) {
        if (game._KindID != excludedKind && PriRoom::getInstance().isCurrentGameOpenPri(game._KindID)) {
            games.push_back(game);
        }
    }
    return games;
}

int roomCreationKind(const std::vector<GameEntry>& games) {
    int choice = 0;
    for (const GameEntry& game : games) {
        choice = game._KindID;
        if (choice == preferredKind) {
            break;
        }
    }
    return choice;
}

} // namespace club

ClubGameSelectLayer::ClubGameSelectLayer(Node* scene, PrivateRoomParam /*param*/, int level)
    : ClubPopup(scene, level), games_(club::privateRoomGames()) {}

void ClubGameSelectLayer::ctor() {
    setName("ClubGameSelectLayer");
    root_ = ExternalFun::loadRootCSBNew("club/club_GameSelectLayer.csb", *this);
    auto* list = root_->require<ListView>("list_game");
    for (const GameEntry& game : games_) {
        Widget* row = list->addItem();
        row->setName(fmt::format("game_{}", game._KindID));
        row->require<Label>("txt_name")->setText(game._GameName);
        row->require("sp_mark")->setVisible(game._KindID == loginState().nCurGameKind);
        row->onClick([row, list, kind = game._KindID] {
            // A touch that travelled, or that ended where the list no longer shows its row, was not aimed at it.
            const Touch& touch = row->touch();
            const Vec2 moved = touch.location - touch.start;
            if (std::abs(moved.x) <= club::pickSlack && std::abs(moved.y) <= club::pickSlack &&
                list->containsWorldPoint(touch.location)) {
                ExternalFun::playClickEffect();
                sendUserInfo(ClubRoomKindChanged{.kindId = kind});
            }
        });
    }
    bindButtons(*root_, {{"btn_show", [this] { showList(!root_->require("panel_list")->isVisible()); }},
                         {"panel_mask", [this] { showList(false); }},
                         {"panel_list", [] {}}});
    root_->require("panel_mask")->setVisible(false);
    registerEventListenr();
    open(root_->require("sp_bg"));
}

void ClubGameSelectLayer::onEnter() {
    ClubPopup::onEnter();
    // One game leaves nothing to pick.
    if (games_.size() == 1) {
        after(0, [this] { removeAtOnce(); });
    }
}

void ClubGameSelectLayer::showList(bool shown) {
    root_->require("panel_list")->setVisible(shown);
    root_->require("panel_mask")->setVisible(shown);
}

} // namespace zandrel
