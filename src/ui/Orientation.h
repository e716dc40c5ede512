#pragma once

namespace zandrel {

/// Turns the device and the design screen. A platform that cannot turn stays in landscape.
void handleDesignResolution(bool landscape);

} // namespace zandrel
