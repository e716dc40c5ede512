/*
 * Carries the optional guide type with which CouponLayer, SignInLayer and VIPLayer are opened.
 */
#pragma once

#include "foundation/ConstantTypes.h"

#include <optional>

namespace zandrel {

struct GuideParam {
    std::optional<yl::Guid_Type> guideType;
};

} // namespace zandrel
