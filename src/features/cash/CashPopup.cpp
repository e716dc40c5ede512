#include "features/cash/CashPopup.h"

#include "ui/LobbyHost.h"

namespace zandrel {

void CashPopup::leave(const std::function<void()>& lastSteps) {
    if (!std::exchange(leaving_, true) && lastSteps) {
        lastSteps();
    }
    // The steps may have changed the screen, which removes every pop-up.
    if (lifetime().isAlive()) {
        close();
    }
}

void CashPopup::onTransitionInFinish() {
    if (leaving_) {
        close();
    }
}

void CashPopup::askLobby(const std::function<void(LobbyHost&)>& request) const {
    if (auto* lobby = sceneAs<LobbyHost>()) {
        request(*lobby);
    }
}

} // namespace zandrel
