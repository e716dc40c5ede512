#pragma once

#include "engine/widgets/TextInput.h"
#include "features/club/ClubScreen.h"

#include <map>
#include <variant>

namespace zandrel {

class Label;
class ListView;

namespace club {

/// What the settle editor does with a count.
struct SettleRefused {
    std::string text; ///< For a toast, as it stands.
};
/// One more settled battle, never more than the member played.
std::variant<SettleRefused, std::uint32_t> settlePlus(std::uint32_t count, const tagClubSettleBattleInfo& member);
/// One fewer, never below 0.
std::variant<SettleRefused, std::uint32_t> settleMinus(std::uint32_t count);
/// A typed count: not a number reads as 0; above the battles played it is refused as plus refuses it; below the
/// settled count it stands, with a warning.
struct TypedSettle {
    std::uint32_t count = 0;
    std::optional<std::string> warning;
    bool refused = false;
};
TypedSettle typedSettle(std::string_view typed, const tagClubSettleBattleInfo& member);

} // namespace club

/// Each member's battles in the club and how many are settled, under the club's totals; the owner settles a member
/// from the row.
class ClubRecordLayer final : public ClubPopup {
public:
    ClubRecordLayer(Node* scene, int level);

    void onRequestRecord();
    void onRefreshInfo() override { onRefreshInfo(std::nullopt); }
    void onRefreshInfo(std::optional<std::uint32_t> userId);

private:
    void ctor() override;
    void onTransitionInFinish() override { onRefreshInfo(std::nullopt); }
    void onTransitionInBegin() override {}
    void onTransitionOutBegin() override {}
    void onClubOutcome(const ClubOutcome& outcome) override;
    void showTotals();
    void drawList();
    void onSearchEvent(InputEvent event);

    std::vector<tagClubSettleBattleInfo> shown_;
    /// Game ids by user id, as the profiles have told them.
    std::map<std::uint32_t, std::uint32_t> gameIds_;
    bool typing_ = false;
    Node* root_ = nullptr;
    ListView* list_ = nullptr;
    TextInput* search_ = nullptr;
};

/// Sets how many of a member's battles are settled.
class ClubOpLayer final : public ClubPopup {
public:
    ClubOpLayer(Node* scene, tagClubSettleBattleInfo member, int level);

    [[nodiscard]] std::uint32_t count() const { return count_; }

private:
    void ctor() override;
    void onTransitionInBegin() override {}
    void onTransitionOutBegin() override {}
    void step(const std::variant<club::SettleRefused, std::uint32_t>& next);
    void onCountEvent(InputEvent event);
    void confirm();

    tagClubSettleBattleInfo member_;
    std::uint32_t count_ = 0;
    bool typing_ = false;
    Label* shown_ = nullptr;
    TextInput* edit_ = nullptr;
};

} // namespace zandrel
