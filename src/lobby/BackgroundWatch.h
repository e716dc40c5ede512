#pragma once

#include "account/UserParts.h"

#include <cstdint>
#include <optional>

namespace zandrel {

class ClientScene;

/// Drops every connection while the app is in the background, and picks up the lobby or the table on its return.
class BackgroundWatch {
public:
    BackgroundWatch(ClientScene& scene, LoginState& login) : scene_(scene), login_(login) {}

    /// `entering` is false when the app goes to the background.
    void onBackgroundCallBack(bool entering);

private:
    void onLeft();
    void onReturned();
    void resume();
    void resumeGame();
    void closePortraitPages();
    void httpNewVersion();

    ClientScene& scene_;
    /// Whether a game is shown or updated, and whether the lobby reconnects by itself.
    LoginState& login_;
    std::optional<std::int64_t> leftAt_; ///< Whole seconds, rounded up.
};

} // namespace zandrel
