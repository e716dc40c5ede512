#pragma once

#include "engine/widgets/TextInput.h"
#include "features/club/ClubBattles.h"
#include "features/club/ClubScreen.h"

namespace zandrel {

class ListView;

namespace club {

/// Fills a battle's row and has its details button open the battle, after asking the replay manager for the
/// records of its kind.
void fillBattleRow(Widget& row, const BattleRecord& record, ClubPopup& owner);
/// Opens the battle's details over `owner`.
void openBattleDetails(const BattleRecord& record, LobbyHost& lobby);

} // namespace club

/// The battles of the club's tables, from the web API, under the club's totals; a search keeps one room's.
class ClubDetailLayer final : public ClubPopup {
public:
    ClubDetailLayer(Node* scene, int level);

    void onRequestRecord();
    void onRefreshInfo() override { onRefreshInfo(std::nullopt); }
    void onRefreshInfo(std::optional<std::uint32_t> roomId);
    [[nodiscard]] const std::vector<club::BattleRecord>& records() const { return records_; }

private:
    void ctor() override;
    void onTransitionInFinish() override { onRefreshInfo(std::nullopt); }
    void onTransitionInBegin() override {}
    void onTransitionOutBegin() override {}
    void onSearchEvent(InputEvent event);

    std::vector<club::BattleRecord> records_;
    bool typing_ = false;
    Node* root_ = nullptr;
    ListView* list_ = nullptr;
    TextInput* search_ = nullptr;
};

/// One member's battles in the club, under the member's avatar, name and id.
class ClubMyDetailLayer final : public ClubPopup {
public:
    ClubMyDetailLayer(Node* scene, tagClubSettleBattleInfo member, int level);

    void onRequestRecord();
    void onRefreshInfo() override;

private:
    void ctor() override;
    void onTransitionInFinish() override { onRefreshInfo(); }
    void onTransitionInBegin() override {}
    void onTransitionOutBegin() override {}

    tagClubSettleBattleInfo member_;
    std::vector<club::BattleRecord> records_;
    Node* root_ = nullptr;
    ListView* list_ = nullptr;
};

} // namespace zandrel
