#include "platform/AndroidCall.h"

#include "foundation/ClientConfig.h"

namespace zandrel::android {
namespace {

constexpr int lastUnmappedChannel = 21;

} // namespace

void runUnsigned(std::string_view key) {
    Native::getInstance().call({settings().G_CLASS_NAME, FunctionMapping(key), {}, {}});
}

std::string measurementName(std::string_view key) {
    return clientConfig().ClientType > lastUnmappedChannel ? FunctionMapping(key) : std::string(key);
}

Bridge_android::ProbeAnswer probe(std::string_view key, bool onFailure) {
    auto call = describe<bool>(FunctionMapping(key));
    call.signature = FunctionName::getInstance().javaFunctionParameter(key).value_or(call.signature);
    const auto result = Native::getInstance().call(call);
    if (auto text = result.as<std::string>()) {
        return std::move(*text);
    }
    return result.as<bool>().value_or(onFailure);
}

Json toJson(const NativeTable& table) {
    auto object = Json::object();
    for (const auto& entry : table) {
        std::visit(
            [&]<typename T>(const T& value) {
                if constexpr (!std::is_same_v<T, std::monostate>) {
                    object.set(entry.first, value);
                }
            },
            entry.second);
    }
    return object;
}

} // namespace zandrel::android
