#pragma once

#include "engine/io/Disk.h"
#include "engine/io/Json.h"

// XML property lists, held as Json: dict, array, string, integer, real, true and false. Nulls are left out.
namespace zandrel {

std::optional<Json> parsePropertyList(std::string_view xml);
std::string dumpPropertyList(const Json& value);

/// An empty object when the file is missing, damaged or holds no dictionary.
Json readPropertyList(const Path& file);
bool writePropertyList(const Path& file, const Json& value);

} // namespace zandrel
