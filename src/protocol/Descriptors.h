#pragma once

#include "protocol/WireText.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// A wire record is a struct that lists its members once, in wire order:
//
//     struct CMD_S_Example {
//         std::uint32_t dwUserID{};
//         std::string szNickName;
//
//         static constexpr auto fields = descriptors(field("dwUserID", &CMD_S_Example::dwUserID),
//                                                    field("szNickName", &CMD_S_Example::szNickName, 32));
//     };
//
// A member's type gives its form on the wire:
//   number, bool, enum    its own width
//   std::string           as many characters as `field` says, or `restOfBody`
//   another record        its fields
//   std::array<T, N>      N elements; nested for two dimensions, of `std::uint8_t` for a raw block
//   std::vector<T>        as many whole elements as the rest of the body holds, or see `countedField`
//   std::optional<T>      a T that the sender may leave off the end of the body
// The width given for an array, vector or optional of texts is that of each text.

namespace zandrel {

/// The width of a text that runs to the end of the packet.
inline constexpr std::size_t restOfBody = std::numeric_limits<std::size_t>::max();

template <typename T>
concept WireRecord = requires {
    T::fields.size;
};

namespace wire {

enum class Form { Number, Text, Record, Array, List, Optional };

/// What kind of field a `T` is, whether it needs a width, and the least bytes it takes.
template <typename T>
struct Shape {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>, "this type has no form on the wire");
    static constexpr Form form = Form::Number;
    static constexpr bool textual = false;
    static constexpr std::size_t size(std::size_t) { return sizeof(T); }
};

template <>
struct Shape<std::string> {
    static constexpr Form form = Form::Text;
    static constexpr bool textual = true;
    static constexpr std::size_t size(std::size_t width) { return width == restOfBody ? 0 : width * wireCharSize; }
};

template <WireRecord T>
struct Shape<T> {
    static constexpr Form form = Form::Record;
    static constexpr bool textual = false;
    static constexpr std::size_t size(std::size_t) { return T::fields.size; }
};

template <typename T, std::size_t N>
struct Shape<std::array<T, N>> {
    static constexpr Form form = Form::Array;
    static constexpr bool textual = Shape<T>::textual;
    static constexpr std::size_t size(std::size_t width) { return N * Shape<T>::size(width); }
};

template <typename T>
struct Shape<std::vector<T>> {
    static constexpr Form form = Form::List;
    static constexpr bool textual = Shape<T>::textual;
    static constexpr std::size_t size(std::size_t) { return 0; }
};

template <typename T>
struct Shape<std::optional<T>> {
    static constexpr Form form = Form::Optional;
    static constexpr bool textual = Shape<T>::textual;
    static constexpr std::size_t size(std::size_t width) { return Shape<T>::size(width); }
};

template <typename Record, typename Value, typename Count = std::nullptr_t>
struct Field {
    const char* name;
    Value Record::*member;
    std::size_t width;
    Count count{}; ///< The member that counts a list's elements, if one does.
};

template <typename ForEach>
struct Descriptors {
    std::size_t size;
    /// Calls its argument with each `Field` in order. A closure compiles much faster than a tuple.
    ForEach forEach;
};

} // namespace wire

template <typename Record, typename Value>
constexpr wire::Field<Record, Value> field(const char* name, Value Record::*member) {
    static_assert(!wire::Shape<Value>::textual, "a text field needs its width");
    return {name, member, 0};
}

template <typename Record, typename Value>
constexpr wire::Field<Record, Value> field(const char* name, Value Record::*member, std::size_t characters) {
    static_assert(wire::Shape<Value>::textual, "only a text field has a width");
    return {name, member, characters};
}

/// A list of as many elements as the earlier member `count` says, or as the body holds if that is fewer. Whoever
/// writes the record sets `count`.
template <typename Record, typename Element, typename Count>
constexpr wire::Field<Record, std::vector<Element>, Count Record::*>
countedField(const char* name, std::vector<Element> Record::*member, Count Record::*count) {
    static_assert(!wire::Shape<Element>::textual, "wrap a counted text in a record");
    return {name, member, 0, count};
}

template <typename... Records, typename... Values, typename... Counts>
constexpr auto descriptors(wire::Field<Records, Values, Counts>... fields) {
    const auto forEach = [=]([[maybe_unused]] auto&& visit) { (visit(fields), ...); };
    return wire::Descriptors<decltype(forEach)>{(wire::Shape<Values>::size(fields.width) + ... + 0), forEach};
}

/// A record's size in bytes. A member that runs to the end of the body counts nothing.
template <WireRecord T>
inline constexpr std::size_t wireSize = T::fields.size;

} // namespace zandrel
