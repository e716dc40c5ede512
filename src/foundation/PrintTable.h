#pragma once

#include "engine/io/Json.h"

namespace zandrel::appdf {

/// Writes the entries of an object or array, and of those inside it, to the debug log.
void printTable(const Json& table);

} // namespace zandrel::appdf
