#pragma once

// Nothing in this build sends or hears events through the facade; the lobby and the sessions use the global notices.
// What would is a module that wants named events with one listener for each owner, on a dispatcher of their own
// that can be switched off without silencing the rest of the client.

#include "engine/core/Singleton.h"

#include <any>
#include <map>
#include <string>
#include <vector>

namespace zandrel {

/// Named events whose listeners stay until they are removed, on a dispatcher of its own or on the global one.
class SLFacade : public Singleton<SLFacade> {
public:
    using Arguments = std::vector<std::any>;
    using Callback = std::function<void(const Arguments&)>;
    using ListenerId = int;

    EventDispatcher& getEventDispatcher() { return dispatcher_; }
    void setEventDispatcherEnabled(bool enabled) { dispatcher_.setEnabled(enabled); }
    /// A `target` holds at most one listener for each event: a second takes the first one's place. An empty event name
    /// adds nothing.
    std::optional<ListenerId> addCustomEventListener(const std::string& eventName, Callback callback,
                                                     const std::string& target = {});
    void removeEventListener(ListenerId listener) { listeners_.erase(listener); }
    void removeCustomEventListener(const std::string& eventName, const std::string& target);
    void dispatchCustomEvent(std::string_view eventName, const Arguments& arguments = {});

    static void setGlobalEventDispatcherEnabled(bool enabled) { events().setEnabled(enabled); }
    std::optional<ListenerId> addGlobalCustomEventListener(const std::string& eventName, Callback callback);
    void removeGlobalEventListener(ListenerId listener) { listeners_.erase(listener); }
    static void dispatchGlobalCustomEvent(std::string_view eventName, const Arguments& arguments = {});

private:
    struct Record {
        std::string eventName;
        std::string target;
        Subscription subscription;
    };

    std::optional<ListenerId> add(EventDispatcher& dispatcher, Record record, Callback callback);

    EventDispatcher dispatcher_;
    std::map<ListenerId, Record> listeners_;
    ListenerId lastId_ = 0;
};

} // namespace zandrel
