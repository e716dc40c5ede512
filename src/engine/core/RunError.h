#pragma once

#include "engine/core/EventDispatcher.h"

namespace zandrel {

/// The event, without a value, that follows the report of an exception: some work was left half done.
inline constexpr EventKey<void> runErrorEvent{"__run_error__"};

} // namespace zandrel
