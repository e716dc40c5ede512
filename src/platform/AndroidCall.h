#pragma once

#include "engine/io/Json.h"
#include "foundation/Settings.h"
#include "platform/Bridge_android.h"
#include "platform/FunctionName.h"
#include "platform/Native.h"

/// The call forms of the Android bridge. A signature follows from the C++ types, so it cannot disagree with the
/// arguments.
namespace zandrel::android {

template <typename T>
constexpr std::string_view typeCode() {
    if constexpr (std::is_void_v<T>) {
        return "V";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "Z";
    } else if constexpr (std::is_same_v<T, double>) {
        return "F";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "Ljava/lang/String;";
    } else {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, NativeCallback>, "a callback travels as a handle");
        return "I";
    }
}

template <typename Result, typename... Args>
NativeCall describe(std::string method, Args... args) {
    std::string signature = "(";
    ((signature += typeCode<Args>()), ...);
    signature += ')';
    signature += typeCode<Result>();
    return {settings().G_CLASS_NAME, std::move(method), std::move(signature), {NativeArgument{{}, std::move(args)}...}};
}

/// Calls `method` under exactly that name.
template <typename Result, typename... Args>
NativeResult invoke(std::string method, Args... args) {
    return Native::getInstance().call(describe<Result>(std::move(method), std::move(args)...));
}

template <typename Result, typename... Args>
std::optional<Result> ask(std::string_view key, Args... args) {
    return android::invoke<Result>(FunctionMapping(key), std::move(args)...).template as<Result>();
}

template <typename... Args>
bool run(std::string_view key, Args... args) {
    return android::invoke<void>(FunctionMapping(key), std::move(args)...).ok();
}

/// For features that a host need not have: the name table lists the ones it has.
template <typename... Args>
void runIfListed(std::string_view key, Args... args) {
    if (FunctionName::getInstance().has(key)) {
        run(key, std::move(args)...);
    }
}

/// With neither arguments nor a signature.
void runUnsigned(std::string_view key);
/// The hosts of the early channels export the measurement methods under their keys.
std::string measurementName(std::string_view key);
Bridge_android::ProbeAnswer probe(std::string_view key, bool onFailure);
Json toJson(const NativeTable& table);

} // namespace zandrel::android
