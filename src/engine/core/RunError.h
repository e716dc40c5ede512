#pragma once

#include <string_view>

namespace zandrel {

/// The event, without a value, that follows the report of an exception: some work was left half done.
inline constexpr std::string_view runErrorEvent = "__run_error__";

} // namespace zandrel
