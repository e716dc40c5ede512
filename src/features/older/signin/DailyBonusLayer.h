#pragma once

// Nothing in this build opens the daily bonus wheel: the lobby's daily check-in opens SignInLayer. What would is a
// control that opens popups::DailyBonusLayer through the lobby scene.

#include "features/older/signin/DailyBounsFrame.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"

#include <array>

namespace zandrel {

class Widget;

namespace yl::csbName {
inline constexpr const char* dailybonuslayer = "dailybonus/DailyBonusLayer.csb";
} // namespace yl::csbName

/// The daily bonus wheel: today's check-in spins the highlight to the reward won, and gifts open along a series of
/// days. Its texts are English in every language.
class DailyBonusLayer final : public PopupLayer {
public:
    using PopupLayer::PopupLayer;

private:
    struct Box {
        std::optional<tagCumulativeReward> gift;
        bool claimed = false;
    };

    void ctor() override;
    void onTransitionOutBegin() override;

    void onCallBack(const DailyOutcome& outcome);
    void refreshView();
    void showCalendar();
    void checkIn();
    void onBox(std::size_t index);
    void spinTo(int tile);
    void endSpin();

    std::shared_ptr<DailyBounsFrame> session_;
    std::array<Box, 8> boxes_{};
    std::optional<Money> giftAmount_;
    Node* highlight_ = nullptr;
    Vec2 home_;
};

} // namespace zandrel
