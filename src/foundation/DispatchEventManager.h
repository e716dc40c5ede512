#pragma once

#include "engine/core/Singleton.h"

namespace zandrel {

/// The network layer's keyed event bus. It stands apart from events() so that a teardown can drop all its listeners.
class DispatchEventManager : public Singleton<DispatchEventManager> {
public:
    using Listener = EventDispatcher::Listener;

    Subscription addEventListener(std::string_view key, Listener listener);
    /// The listener hears only the next dispatch.
    Subscription once(std::string_view key, Listener listener);
    void dispatchEvent(std::string_view key, const std::any& value = {}) { dispatcher_.dispatch(key, value); }
    static void removeByObj(Subscription& handle) { handle.cancel(); }
    void removeAllListeners() { dispatcher_.removeAllListeners(); }

private:
    EventDispatcher dispatcher_;
};

} // namespace zandrel
