#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

namespace zandrel {

/// Tells whoever is called later whether its owner is still there. Every node has one; any other object that hands
/// out callbacks keeps one as a member.
class Lifetime {
public:
    class Watch {
    public:
        Watch() = default;
        explicit operator bool() const { return alive_ && *alive_; }

    private:
        friend class Lifetime;
        explicit Watch(std::shared_ptr<const bool> alive) : alive_(std::move(alive)) {}
        std::shared_ptr<const bool> alive_;
    };

    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { end(); }

    [[nodiscard]] Watch watch() const { return Watch(alive_); }
    [[nodiscard]] bool isAlive() const { return *alive_; }
    void end() { *alive_ = false; }
    /// Undoes end(), for the watches handed out so far too.
    void resume() { *alive_ = true; }
    /// Ends the watches handed out so far; later ones are alive.
    void renew() {
        end();
        alive_ = std::make_shared<bool>(true);
    }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

template <typename T>
concept HasLifetime = requires(const T& owner) {
    { owner.lifetime() } -> std::convertible_to<const Lifetime&>;
};

inline Lifetime::Watch watchOf(const Lifetime& lifetime) {
    return lifetime.watch();
}
template <HasLifetime T>
Lifetime::Watch watchOf(const T& owner) {
    return owner.lifetime().watch();
}
template <HasLifetime T>
Lifetime::Watch watchOf(const T* owner) {
    return owner ? watchOf(*owner) : Lifetime::Watch();
}

/// Wraps `fn` so that it does nothing (and gives a default result) once `owner` has gone.
/// `owner` is a Lifetime, or a node or other object with lifetime(), or a pointer to one.
template <typename Owner, typename Fn>
auto whileAlive(const Owner& owner, Fn fn) {
    return [watch = watchOf(owner),
            fn = std::move(fn)]<typename... Args>(Args&&... args) -> std::invoke_result_t<const Fn&, Args...> {
        if (!watch) {
            return std::invoke_result_t<const Fn&, Args...>();
        }
        return fn(std::forward<Args>(args)...);
    };
}

/// A pointer that turns null when its object has gone.
template <typename T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : object_(object), watch_(watchOf(object)) {}
    Weak(T& object) : Weak(&object) {}
    template <std::derived_from<T> U>
    Weak(const std::shared_ptr<U>& object) : Weak(object.get()) {}

    [[nodiscard]] T* get() const { return watch_ ? object_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return static_cast<bool>(watch_); }
    void reset() { *this = Weak(); }

private:
    T* object_ = nullptr;
    Lifetime::Watch watch_;
};

} // namespace zandrel
