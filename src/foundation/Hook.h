#pragma once

// Nothing in this build wraps an operation with hooks. What would is a module that must run its own step before or
// after a shared operation, or replace its result, without changing the operation's code or its callers.

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace zandrel::hook {

enum class HookType { Before = 1, After };

template <typename Signature>
class Hooked;

/// An operation with hooks that may replace its result. A result from a hook that runs before it also skips it.
template <typename Result, typename... Args>
class Hooked<Result(Args...)> {
public:
    using Function = std::function<Result(Args...)>;
    using Hook = std::function<std::optional<Result>(const Args&...)>;

    Hooked(Function function, HookType type) : function_(std::move(function)), type_(type) {}

    /// Appends a hook and gives the id that removes it.
    int warp(Hook hook) {
        hooks_[++lastId_] = std::move(hook);
        return lastId_;
    }
    void remove(int id) { hooks_.erase(id); }
    /// Drops the hooks and gives the plain operation.
    const Function& clear() {
        hooks_.clear();
        return function_;
    }
    [[nodiscard]] std::size_t count() const { return hooks_.size(); }
    [[nodiscard]] std::vector<Hook> getHooks() const {
        std::vector<Hook> hooks;
        for (const auto& entry : hooks_) {
            hooks.push_back(entry.second);
        }
        return hooks;
    }

    /// Runs only the hooks, up to the first that gives a result.
    std::optional<Result> call(const Args&... args) const {
        for (const auto& hook : getHooks()) {
            if (auto result = hook(args...)) {
                return result;
            }
        }
        return std::nullopt;
    }

    Result operator()(Args... args) const {
        if (type_ == HookType::After) {
            auto own = function_(args...);
            return call(args...).value_or(std::move(own));
        }
        auto replacement = call(args...);
        return replacement ? std::move(*replacement) : function_(args...);
    }

private:
    Function function_;
    HookType type_;
    std::map<int, Hook> hooks_;
    int lastId_ = 0;
};

} // namespace zandrel::hook
