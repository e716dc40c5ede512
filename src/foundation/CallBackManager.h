#pragma once

#include "engine/core/Errors.h"
#include "engine/core/Singleton.h"

#include <functional>
#include <string>

namespace zandrel {

/// Wraps operations so that an exception in one is reported in place of unwinding its caller.
class CallBackManager : public Singleton<CallBackManager> {
public:
    /// After an exception the wrapper gives a default result. Of nested wrappers only the outermost catches, so that
    /// no operation goes on with the result of one that failed.
    template <typename Fn>
    static auto guard(std::string name, Fn fn) {
        return [name = std::move(name), fn = std::move(fn)]<typename... Args>(Args&&... args) {
            const Nesting nesting;
            try {
                return std::invoke(fn, std::forward<Args>(args)...);
            } catch (const std::exception& error) {
                if (!nesting.isOutermost()) {
                    throw;
                }
                reportException(name, error);
                return std::invoke_result_t<const Fn&, Args...>();
            }
        };
    }

private:
    class Nesting {
    public:
        Nesting() : outer_(getInstance().depth_++) {}
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        ~Nesting() { getInstance().depth_ = outer_; }

        [[nodiscard]] bool isOutermost() const { return outer_ == 0; }

    private:
        int outer_;
    };

    int depth_ = 0;
};

} // namespace zandrel
