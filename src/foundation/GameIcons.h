#pragma once

#include <optional>
#include <string>

namespace zandrel::ExternalFun {

/// The tile picture of a game kind; none for a kind that is not open.
std::optional<std::string> getGameIconPathFun(int kindId, int pType = 0);

} // namespace zandrel::ExternalFun
