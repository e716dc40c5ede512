/*
 * Opens the referral screen with and without a configured binding reward and reads the label that
 * shows it.
 */
#include "features/referral/SpreadLayer.h"
#include "account/SystemConfig.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "tests/support/EngineTest.h"

namespace zandrel {
namespace {

using ReferralCentre = EngineTest;

TEST_F(ReferralCentre, TheBindingRewardReadsASlashAndTheConfiguredDiamonds) {
    struct Case {
        std::optional<std::int64_t> reward;
        std::string shown;
    };
    for (const Case& test : {Case{7, "/7"}, Case{std::nullopt, "/0"}}) {
        // Set before the layer is added, so that the value is there when its texts are filled. A
        // missing reward reads as zero.
        processState().tabSystemConfig.BindSpreadPresent = test.reward;
        loginState().tabPlusInfo.bQueryInfo = true;
        auto* centre = scene().add<SpreadLayer>(&scene());
        step(0.5);
        EXPECT_EQ(centre->require<Label>("Node_noBlind/txt_bind")->text(), test.shown);
        // Ends this round's layer; the raw pointer must not be used afterwards.
        centre->removeFromParent();
    }
}

} // namespace
} // namespace zandrel
