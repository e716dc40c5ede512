#pragma once

#include "features/club/ClubBattles.h"
#include "features/club/ClubScreen.h"
#include "table/GameVideo.h"

namespace zandrel {

class ListView;

/// One battle of the club, round by round, with each round's replay; a score battle shows its totals and winner and
/// can be shared by its playback code.
class ClubDetailInfoLayer final : public ClubPopup, public VideoView {
public:
    static constexpr std::size_t columns = 6;

    ClubDetailInfoLayer(Node* scene, club::BattleRecord record, int level);

    /// The replay manager's answer to the lookup: true when the battle was not found and the screen closed.
    std::optional<bool> onRefreshList() override;

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onTransitionOutFinish() override;
    void fillHeader(Node& root);
    void fillScoreRounds(Node& root);
    void fillGoldRounds(Node& root);
    void replay(const club::BattleRound& round);
    void share();

    club::BattleRecord record_;
    int savedPage_ = 0;
    std::string guid_;
    int kind_ = 0;
    int videoType_ = Define_Video::QUERY_NORMAL_VIDEO;
    std::vector<CMD_MB_S_QueryVideoInfoResult> players_;
    bool awaitingLookup_ = false;
};

} // namespace zandrel
