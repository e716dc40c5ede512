#pragma once

#include "engine/io/Json.h"

/// Readers for the members of web replies, where one that is absent or of another kind means zero or nothing.
namespace zandrel::json_fields {

inline int intOf(const Json& value) {
    return value.smallInteger().value_or(0);
}

inline std::int64_t longOf(const Json& value) {
    return value.integer().value_or(0);
}

inline double realOf(const Json& value) {
    return value.number().value_or(0);
}

inline std::string textOf(const Json& value) {
    return value.text().value_or("");
}

} // namespace zandrel::json_fields
