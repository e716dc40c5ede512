/*
 * Runs the entry screen of the clubs. It claims clubFrame's view, logs in and then reacts to
 * outcomes: a changed list or link state redraws the cards, and a successful entry opens the
 * club's room over the lobby. onRefreshInfo rebuilds the screen from the session's club list, the
 * selected tab and the link state, so whatever changes one of these has to lead there. Leaving
 * ends the session and clears the club that a login would otherwise enter again.
 */
#include "features/club/ClubMain.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "features/club/ClubCreateLayer.h"
#include "features/club/ClubHelpLayer.h"
#include "features/club/ClubJionLayer.h"
#include "features/club/ClubMyApplyMsgLayer.h"
#include "features/club/ClubRoomLayer.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "foundation/SceneTags.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "table/privateroom/PriRoom.h"

#include <fmt/format.h>

namespace zandrel {

namespace {

/// What the club home says in place of an empty list while it does not know the player's clubs.
std::optional<std::string> linkText(ClubLink state) {
    // The result is a language key, which onRefreshInfo passes to tr. Nothing is returned for
    // Listed, as an empty list then means that there are no clubs.
    switch (state) {
    case ClubLink::Off: return "club_link_off";
    case ClubLink::Connecting: return "club_connecting";
    case ClubLink::TimedOut: return "club_link_timed_out";
    case ClubLink::Unreachable: return "club_link_unreachable";
    case ClubLink::Listed: break;
    }
    return std::nullopt;
}

} // namespace

ClubMain::ClubMain(Node* scene) : TransitionLayer(scene, SECOND_LEVEL) {}

void ClubMain::ctor() {
    setName("ClubLayer");
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::ClubMainLayer, *this);
    list_ = root_->require<ListView>("list_club");
    count_ = root_->require<Label>("txt_count");
    const auto control = [this](Control id) { return [this, id] { onButtonClickedEvent(id); }; };
    bindButtons(*root_, {{"btn_close", control(BTN_CLOSE)},
                         {"panel_mask", control(TAG_MASK)},
                         {"btn_msg", control(BTN_MSG)},
                         {"btn_help", control(BTN_HELP)},
                         {"btn_create", control(BTN_CREATE)},
                         {"btn_join", control(BTN_JOIN)},
                         {"check_myclub", control(CBT_MYCLUB)},
                         {"check_joinclub", control(CBT_JOINCLUB)}});
    // Other layers announce changes to members or clubs with these codes, as ClubMemberLayer does
    // after a removal, and the cards are then rebuilt.
    own(listenUserInfo([this](yl::NotifyCode code) {
        if (code == yl::VT_CULB_MEMBER_NOTIFY || code == yl::VT_CULB_DELETE_NOTIFY) {
            onRefreshInfo();
        }
    }));
    scaleTransitionIn(root_->require("sp_bg"), defaultOpenSeconds, true);
    // The view is claimed before the login, so that its outcomes find this layer's handler.
    claimView();
    clubFrame().reSetAndLogin();
}

void ClubMain::onExit() {
    // The handler given to the frame holds this, so it is released before the layer goes.
    clubFrame().releaseView(this);
    TransitionLayer::onExit();
}

void ClubMain::claimView() {
    clubFrame().setViewFrame(this, [this](const ClubOutcome& outcome) { onClubOutcome(outcome); });
}

void ClubMain::onClubOutcome(const ClubOutcome& outcome) {
    // m_CurrentClubID is 0 when there is no club to go back to; the login then leaves the player
    // on this screen.
    if (std::holds_alternative<club::LoginGroupSuccess>(outcome)) {
        // Back from a table of a club: into that club again.
        if (const std::uint32_t clubId = PriRoom::getInstance().m_CurrentClubID; clubId != 0) {
            claimView();
            clubFrame().showPopWait();
            clubFrame().sendEnterGroup(clubId);
        }
    } else if (std::holds_alternative<club::GroupList>(outcome) ||
               std::holds_alternative<club::EnterSuccess>(outcome) ||
               std::holds_alternative<club::LinkChanged>(outcome)) {
        onRefreshInfo();
    } else if (std::holds_alternative<club::ApplyMessageList>(outcome)) {
        if (!clubFrame().m_tabApplyMsg.empty()) {
            root_->require("sp_dot")->setVisible(true);
        }
    } else if (std::holds_alternative<club::GroupEnterSuccess>(outcome)) {
        openClubRoom();
    }
}

void ClubMain::onButtonClickedEvent(Control control) {
    auto* lobby = sceneAs<LobbyHost>();
    // The type_identity argument carries the class of the popup to build, since a lambda's
    // template parameter is awkward to name at the call. Without a lobby nothing opens.
    const auto open = [&]<typename T>(std::type_identity<T>, int level) {
        if (lobby) {
            lobby->addPopLayer(create<T>(&lobby->sceneNode(), level));
        }
    };
    switch (control) {
    case BTN_CLOSE:
    case TAG_MASK: return leave();
    case BTN_MSG:
        root_->require("sp_dot")->setVisible(false);
        return open(std::type_identity<ClubMyApplyMsgLayer>{}, SECOND_LEVEL);
    case BTN_HELP: return open(std::type_identity<ClubHelpLayer>{}, SECOND_LEVEL);
    case BTN_CREATE: return open(std::type_identity<ClubCreateLayer>{}, SECOND_LEVEL + 1);
    case BTN_JOIN: return open(std::type_identity<ClubJionLayer>{}, SECOND_LEVEL);
    case CBT_MYCLUB:
    case CBT_JOINCLUB: return onSelectedEvent(control);
    case IMAGE_BG:
    case IMAGE_EDIT: return;
    }
}

void ClubMain::onSelectedEvent(Control tab) {
    if (tab != m_nSelectBox) {
        m_nSelectBox = tab;
        onRefreshInfo();
    }
}

void ClubMain::onRefreshInfo() {
    const bool own = m_nSelectBox == CBT_MYCLUB;
    m_tabClubInfo.clear();
    for (const tagIMGroupProperty& club : clubFrame().m_tabGroupList) {
        // Each club falls under exactly one tab: own clubs under the first, the others under the
        // second.
        if (club::isOwner(club) == own) {
            m_tabClubInfo.push_back(club);
        }
    }
    root_->require<Widget>("check_myclub")->setSelected(own);
    root_->require<Widget>("check_joinclub")->setSelected(!own);
    // "None" only once the server has listed them all; until then the list is empty for want of an answer.
    const auto problem = linkText(clubFrame().linkState());
    // With an empty list and a link problem, the link text shows and the count is hidden; with an
    // empty list and no problem, the tab's own tip shows with a count of 0. A list that has clubs
    // shows them and their count even while the link has a problem.
    const bool empty = m_tabClubInfo.empty();
    root_->require("sp_tips_my")->setVisible(own && empty && !problem);
    root_->require("sp_tips_join")->setVisible(!own && empty && !problem);
    root_->require("sp_link")->setVisible(empty && problem.has_value());
    if (problem) {
        root_->require<Label>("txt_link")->setText(tr(*problem));
    }
    root_->require("sp_title_my")->setVisible(own);
    root_->require("sp_title_join")->setVisible(!own);
    count_->setText(std::to_string(m_tabClubInfo.size()));
    // Nor a count of none.
    count_->setVisible(!empty || !problem);

    list_->removeAllItems();
    for (const tagIMGroupProperty& club : m_tabClubInfo) {
        Widget* card = list_->addItem();
        card->setName(fmt::format("club_{}", club.dwGroupID));
        card->require<Label>("txt_id")->setText(fmt::format("ID:{}", club.dwGroupID));
        card->require<Label>("txt_name")->setText(club.szGroupName);
        card->require<Label>("txt_creater")->setText(club.szCreaterNickName);
        card->require<Label>("txt_member")->setText(fmt::format("{}/{}", club.wMemberCount, club.wMaxMemberCount));
        auto* enter = card->require<Widget>("btn_enter");
        // The club is captured by value because the next refresh clears m_tabClubInfo. The card
        // and its button both enter the club, and each passes itself as the control to lock.
        bindButton(*card, [this, club, card] { enterClub(club, *card); });
        bindButton(*enter, [this, club, enter] { enterClub(club, *enter); });
    }
}

void ClubMain::enterClub(const tagIMGroupProperty& club, Widget& control) {
    club::lockButton(control);
    // The wait shown here is taken away by openClubRoom once the entry succeeds.
    clubFrame().showPopWait();
    claimView();
    clubFrame().sendEnterGroup(club.dwGroupID);
    if (club::isOwner(club)) {
        clubFrame().sendQueryBattleTotal(club.dwGroupID);
    }
}

void ClubMain::openClubRoom() {
    auto* lobby = sceneAs<LobbyHost>();
    if (!lobby) {
        return;
    }
    auto room = create<ClubRoomLayer>(&lobby->sceneNode(), SECOND_LEVEL + 1);
    // The pointer is taken before the move, which leaves room empty. The layer is told of the
    // entry after it has joined the lobby's layers.
    ClubRoomLayer* shown = room.get();
    lobby->addPopLayer(std::move(room));
    shown->onSubGroupEnterSuccess();
    clubFrame().dismissPopWait();
}

void ClubMain::leave() {
    clubFrame().reSetAndDisconnect();
    // Without this reset the next successful login would enter the old club again.
    PriRoom::getInstance().m_CurrentClubID = 0;
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->onChangeShowMode(yl::SCENE_PLAZA);
    }
}

} // namespace zandrel
