#pragma once

#include "engine/widgets/TextInput.h"
#include "features/club/ClubScreen.h"

namespace zandrel {

class ListView;
class TextInput;

namespace club {

/// The members of a club as the member screen lists them: the owner first, then the others in the store's order;
/// with `gameId` only those of that game id.
std::vector<tagIMGroupMemberUser> listedMembers(const std::vector<tagIMGroupMemberUser>& members, std::uint32_t ownerId,
                                                std::optional<std::uint32_t> gameId);
/// A typed game id; nothing for an empty or non-numeric text.
std::optional<std::uint32_t> parseGameId(std::string_view typed);

} // namespace club

/// The members of the club on show, found by game id; the owner removes members.
class ClubMemberLayer final : public ClubPopup {
public:
    enum Control { BTN_CLOSE = 100, IMAGE_BG, TAG_MASK, IMAGE_EDIT, BTN_SERCH };

    ClubMemberLayer(Node* scene, std::uint32_t groupId, int level);

    void onRefreshInfo() override { onRefreshInfo(std::nullopt); }
    void onRefreshInfo(std::optional<std::uint32_t> gameId);
    void onDeleteMember();

private:
    void ctor() override;
    void onTransitionInFinish() override { onRefreshInfo(std::nullopt); }
    void onTransitionInBegin() override {}
    void onTransitionOutBegin() override {}
    void onClubOutcome(const ClubOutcome& outcome) override;
    void onSearchEvent(InputEvent event);
    void confirmRemoval(const tagIMGroupMemberUser& member);
    [[nodiscard]] std::uint32_t ownerId() const;

    std::uint32_t groupId_;
    std::vector<tagIMGroupMemberUser> m_tabMemberList;
    bool typing_ = false;
    Node* root_ = nullptr;
    ListView* list_ = nullptr;
    TextInput* search_ = nullptr;
};

} // namespace zandrel
