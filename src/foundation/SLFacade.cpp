/*
 * Registers and sends named events over the facade's own dispatcher or the global one. Both kinds
 * of listener share one table and one count of ids, and a table entry owns its subscription, so
 * erasing the entry is what ends the listening. Removal by name and target reaches only listeners
 * that were given a target; the others are removed by id.
 */
#include "foundation/SLFacade.h"

namespace zandrel {

std::optional<SLFacade::ListenerId> SLFacade::addCustomEventListener(const std::string& eventName, Callback callback,
                                                                     const std::string& target) {
    // Without a target nothing tells two listeners of an event apart, so they add up: two calls
    // give two ids, and both stay.
    if (!eventName.empty() && !target.empty()) {
        removeCustomEventListener(eventName, target);
    }
    return add(dispatcher_, {eventName, target}, std::move(callback));
}

void SLFacade::removeCustomEventListener(const std::string& eventName, const std::string& target) {
    if (eventName.empty() || target.empty()) {
        log::info("<SLFacade | removeEvent -- {} is empty.", eventName.empty() ? "eventName" : "target");
        return;
    }
    std::erase_if(listeners_, [&](const auto& entry) {
        return entry.second.eventName == eventName && entry.second.target == target;
    });
}

void SLFacade::dispatchCustomEvent(std::string_view eventName, const Arguments& arguments) {
    dispatcher_.dispatch(EventKey<Arguments>{eventName}, arguments);
}

std::optional<SLFacade::ListenerId> SLFacade::addGlobalCustomEventListener(const std::string& eventName,
                                                                           Callback callback) {
    return add(events(), {eventName}, std::move(callback));
}

void SLFacade::dispatchGlobalCustomEvent(std::string_view eventName, const Arguments& arguments) {
    events().dispatch(EventKey<Arguments>{eventName}, arguments);
}

std::optional<SLFacade::ListenerId> SLFacade::add(EventDispatcher& dispatcher, Record record, Callback callback) {
    if (record.eventName.empty()) {
        log::info("<SLFacade | registerEvent -- eventName is empty.");
        return std::nullopt;
    }
    // An event that was not sent through the facade is its own single argument.
    record.subscription = dispatcher.listen(EventKey<Arguments>{record.eventName}, callback,
                                            [callback](const std::any& value) { callback(Arguments(1, value)); });
    // Ids count up from 1 and are not handed out again, so one kept after its removal cannot hit a
    // later listener.
    listeners_[++lastId_] = std::move(record);
    return lastId_;
}

} // namespace zandrel
