#pragma once

#include "foundation/ConstantTypes.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"
#include "ui/popups/GuideParam.h"

namespace zandrel {

namespace yl::csbName {
inline constexpr const char* MasterPathLayer = "MasterPath/MasterPathLayer.csb";
inline constexpr const char* CouponLayer = "coupon/CouponLayer.csb";
} // namespace yl::csbName

/// A number in its plain form: 5 for 500 hundredths, 5.5 for 550.
std::string plainNumber(double value);
/// `value` for a picture font: ".5:5" draws as the currency sign and 5.5.
std::string pictureFontNumber(double value);

/// A pop-up of a guide chain that takes no press before it has opened, so that a press cannot be repeated while its
/// close is refused.
class GuidePopup : public PopupLayer {
public:
    GuidePopup(Node* scene, std::optional<yl::Guid_Type> guideType, int level)
        : PopupLayer(scene, level), guideType_(guideType) {}

protected:
    void onTransitionInBegin() override {}
    void onTransitionInFinish() override { opened_ = true; }
    void onTransitionOutBegin() override {}
    [[nodiscard]] bool opened() const { return opened_; }
    [[nodiscard]] std::optional<yl::Guid_Type> guideType() const { return guideType_; }
    /// Asks the lobby for the pop-up `popLayer` with this pop-up's guide type.
    void request(yl::POP_LAYER popLayer) const;

private:
    std::optional<yl::Guid_Type> guideType_;
    bool opened_ = false;
};

// Nothing in this build opens the staged path. What would is a control that opens popups::MasterPathLayer through the
// lobby scene.
/// The staged path of games to play, each step with a reward, and the button that collects the path's bonus.
class MasterPathLayer final : public GuidePopup {
public:
    static constexpr int masterPathGoldType = 38;

    MasterPathLayer(Node* scene, GuideParam param, int level) : GuidePopup(scene, param.guideType, level) {}

private:
    void ctor() override;
    void buildView();
    void onClose();
    void onCollect();
};

/// The player's first deposit coupon, leading on to the add-cash pop-up or to the next pop-up of its chain.
class CouponLayer final : public GuidePopup {
public:
    CouponLayer(Node* scene, GuideParam param, int level) : GuidePopup(scene, param.guideType, level) {}

    void animationRemove() override { removeAtOnce(); }

private:
    void ctor() override;
    void onCancel();
    void onAddCash();
};

} // namespace zandrel
