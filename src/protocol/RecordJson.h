#pragma once

#include "engine/io/Json.h"
#include "protocol/Descriptors.h"

#include <cmath>
#include <utility>

// Records as JSON objects under their field names, for logs, commands and saved state.

namespace zandrel {

namespace wire {

[[noreturn]] void throwUnfit(std::string_view fieldName, const Json& value);
[[noreturn]] void throwUnknownField(std::string_view fieldName);

template <typename T>
T numberFromJson(const Json& json, std::string_view name) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<T>(numberFromJson<std::underlying_type_t<T>>(json, name));
    } else if constexpr (std::is_same_v<T, bool>) {
        return json.isBool() ? *json.boolean() : numberFromJson<std::uint8_t>(json, name) != 0;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (const auto number = json.number(); number && std::abs(*number) <= std::numeric_limits<T>::max()) {
            return static_cast<T>(*number);
        }
    } else if (const auto number = json.integer(); number && std::in_range<T>(*number)) {
        return static_cast<T>(*number);
    }
    throwUnfit(name, json);
}

} // namespace wire

template <typename T>
Json recordToJson(const T& value) {
    using wire::Form;
    constexpr Form form = wire::Shape<T>::form;
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (form == Form::Number || form == Form::Text) {
        return value;
    } else if constexpr (form == Form::Optional) {
        return value ? recordToJson(*value) : Json();
    } else if constexpr (form == Form::Record) {
        Json object = Json::object();
        T::fields.forEach([&](const auto& field) { object.set(field.name, recordToJson(value.*field.member)); });
        return object;
    } else {
        Json array = Json::array();
        for (const auto& element : value) {
            array.push(recordToJson(element));
        }
        return array;
    }
}

/// Sets what `json` names and keeps the rest; the count of a counted list follows the list while it is 0.
/// Throws `std::invalid_argument` for an unknown field or a value that does not fit.
template <typename T>
void fillRecord(T& value, const Json& json, std::string_view name = "the record") {
    using wire::Form;
    constexpr Form form = wire::Shape<T>::form;
    if (json.isNull()) {
        return;
    }
    if constexpr (form == Form::Number) {
        value = wire::numberFromJson<T>(json, name);
    } else if constexpr (form == Form::Text) {
        value = json.isString() ? *json.text() : json.dump();
    } else if constexpr (form == Form::Optional) {
        fillRecord(value.emplace(), json, name);
    } else if constexpr (form == Form::Record) {
        if (!json.isObject()) {
            wire::throwUnfit(name, json);
        }
        Json unknown = json;
        T::fields.forEach([&](const auto& field) {
            auto& member = value.*field.member;
            fillRecord(member, json[field.name], field.name);
            unknown.erase(field.name);
            if constexpr (!std::is_null_pointer_v<decltype(field.count)>) {
                auto& count = value.*field.count;
                count = count != 0 ? count : static_cast<std::remove_reference_t<decltype(count)>>(member.size());
            }
        });
        if (unknown.size() > 0) {
            wire::throwUnknownField(unknown.members().front().first);
        }
    } else {
        if constexpr (form == Form::List) {
            value.resize(json.items().size());
        }
        if (!json.isArray() || json.size() > value.size()) {
            wire::throwUnfit(name, json);
        }
        for (std::size_t i = 0; i < json.size(); ++i) {
            fillRecord(value[i], json[i], name);
        }
    }
}

template <typename T>
T recordFromJson(const Json& json) {
    T record{};
    fillRecord(record, json);
    return record;
}

} // namespace zandrel
