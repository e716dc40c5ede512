#pragma once

#include <functional>

namespace zandrel {

class ClientScene;
class Json;

// The lobby's two web requests about the player. Each hands its reply to the client-notify event, and the scene's
// router applies it. Neither is sent without a login.

void requestWealth(ClientScene& scene, std::function<void()> onApplied);
void requestUserInfo(ClientScene& scene);

/// A reply without a score leaves the balance as it is.
void applyWealth(const Json& reply);
void applyUserInfo(const Json& reply);

} // namespace zandrel
