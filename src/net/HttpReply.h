#pragma once

#include "engine/io/Json.h"

#include <functional>
#include <string>

namespace zandrel {

/// How a web request ended.
enum class RequestState { Success = 0, Faild = -1, ParseFail = -2 };

/// What a web request (HttpRequest) calls when it has ended. `data` is the reply on `Success` and the raw body, as a
/// text, on `ParseFail`. `message` never holds the query.
using HttpReplyHandler = std::function<void(RequestState state, const Json& data, const std::string& message)>;

} // namespace zandrel
