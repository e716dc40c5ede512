/*
 * Offers three ways on from the tip: removing it at once without leave, starting a deposit of a
 * fixed 100 rupees, or requesting the add-cash pop-up, where the last two do not remove it here.
 */
#include "features/cash/CashoutTipLayer.h"

#include "account/Offers.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"

namespace zandrel {
namespace {

constexpr double offeredRupees = 100;

} // namespace

void CashoutTipLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew("gameCsb/CashoutTip.csb", *this);
    bindButtons(*root, {{"Button_close", &CashoutTipLayer::animationRemove},
                        {"Button_26", [this] { buy({{.Amount = offeredRupees, .PayIdentity = PAY_DEPOSIT}}); }},
                        {"Button_1", [] { requestPopLayer(yl::POP_LAYER::ADDCASH); }}});
}

} // namespace zandrel
