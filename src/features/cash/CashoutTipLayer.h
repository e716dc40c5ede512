#pragma once

#include "features/cash/CashPopup.h"

namespace zandrel {

/// Shown in place of a withdrawal to a player who has never paid.
class CashoutTipLayer : public CashPopup {
public:
    using CashPopup::CashPopup;

    void animationRemove() override { removeFromParent(); }

private:
    void ctor() override;
};

} // namespace zandrel
