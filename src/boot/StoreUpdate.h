#pragma once

#include <cstdint>
#include <optional>

namespace zandrel {

/// Whether the player is to be asked about the app package of that version.
bool isStoreUpdateOffered(std::optional<std::int64_t> version);

/// Hands the player to the new package. On Android the app then ends, unless the host refuses.
void openStoreUpdate();

} // namespace zandrel
