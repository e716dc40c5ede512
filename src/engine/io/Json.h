#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zandrel {

/// A JSON value. Reading never throws: what is absent or of another kind reads as null or as no value, so
/// `reply["data"]["score"].integer().value_or(0)` is safe whatever a server sent. Members keep their order.
class Json {
public:
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    Json() = default;
    Json(std::nullptr_t) {}
    template <std::same_as<bool> T>
    Json(T value) : value_(value) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) Json(T value) : value_(static_cast<std::int64_t>(value)) {}
    Json(double value) : value_(value) {}
    Json(const char* value) : value_(std::string(value)) {}
    Json(std::string_view value) : value_(std::string(value)) {}
    Json(std::string value) : value_(std::move(value)) {}
    template <class T>
    Json(const std::optional<T>& value) : Json(value ? Json(*value) : Json()) {}

    /// `Json::object({{"code", 1}, {"data", Json::array({1, 2})}})`
    static Json object(Object members = {});
    static Json array(Array items = {});

    /// No value when the text is not JSON or is nested absurdly deep; `error` then says where.
    static std::optional<Json> parse(std::string_view text, std::string* error = nullptr);
    /// One line unless `indent` is positive. Whole numbers have no fraction; invalid UTF-8 is replaced.
    std::string dump(int indent = 0) const;

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(value_); }
    bool isNumber() const { return isInteger() || std::holds_alternative<double>(value_); }
    bool isString() const { return std::holds_alternative<std::string>(value_); }
    bool isArray() const { return std::holds_alternative<Array>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }

    /// A number or a numeric text. Always finite.
    std::optional<double> number() const;
    /// A number or a numeric text, with any fraction cut off. No value when it does not fit.
    std::optional<std::int64_t> integer() const;
    /// As `integer`, for values that must fit an `int`.
    std::optional<int> smallInteger() const;
    /// A text, or a number written out.
    std::optional<std::string> text() const;
    /// Only true and false.
    std::optional<bool> boolean() const;

    /// The member or the item (from 0); null when there is none.
    const Json& operator[](std::string_view key) const;
    const Json& operator[](std::size_t index) const;
    /// Whether the member is present and not null.
    bool has(std::string_view key) const { return !(*this)[key].isNull(); }
    /// Empty for any other kind.
    const Array& items() const;
    const Object& members() const;
    /// The number of items or members.
    std::size_t size() const { return items().size() + members().size(); }

    /// The member for writing, added as null when absent. Any other kind becomes an object first.
    /// The reference lasts until the next member is added.
    Json& at(std::string_view key);
    /// The items for writing. Any other kind becomes an array first.
    Array& editItems();
    /// These return this value, for chaining.
    Json& set(std::string_view key, Json value);
    Json& push(Json item);
    Json& erase(std::string_view key);
    /// Lays `patch` over this value: objects member by member, where null removes one; anything else replaces.
    Json& merge(const Json& patch);

    /// 1 equals 1.0 but not "1"; the order of members does not count.
    bool operator==(const Json& other) const;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Array, Object> value_;
};

/// What `read` makes of each item of a list; empty for anything that is not a list.
template <typename Item>
std::vector<Item> listOf(const Json& list, Item (*read)(const Json&)) {
    std::vector<Item> items;
    for (const Json& item : list.items()) {
        items.push_back(read(item));
    }
    return items;
}

} // namespace zandrel
