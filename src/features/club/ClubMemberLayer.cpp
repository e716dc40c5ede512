/*
 * Lists the members of one club, lets the player look one up by game id and lets the owner remove
 * one. onRefreshInfo is the one path to the rows: it reads clubFrame's members, filters and orders
 * them through listedMembers and rebuilds the list. Opening, a finished search and a completed
 * removal all lead to it. A removal goes through a dialog and a request, and the rows change when
 * its outcome arrives.
 */
#include "features/club/ClubMemberLayer.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextInput.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/QueryDialog.h"

#include <charconv>

#include <fmt/format.h>

namespace zandrel {
namespace club {

// Without a gameId all members are listed. The rotation moves the owner to the front and shifts
// those before by one, without changing their order: A, B, owner, C becomes owner, A, B, C. If the
// filter has left the owner out, nothing moves.
std::vector<tagIMGroupMemberUser> listedMembers(const std::vector<tagIMGroupMemberUser>& members, std::uint32_t ownerId,
                                                std::optional<std::uint32_t> gameId) {
    std::vector<tagIMGroupMemberUser> listed;
    for (const tagIMGroupMemberUser& member : members) {
        if (!gameId || member.UserInfo.dwGameID == *gameId) {
            listed.push_back(member);
        }
    }
    const auto owner = std::ranges::find(listed, ownerId, [](const auto& member) { return member.UserInfo.dwUserID; });
    if (owner != listed.end()) {
        std::rotate(listed.begin(), owner, owner + 1);
    }
    return listed;
}

std::optional<std::uint32_t> parseGameId(std::string_view typed) {
    std::uint32_t value = 0;
    // from_chars skips no spaces, takes no sign here and reports overflow, and the check of end
    // refuses leftovers. So 123 is read, while 12a, -5 and 4294967296 give nothing.
    const auto [end, error] = std::from_chars(typed.data(), typed.data() + typed.size(), value);
    if (typed.empty() || error != std::errc() || end != typed.data() + typed.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace club

namespace {

constexpr float faceSize = 80;

} // namespace

ClubMemberLayer::ClubMemberLayer(Node* scene, std::uint32_t groupId, int level)
    : ClubPopup(scene, level), groupId_(groupId) {}

void ClubMemberLayer::ctor() {
    setName("ClubMemberLayer");
    root_ = ExternalFun::loadRootCSBNew(yl::csbName::ClubMemberLayer, *this);
    list_ = root_->require<ListView>("Panel_3");
    search_ = root_->require<TextInput>("edit_search");
    search_->setPlaceholder("请输入玩家ID");
    search_->onEvent([this](InputEvent event) { onSearchEvent(event); });
    bindButtons(*root_,
                {{"btn_close", &ClubMemberLayer::close}, {"sp_bg", [] {}}, {"panel_mask", &ClubMemberLayer::close}});
    onRefreshInfo(std::nullopt);
    registerEventListenr();
    open(root_->require("sp_bg"));
}

std::uint32_t ClubMemberLayer::ownerId() const {
    const ClubGroupEntry* entry = clubFrame().findGroupItem(groupId_);
    // Gives 0 while the club's record cannot be found.
    return entry && entry->groupItem ? entry->groupItem->GroupProperty.dwCreaterID : 0;
}

void ClubMemberLayer::onSearchEvent(InputEvent event) {
    auto* tip = root_->require<Label>("txt_searchTip");
    if (event == InputEvent::Began) {
        typing_ = true;
        tip->setText({});
        return;
    }
    // Return and Ended may both follow one edit; clearing typing_ lets the first of them search
    // and the second pass.
    if ((event != InputEvent::Return && event != InputEvent::Ended) || !std::exchange(typing_, false)) {
        return;
    }
    const std::string typed = search_->text();
    tip->setText(typed.empty() ? std::string() : fmt::format("ID: {}", typed));
    search_->setText({});
    // Text that is not a number, the empty one included, gives no id and so brings back the whole
    // list.
    onRefreshInfo(club::parseGameId(typed));
}

void ClubMemberLayer::onRefreshInfo(std::optional<std::uint32_t> gameId) {
    const ClubMemberEntry* store = clubFrame().findGroupMember(groupId_);
    m_tabMemberList =
        club::listedMembers(store ? store->memberInfo : std::vector<tagIMGroupMemberUser>{}, ownerId(), gameId);
    // The message is for a search that found nothing; an empty list without a search stays silent.
    if (gameId && m_tabMemberList.empty()) {
        showToast("没有找到该玩家，请确认玩家ID！", club::toastSeconds);
    }
    list_->removeAllItems();
    const bool owner = ownerId() == club::playerId();
    for (std::size_t index = 0; index < m_tabMemberList.size(); ++index) {
        const tagIMGroupMemberUser& member = m_tabMemberList[index];
        Widget* row = list_->addItem();
        row->setName(fmt::format("member_{}", member.UserInfo.dwGameID));
        row->require("Sprite_1")->setVisible(index % 2 == 1);
        row->require<Label>("id")->setText(std::to_string(member.UserInfo.dwGameID));
        row->require<Label>("Text_1")->setText(member.UserInfo.szNickName);
        row->require<Label>("num")->setText(std::to_string(member.MemberInfo.wBattleCount));
        row->require<Label>("time")->setText(club::shortTime(member.MemberInfo.JoinDateTime));
        club::showProfileHead(*row->require("head"), member.UserInfo.dwUserID, {.size = faceSize - 1});
        auto* remove = row->require<Widget>("Button_1");
        // Owners see the button on every row but their own; other players see none.
        remove->setVisible(owner && member.UserInfo.dwUserID != club::playerId());
        // The member is copied into the handler, since m_tabMemberList is replaced at each
        // refresh.
        bindButton(*remove, [this, member] { confirmRemoval(member); });
    }
}

void ClubMemberLayer::confirmRemoval(const tagIMGroupMemberUser& member) {
    dismissPopWait();
    auto* lobby = sceneAs<LobbyHost>();
    Node& host = lobby ? lobby->sceneNode() : static_cast<Node&>(*this);
    host.add<QueryDialog>("是否确认删除成员?", whileAlive(*this,
                                                          [this, memberId = member.MemberInfo.dwMemberID](bool ok) {
                                                              if (ok) {
                                                                  claimView();
                                                                  clubFrame().sendDeleteMember(groupId_, memberId);
                                                              }
                                                          }))
        ->setCanTouchOutside(false);
}

void ClubMemberLayer::onClubOutcome(const ClubOutcome& outcome) {
    if (std::holds_alternative<club::DeleteMember>(outcome)) {
        onDeleteMember();
    }
}

void ClubMemberLayer::onDeleteMember() {
    // The search is dropped and the full list drawn. The notice then makes ClubMain rebuild its
    // cards, which show member counts.
    onRefreshInfo(std::nullopt);
    sendUserInfo(yl::VT_CULB_MEMBER_NOTIFY);
}

} // namespace zandrel
