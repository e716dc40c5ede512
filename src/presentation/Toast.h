#pragma once

#include "engine/scene/Geometry.h"

#include <string>

namespace zandrel {

/// Shows `message`, untranslated, on the running scene for `seconds`, in place of a toast still there. An empty
/// message or less than a second shows nothing.
void showToast(const std::string& message, double seconds, Color color = colors::white);

namespace ExternalFun {

/// The toast of a screen shown in portrait.
void showToast_portrait(const std::string& message, double seconds, Color color = colors::white);

} // namespace ExternalFun
} // namespace zandrel
