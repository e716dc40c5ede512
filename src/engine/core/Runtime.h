#pragma once

#include "engine/core/Clock.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"

#include <typeindex>

namespace zandrel {

/// Everything that lives as long as one run of the application: time, timers, events, randomness, and the services
/// and singletons. One exists at a time; a process may make one after another.
class Runtime {
public:
    Runtime(const Clock& clock, std::uint64_t seed);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    /// Raises onShutdown, then ends the services, newest first.
    ~Runtime();

    static bool exists();

    [[nodiscard]] const Clock& clock() const { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    EventDispatcher& events() { return events_; }
    Random& random() { return random_; }

    /// Makes `service` the one `T`, in place of any earlier one.
    template <typename T>
    T& install(std::shared_ptr<T> service) {
        T& installed = *service;
        installService(typeid(T), std::move(service));
        return installed;
    }
    template <typename T, typename... Args>
    T& emplace(Args&&... args) {
        return install(std::make_shared<T>(std::forward<Args>(args)...));
    }
    template <typename T>
    [[nodiscard]] T* find() const {
        return static_cast<T*>(findService(typeid(T)));
    }
    /// The one `T`, made now if there is none yet.
    template <typename T>
    T& obtain() {
        auto* service = find<T>();
        return service ? *service : emplace<T>();
    }
    /// Throws when no `T` is installed.
    template <typename T>
    [[nodiscard]] T& get() const {
        return *static_cast<T*>(requireService(typeid(T)));
    }
    template <typename T>
    void remove() {
        removeService(typeid(T));
    }

    /// One turn of the loop: onPoll, the timers, onUpdate, onFrameEnd, then the memory of what was removed.
    void frame(double dt);
    /// Keeps `object` until the frame's end, for what ends itself inside one of its own calls.
    void releaseAtFrameEnd(std::shared_ptr<void> object);

    /// Asks whoever runs the loop to end the application.
    void quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    /// Raises onBackground when the state changes.
    void setInBackground(bool inBackground);
    [[nodiscard]] bool isInBackground() const { return inBackground_; }

    void announceLog(log::Level level, std::string_view line);
    void announceError(std::string_view message);

    /// Sockets and transfers make their progress here. It may be raised between frames too.
    Signal<> onPoll;
    Signal<double> onUpdate;
    Signal<> onFrameEnd;
    Signal<bool> onBackground;
    Signal<> onShutdown;
    Signal<std::string_view> onError;
    Signal<log::Level, std::string_view> onLog;

private:
    struct Service {
        std::type_index type;
        std::shared_ptr<void> object;
    };

    void installService(std::type_index type, std::shared_ptr<void> object);
    [[nodiscard]] void* findService(std::type_index type) const;
    [[nodiscard]] void* requireService(std::type_index type) const;
    void removeService(std::type_index type);
    void releasePending();

    const Clock& clock_;
    Scheduler scheduler_;
    EventDispatcher events_;
    Random random_;
    std::vector<Service> services_;
    /// The services' types' names, each asked for once, in the same order: a search compares them with the one it
    /// wants, and in a list of their own it reads a few lines of memory rather than the whole list of services.
    std::vector<const char*> serviceNames_;
    std::vector<std::shared_ptr<void>> pendingRelease_;
    bool quitRequested_ = false;
    bool inBackground_ = false;
    bool announcingLog_ = false;
    bool announcingError_ = false;
};

/// The current runtime. Throws when there is none.
Runtime& runtime();

inline const Clock& wallClock() {
    return runtime().clock();
}
inline Scheduler& scheduler() {
    return runtime().scheduler();
}
inline EventDispatcher& events() {
    return runtime().events();
}
inline Random& rng() {
    return runtime().random();
}

} // namespace zandrel
