#pragma once

// Nothing in this build calls printTable. It is kept for tracing: a developer who wants a server's JSON reply in
// the debug log, entry by entry, calls it where the reply is parsed.

#include "engine/io/Json.h"

namespace zandrel::appdf {

/// Writes the entries of an object or array, and of those inside it, to the debug log.
void printTable(const Json& table);

} // namespace zandrel::appdf
