#include "platform/Native.h"

#include "engine/core/Log.h"

namespace zandrel {

NativeResult Native::call(const NativeCall& call) {
    NativeResult result;
    try {
        result = host_ ? host_->call(call) : NativeResult::failure("there is no native host");
    } catch (const std::exception& error) {
        result = NativeResult::failure(error.what());
    }
    if (result.error) {
        log::debug("native call {} failed: {}", call.method, *result.error);
    }
    return result;
}

} // namespace zandrel
