#pragma once

#include "engine/io/Json.h"

#include <functional>
#include <optional>
#include <string>

namespace zandrel::appdf {

/// Gets the decoded reply and its text; only the text when it is not JSON; only "timeout" after 30 seconds; and
/// neither after any other failure.
using JsonCallback =
    std::function<void(const std::optional<Json>& datatable, const std::optional<std::string>& response)>;

inline constexpr const char* timeoutResponse = "timeout";

/// A JSON web request bound to no view: guard the callback with whileAlive. It is called once, on a later frame.
/// `params` is the body of a "POST", and otherwise the query, already escaped, to which the time is added as `t`.
void onHttpJsionTable(const std::string& url, const std::string& method, const std::string& params,
                      JsonCallback callback = {});

/// The same without the time, the content type and the time-out.
void onHttpJsionTableEX(const std::string& url, const std::string& method, const std::string& params,
                        JsonCallback callback = {});

} // namespace zandrel::appdf
