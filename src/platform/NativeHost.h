#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zandrel {

/// The host calls it later, on the client's thread, with one text. Guard it with whileAlive.
using NativeCallback = std::function<void(const std::string&)>;
using NativeValue = std::variant<std::monostate, bool, int, double, std::string>;
using NativeTable = std::map<std::string, NativeValue>;

/// Stands in a callback's place when there is none.
inline constexpr int noCallback = -1;

struct NativeArgument {
    using Value = std::variant<bool, int, double, std::string, NativeCallback, NativeTable>;

    /// Empty on Android, where arguments go by position.
    std::string name;
    Value value;
};

/// A static-method call on Android, a class-method call on iOS.
struct NativeCall {
    std::string className;
    std::string method;
    /// Android's type signature. Empty on iOS, and for a method with neither arguments nor result.
    std::string signature;
    std::vector<NativeArgument> arguments;

    /// The argument of type `T` that has `skip` others of that type before it; an empty `T` when there is none.
    template <typename T>
    [[nodiscard]] T argument(std::size_t skip = 0) const {
        for (const auto& each : arguments) {
            if (const auto* value = std::get_if<T>(&each.value); value && skip-- == 0) {
                return *value;
            }
        }
        return {};
    }
};

struct NativeResult {
    NativeValue value{};
    /// Set when the method is missing, its signature does not match or it threw.
    std::optional<std::string> error{};

    static NativeResult failure(std::string why) { return {.error = std::move(why)}; }

    [[nodiscard]] bool ok() const { return !error; }
    /// Nothing after a failure or an answer of another type.
    template <typename T>
    [[nodiscard]] std::optional<T> as() const {
        const auto* answer = ok() ? std::get_if<T>(&value) : nullptr;
        return answer ? std::optional(*answer) : std::nullopt;
    }
};

/// The app's native layer, as the bridges see it. docs/native-host.md lists the methods.
class NativeHost {
public:
    virtual ~NativeHost() = default;

    /// Returns at once. A callback among the arguments is never called before this has returned.
    virtual NativeResult call(const NativeCall& call) = 0;
};

} // namespace zandrel
