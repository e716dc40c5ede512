/*
 * Opens TargetShareLayer with a callback for the result and a target that may be unset.
 */
#pragma once

#include "foundation/ConstantTypes.h"

#include <functional>
#include <optional>

namespace zandrel {

struct TargetShareParam {
    std::function<void(bool shared)> callback;
    std::optional<yl::ThirdParty> target;
};

} // namespace zandrel
