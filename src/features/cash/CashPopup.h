#pragma once

#include "foundation/ResourceNames.h"
#include "ui/PayHandOff.h"
#include "ui/PopupLayer.h"

namespace zandrel {

class LobbyHost;

namespace yl::csbName {
inline constexpr const char* BankruptcyLayer = "gameCsb/BankruptcyLayer.csb";
inline constexpr const char* ShopLayer = "gameCsb/ShopLayer.csb";
inline constexpr const char* VIPGiftLayer = "gameCsb/VIPGiftLayer.csb";
inline constexpr const char* VIPLayer = "gameCsb/VIPLayer.csb";
} // namespace yl::csbName

/// A pop-up that sells or hands out money. What it does on leaving happens once, however early or often it is tapped.
class CashPopup : public PopupLayer {
public:
    using PopupLayer::PopupLayer;

    void animationRemove() override { leave(); }

protected:
    /// Runs `lastSteps`, unless the pop-up is leaving already, and closes it: during the opening, when that ends.
    void leave(const std::function<void()>& lastSteps = {});
    void onTransitionInFinish() override;

    void buy(Purchase purchase) { handOffPayment(std::move(purchase), *this, sceneAs()); }
    /// Does nothing where no lobby shows the pop-up.
    void askLobby(const std::function<void(LobbyHost&)>& request) const;

private:
    bool leaving_ = false;
};

} // namespace zandrel
