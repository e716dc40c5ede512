#pragma once

#include "foundation/ConstantTypes.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"
#include "ui/popups/GuideParam.h"

namespace zandrel {

namespace yl::csbName {
inline constexpr const char* SignInLayer = "rewards/SignInLayer.csb";
} // namespace yl::csbName

/// The seven-day sign-in. It draws the user record; the lobby scene sends the claim and celebrates its answer.
class SignInLayer final : public PopupLayer {
public:
    SignInLayer(Node* scene, GuideParam param, int level) : PopupLayer(scene, level), guideType_(param.guideType) {}

    void updateUI();
    void getReward();
    /// Runs when the pop-up has closed.
    void setCallback(std::function<void()> callback) { setRemoveListener(std::move(callback)); }

private:
    void ctor() override;
    void onExit() override;

    /// Days count from 1.
    [[nodiscard]] Node& tile(int day) const;
    void drawDay(int day, bool isToday);
    void onClaim();
    void onClose();

    std::optional<yl::Guid_Type> guideType_;
    Node* claimButton_ = nullptr;
    Subscription refresh_;
};

} // namespace zandrel
