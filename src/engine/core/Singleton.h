#pragma once

#include "engine/core/Runtime.h"

namespace zandrel {

/// The base of a class with one instance, made at its first use and ended with the runtime. `T` has a public default
/// constructor. A singleton that another uses in its constructor outlives that other.
template <typename T>
class Singleton {
public:
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

    static T& getInstance() { return runtime().obtain<T>(); }
    /// The instance if there is one: for destructors, which must not make another.
    static T* findInstance() { return Runtime::exists() ? runtime().find<T>() : nullptr; }
    static void destroyInstance() { runtime().remove<T>(); }

protected:
    Singleton() = default;
    ~Singleton() = default;
};

} // namespace zandrel
