/*
 * Walks a JSON value depth first and logs its plain entries; an inner object or array is opened in
 * place, so its own key is not written.
 */
#include "foundation/PrintTable.h"

#include "engine/core/Log.h"

namespace zandrel::appdf {
namespace {

bool isTable(const Json& value) {
    return value.isObject() || value.isArray();
}

void printEntry(std::string_view key, const Json& value) {
    if (isTable(value)) {
        printTable(value);
    } else {
        log::debug("key[{}]value[{}]", key, value.text().value_or(value.dump()));
    }
}

} // namespace

void printTable(const Json& table) {
    if (!isTable(table)) {
        log::debug("printTable:dataBuffer is {}!", table.isNull() ? "nil" : "not table");
    }
    for (const auto& [key, value] : table.members()) {
        printEntry(key, value);
    }
    // Array items are numbered from 1: `["a", "b"]` logs key 1 with a, then key 2 with b.
    int position = 0;
    for (const auto& item : table.items()) {
        printEntry(std::to_string(++position), item);
    }
}

} // namespace zandrel::appdf
