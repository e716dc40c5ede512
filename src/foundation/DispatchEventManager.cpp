#include "foundation/DispatchEventManager.h"

namespace zandrel {
namespace {

/// Stands between a one-shot listener's handle and the dispatcher, so that both the handle and the first dispatch
/// can end it.
struct OneShot : Subscription::Link {
    Subscription listening;
};

} // namespace

Subscription DispatchEventManager::addEventListener(std::string_view key, Listener listener) {
    return dispatcher_.listen(key, std::move(listener));
}

Subscription DispatchEventManager::once(std::string_view key, Listener listener) {
    const auto shot = std::make_shared<OneShot>();
    shot->listening = dispatcher_.listen(key, [shot, listener = std::move(listener)](const std::any& value) {
        shot->listening.cancel();
        if (std::exchange(shot->active, false)) {
            listener(value);
        }
    });
    return Subscription(shot);
}

} // namespace zandrel
