#pragma once

// Nothing in this build opens the older first-charge offer: the lobby's first-charge offer is FirstChargeLayer. What
// would is a control that opens popups::FristpayLayer through the lobby scene.

#include "account/Offers.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"

namespace zandrel {

class Widget;

namespace yl::csbName {
inline constexpr const char* FristpayLayer = "firstpay/FristpayLayer.csb";
} // namespace yl::csbName

/// "₹" and a number in its shortest plain form: no point for a whole value, else up to 14 significant digits.
std::string shortRupees(double value);

/// The older first-charge offer: the first two first-charge packages side by side, each with its gift, paid at a tap.
class FristpayLayer final : public PopupLayer {
public:
    explicit FristpayLayer(Node* scene, int level = SECOND_LEVEL) : PopupLayer(scene, level) {}

    /// Marks it as opened after a bankruptcy at a table: its close button then tells the game so.
    void setBrokenTag(bool /*ignored*/ = true) { broken_ = true; }
    void animationRemove() override;

private:
    void ctor() override;

    void build();
    void fill(std::string_view panel, const PayPackage& package);
    void pay(const PayPackage& package);
    void closeStep();

    bool broken_ = false;
    Node* panel_ = nullptr;
};

} // namespace zandrel
