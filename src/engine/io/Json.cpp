/*
 * Implements the JSON value on a variant, with the nlohmann library used just for reading and
 * writing text. Parsing builds the library's document and copies it recursively into the value;
 * dumping converts back the other way. Readers test which kind the variant holds and fall back to
 * no value or to shared empty constants, so lookups can be chained without checks. Editing
 * functions turn the value into the kind they need, and merging and numeric conversions are built
 * from these same pieces.
 */
#include "engine/io/Json.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace zandrel {
namespace {

using Document = nlohmann::ordered_json;

constexpr int maxDepth = 100;
// This is 2^63, one more than the largest int64, so a double must stay strictly below it to be
// cast.
constexpr double int64Limit = 9223372036854775808.0;
/// Up to here a double holds every whole number.
constexpr double exactLimit = 9007199254740992.0;

// `operator[]`, `items` and `members` return references, so a miss needs an object that outlives
// the call.
const Json nullValue;
const Json::Array noItems;
const Json::Object noMembers;

template <typename T>
std::optional<T> parseNumber(std::string_view text) {
    // The rest must be a number to its last character: " 42 " gives 42 but "42px" gives nothing.
    // For blank text both searches return npos, which the `min` and the wrap of npos + 1 to 0 turn
    // into an empty view, and `from_chars` rejects that.
    constexpr std::string_view blanks = " \t\r\n";
    text.remove_prefix(std::min(text.find_first_not_of(blanks), text.size()));
    text = text.substr(0, text.find_last_not_of(blanks) + 1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

Json fromDocument(const Document& document) {
    switch (document.type()) {
    case Document::value_t::boolean: return document.get<bool>();
    case Document::value_t::number_integer: return document.get<std::int64_t>();
    // The library's parser reports whole numbers without a minus sign as unsigned, so a plain 7
    // comes through here. One above the int64 range, such as 18446744073709551615, becomes a
    // double and loses its last digits.
    case Document::value_t::number_unsigned:
        return std::in_range<std::int64_t>(document.get<std::uint64_t>()) ? Json(document.get<std::int64_t>())
                                                                          : Json(document.get<double>());
    case Document::value_t::number_float: return document.get<double>();
    case Document::value_t::string: return document.get_ref<const std::string&>();
    case Document::value_t::array: {
        Json::Array items;
        for (const auto& item : document) {
            items.push_back(fromDocument(item));
        }
        return Json::array(std::move(items));
    }
    case Document::value_t::object: {
        Json::Object members;
        for (const auto& [key, value] : document.get_ref<const Document::object_t&>()) {
            members.emplace_back(key, fromDocument(value));
        }
        return Json::object(std::move(members));
    }
    default: return {};
    }
}

Document toDocument(const Json& value) {
    if (value.isArray()) {
        auto document = Document::array();
        for (const auto& item : value.items()) {
            document.push_back(toDocument(item));
        }
        return document;
    }
    if (value.isObject()) {
        auto document = Document::object();
        for (const auto& [key, member] : value.members()) {
            document[key] = toDocument(member);
        }
        return document;
    }
    // Must come before the number test, because `number` also reads numeric text: "12" would
    // otherwise be written without its quotes.
    if (value.isString()) {
        return *value.text();
    }
    if (const auto number = value.number()) {
        // 3.0 is written as 3, while 0.5 and doubles beyond 2^53 stay floating. Stored integers go
        // through `integer`, which keeps all their digits. NaN and infinity give no number and end
        // up as null below.
        const bool whole = value.isInteger() || (std::abs(*number) <= exactLimit && std::trunc(*number) == *number);
        return whole ? Document(*value.integer()) : Document(*number);
    }
    return value.isBool() ? Document(*value.boolean()) : Document();
}

} // namespace

Json Json::object(Object members) {
    Json value;
    value.value_ = std::move(members);
    return value;
}

Json Json::array(Array items) {
    Json value;
    value.value_ = std::move(items);
    return value;
}

std::optional<Json> Json::parse(std::string_view text, std::string* error) {
    // Throwing stops the parse at once; returning false would just drop the nested value and carry
    // on.
    const auto limitDepth = [](int depth, Document::parse_event_t, Document&) {
        if (depth > maxDepth) {
            throw std::runtime_error("nested too deeply");
        }
        return true;
    };
    try {
        return fromDocument(Document::parse(text, limitDepth));
    } catch (const std::exception& failure) {
        if (error) {
            // The library's message opens with a tag and ends with a piece of the input, which may be a secret.
            const std::string_view message = failure.what();
            const auto start = message.starts_with('[') ? message.find("] ") + 2 : 0;
            *error = message.substr(start, message.find("; last read") - start);
        }
        return std::nullopt;
    }
}

std::string Json::dump(int indent) const {
    // The replacing handler matters: the library's default one throws on invalid UTF-8.
    return toDocument(*this).dump(indent > 0 ? indent : -1, ' ', false, Document::error_handler_t::replace);
}

std::optional<double> Json::number() const {
    std::optional<double> value;
    if (const auto* whole = std::get_if<std::int64_t>(&value_)) {
        value = static_cast<double>(*whole);
    } else if (const auto* real = std::get_if<double>(&value_)) {
        value = *real;
    } else if (const auto* text = std::get_if<std::string>(&value_)) {
        value = parseNumber<double>(*text);
    }
    // `from_chars` accepts texts such as "inf" and "nan", and a double can hold them too; both are
    // turned away here.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<std::int64_t> Json::integer() const {
    if (const auto* whole = std::get_if<std::int64_t>(&value_)) {
        return *whole;
    }
    // Text is tried as an integer first, since going through a double would turn
    // "9007199254740993" into 9007199254740992. Text such as "2.9" fails here and is cut to 2
    // below.
    if (const auto* text = std::get_if<std::string>(&value_)) {
        if (const auto whole = parseNumber<std::int64_t>(*text)) {
            return whole;
        }
    }
    const auto real = number();
    return real && std::abs(*real) < int64Limit ? std::optional(static_cast<std::int64_t>(*real)) : std::nullopt;
}

std::optional<int> Json::smallInteger() const {
    const auto value = integer();
    return value && std::in_range<int>(*value) ? std::optional(static_cast<int>(*value)) : std::nullopt;
}

std::optional<std::string> Json::text() const {
    if (const auto* text = std::get_if<std::string>(&value_)) {
        return *text;
    }
    // Strings have returned already, so `number` lets just finite numbers reach `dump`; booleans,
    // null and containers give no value.
    return number() ? std::optional(dump()) : std::nullopt;
}

std::optional<bool> Json::boolean() const {
    return isBool() ? std::optional(std::get<bool>(value_)) : std::nullopt;
}

const Json& Json::operator[](std::string_view key) const {
    // A linear search, so the cost grows with the number of members; the first match wins.
    const auto found = std::ranges::find(members(), key, &Member::first);
    return found == members().end() ? nullValue : found->second;
}

const Json& Json::operator[](std::size_t index) const {
    return index < items().size() ? items()[index] : nullValue;
}

const Json::Array& Json::items() const {
    return isArray() ? std::get<Array>(value_) : noItems;
}

const Json::Object& Json::members() const {
    return isObject() ? std::get<Object>(value_) : noMembers;
}

Json& Json::at(std::string_view key) {
    auto& members = isObject() ? std::get<Object>(value_) : value_.emplace<Object>();
    const auto found = std::ranges::find(members, key, &Member::first);
    return found == members.end() ? members.emplace_back(key, Json()).second : found->second;
}

Json::Array& Json::editItems() {
    return isArray() ? std::get<Array>(value_) : value_.emplace<Array>();
}

// `value` is taken by copy or move before `at` may reallocate the members, so `x.set("b", x["a"])`
// works.
Json& Json::set(std::string_view key, Json value) {
    at(key) = std::move(value);
    return *this;
}

Json& Json::push(Json item) {
    editItems().push_back(std::move(item));
    return *this;
}

Json& Json::erase(std::string_view key) {
    if (auto* members = std::get_if<Object>(&value_)) {
        std::erase_if(*members, [key](const Member& member) { return member.first == key; });
    }
    return *this;
}

Json& Json::merge(const Json& patch) {
    if (!patch.isObject()) {
        // The copy is complete before the old contents go, which matters when `patch` lies inside
        // this value.
        return *this = Json(patch);
    }
    if (!isObject()) {
        *this = object();
    }
    for (const auto& [key, value] : patch.members()) {
        if (value.isNull()) {
            erase(key);
        } else {
            // A missing key starts as null and is merged like any other, so nulls inside a new
            // object are dropped too: {"a":1} patched with {"a":null,"c":{"d":null}} gives
            // {"c":{}}.
            at(key).merge(value);
        }
    }
    return *this;
}

bool Json::operator==(const Json& other) const {
    // The variant counts different alternatives as unequal, so an integer against a double is
    // compared by number, with the integer rounded to a double.
    if (isNumber() && other.isNumber() && isInteger() != other.isInteger()) {
        return number() == other.number();
    }
    if (isObject() && other.isObject()) {
        // Nested values are compared through this same operator. Members in different orders can
        // take quadratic time.
        return std::ranges::is_permutation(members(), other.members());
    }
    return value_ == other.value_;
}

} // namespace zandrel
