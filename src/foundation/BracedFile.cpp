/*
 * Reads a resource as a JSON object, provided that its text begins and ends with braces.
 */
#include "foundation/BracedFile.h"

#include "engine/io/Files.h"

namespace zandrel {

std::optional<Json> readBracedFile(std::string_view name) {
    const auto text = files().read(name).value_or("");
    // An unreadable file counts as empty text and stops here, before the parser.
    if (!text.starts_with('{') || !text.ends_with('}')) {
        return std::nullopt;
    }
    return Json::parse(text);
}

} // namespace zandrel
