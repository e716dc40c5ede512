#pragma once

#include "engine/scene/Node.h"

namespace zandrel::ExternalFun {

inline constexpr const char* touchFilterName = "__touch_filter_node_name__";

/// Swallows every touch on `parent`, by default the running scene, in place of an earlier filter there. With
/// `autohide` it goes after `showTime` seconds. A touch shows `msg`, if there is one, as a toast for as long.
void popupTouchFilter(double showTime = 2, bool autohide = false, std::string msg = {}, Node* parent = nullptr);

/// Removes the running scene's filter; one put into another parent stays.
void dismissTouchFilter();

} // namespace zandrel::ExternalFun
