#pragma once

#include <array>
#include <atomic>
#include <mutex>

namespace zandrel {

/// A shared library opened at its first use. A program's own libraries are all opened, and their symbols bound, before
/// its first line runs: one that only later moments need, with all that it needs in turn, would delay every start.
/// Declared `constinit`, it is ready before any code runs. It is never closed.
class LateLibrary {
public:
    /// `soname` is the library's name with its major version, as "libcurl.so.4".
    explicit constexpr LateLibrary(const char* soname) : soname_(soname) {}
    LateLibrary(const LateLibrary&) = delete;
    LateLibrary& operator=(const LateLibrary&) = delete;

    [[nodiscard]] const char* soname() const { return soname_; }
    /// Opens it now, if it is not yet open, and answers whether it is. Any thread may call it, as once is enough:
    /// another that needs the library meanwhile waits for it.
    bool open();
    /// The address of one of its symbols. Throws std::runtime_error when the library or the symbol is missing.
    void* symbol(const char* name);

private:
    const char* soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    /// Why it could not be opened. Not a std::string, which could not be made before any code runs.
    std::array<char, 256> failure_{};
};

/// A symbol of a LateLibrary as a pointer of type `Pointer`, looked up at its first use.
template <typename Pointer>
class LateSymbol {
public:
    constexpr LateSymbol(LateLibrary& library, const char* name) : library_(library), name_(name) {}

protected:
    Pointer resolved() const {
        auto* function = function_.load(std::memory_order_acquire);
        if (!function) {
            function = reinterpret_cast<Pointer>(library_.symbol(name_));
            function_.store(function, std::memory_order_release);
        }
        return function;
    }

private:
    LateLibrary& library_;
    const char* name_;
    mutable std::atomic<Pointer> function_ = nullptr;
};

template <typename Signature>
class LateFunction;

/// A function of a LateLibrary, called as the function itself, and looked up at its first call. Declared with the
/// type of the library's own declaration, `decltype(curl_easy_init)`, it takes and gives what that does.
template <typename Result, typename... Parameters>
class LateFunction<Result(Parameters...)> : public LateSymbol<Result (*)(Parameters...)> {
public:
    using LateSymbol<Result (*)(Parameters...)>::LateSymbol;

    Result operator()(Parameters... arguments) const { return this->resolved()(arguments...); }
};

/// As above, for a function that takes a variable number of arguments after its own.
template <typename Result, typename... Parameters>
class LateFunction<Result(Parameters..., ...)> : public LateSymbol<Result (*)(Parameters..., ...)> {
public:
    using LateSymbol<Result (*)(Parameters..., ...)>::LateSymbol;

    template <typename... More>
    Result operator()(Parameters... arguments, More... more) const {
        return this->resolved()(arguments..., more...);
    }
};

} // namespace zandrel
