/*
 * Keeps the one current runtime in a pointer, set by the constructor and cleared as the
 * destructor's last step, and runs its frames, error reports and services. Errors go to the log
 * first and then to onError; an exception also dispatches runErrorEvent. Services stand in the
 * order of installation beside a list of their type names, which lookups search by position, so
 * both lists must change together.
 */
#include "engine/core/Runtime.h"

#include "engine/core/RunError.h"

#include <stdexcept>

namespace zandrel {
namespace {

Runtime* current = nullptr;

} // namespace

Runtime& runtime() {
    if (!current) {
        throw std::logic_error("the application is not running");
    }
    return *current;
}

void reportError(std::string_view message) {
    log::write(log::Level::Error, message);
    if (current) {
        current->announceError(message);
    }
}

void reportException(std::string_view where, const std::exception& error) {
    reportError(fmt::format("{}: {}", where, error.what()));
    if (current) {
        events().dispatch(runErrorEvent);
    }
}

Runtime::Runtime(const Clock& clock, std::uint64_t seed) : clock_(clock), random_(seed) {
    // A constructor that throws runs no destructor, so the first runtime stays current.
    if (current) {
        throw std::logic_error("the application is already running");
    }
    current = this;
}

Runtime::~Runtime() {
    // Listeners hear this while services, timers and runtime() still answer.
    onShutdown.emit();
    // Callbacks can own objects whose destructors use services, so they go first.
    do {
        // Repeated in each round, since the service that ended in the last one may have made
        // timers or handed over objects from its destructor.
        scheduler_.clear();
        releasePending();
        if (!services_.empty()) {
            removeService(services_.back().type);
        }
    } while (!services_.empty() || !pendingRelease_.empty());
    // The last service to go may have left timers behind.
    scheduler_.clear();
    events_.removeAllListeners();
    current = nullptr;
}

bool Runtime::exists() {
    return current != nullptr;
}

void Runtime::frame(double dt) {
    onPoll.emit();
    scheduler_.tick(dt);
    onUpdate.emit(dt);
    onFrameEnd.emit();
    releasePending();
}

void Runtime::releaseAtFrameEnd(std::shared_ptr<void> object) {
    pendingRelease_.push_back(std::move(object));
}

void Runtime::releasePending() {
    while (!pendingRelease_.empty()) {
        // Taken out of the member first, because a destructor may hand over more objects; the loop
        // goes on until none are left.
        std::exchange(pendingRelease_, {}).clear();
    }
}

void Runtime::setInBackground(bool inBackground) {
    if (std::exchange(inBackground_, inBackground) != inBackground) {
        onBackground.emit(inBackground);
    }
}

// A listener that logs or fails in its turn must not be called from within itself.
void Runtime::announceLog(log::Level level, std::string_view line) {
    if (!std::exchange(announcingLog_, true)) {
        onLog.emit(level, line);
        announcingLog_ = false;
    }
}

void Runtime::announceError(std::string_view message) {
    if (!std::exchange(announcingError_, true)) {
        onError.emit(message);
        announcingError_ = false;
    }
}

void Runtime::installService(std::type_index type, std::shared_ptr<void> object) {
    // The earlier service is destroyed before the new one joins the end of the list, so a
    // replacement counts as the newest at shutdown.
    removeService(type);
    // Room for the name is made first, so that its push_back cannot throw once services_ has grown
    // and leave the lists unequal.
    serviceNames_.reserve(services_.size() + 1);
    services_.push_back({type, std::move(object)});
    serviceNames_.push_back(type.name());
}

void* Runtime::findService(std::type_index type) const {
    // The program is one module, in which a type's name has one address; comparing the names' texts is far slower.
    const auto found = std::ranges::find(serviceNames_, type.name());
    return found == serviceNames_.end()
               ? nullptr
               : services_[static_cast<std::size_t>(found - serviceNames_.begin())].object.get();
}

void* Runtime::requireService(std::type_index type) const {
    auto* service = findService(type);
    if (!service) {
        throw std::logic_error(fmt::format("no service {} is installed", type.name()));
    }
    return service;
}

void Runtime::removeService(std::type_index type) {
    const auto found = std::ranges::find(services_, type, &Service::type);
    if (found != services_.end()) {
        const auto leaving = std::move(found->object); // Its destructor may use the list.
        serviceNames_.erase(serviceNames_.begin() + (found - services_.begin()));
        services_.erase(found);
    }
}

} // namespace zandrel
