#pragma once

#include "features/club/ClubScreen.h"

namespace zandrel {

/// A table of the club and who sits at it, as the room screen found them.
struct ClubTableParam {
    tagPersonalTableInfo Roominfo;
    /// The rule texts of the table's game; none when the game offers no rule reader.
    std::optional<std::vector<std::string>> cbRule;
    std::vector<std::uint32_t> userinfo; ///< Seated users, at most eight.
};

namespace club {

/// "免费", "房主支付" or "AA支付".
std::string tablePayText(const tagPersonalTableInfo& table);
/// The rule texts joined by commas; "基本玩法" without any.
std::string tableRuleText(const std::optional<std::vector<std::string>>& rules);
/// The invitation's title: the club and the room, each at least six digits.
std::string tableShareTitle(std::uint32_t groupId, std::uint32_t roomId);

} // namespace club

/// One table of the club: who opened it, its limits and rules, and the players seated; the player joins it here or
/// invites others.
class ClubTableInfoLayer final : public ClubPopup {
public:
    enum Control { BTN_CLOSE = 100, IMAGE_BG, TAG_MASK, IMAGE_EDIT, BTN_JOIN, BTN_INVITE };

    ClubTableInfoLayer(Node* scene, ClubTableParam param, int level);

private:
    void ctor() override;
    void onTransitionInBegin() override {}
    void onTransitionOutBegin() override {}
    void join();
    void invite();

    ClubTableParam param_;
    std::vector<std::uint32_t> m_tabUserInfo;
};

} // namespace zandrel
