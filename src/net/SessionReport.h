#pragma once

#include <any>
#include <functional>
#include <string>

namespace zandrel {

// The codes that all sessions share. Every other code is an operation code or a reply's sub command.
inline constexpr int SESSION_CB_READY = 0;
inline constexpr int SESSION_CB_FAILED = -1;
inline constexpr int SESSION_CB_CLOSED = -1000;
inline constexpr int SESSION_CB_CONNECTED = -2000;

/// What a session tells its owner. Each session says which of its codes come with a text, and with what data.
struct SessionReport {
    int code = 0;
    std::string text;
    std::any data;

    /// The data, which must be a `T`: anything else throws.
    template <typename T>
    const T& as() const {
        return std::any_cast<const T&>(data);
    }
    /// The data if it is a `T`.
    template <typename T>
    const T* find() const {
        return std::any_cast<T>(&data);
    }
};

using SessionCallback = std::function<void(const SessionReport&)>;

} // namespace zandrel
