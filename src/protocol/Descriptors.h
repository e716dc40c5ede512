#pragma once

#include "protocol/WireText.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// A wire record is a struct that declares its members in wire order and names each again, with its name on the wire
// and any width, in its `fields`:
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
//   std::optional<T>      a T that came later, at the end: an older server's body stops before it, and it is then
//                         absent rather than 0. `write_netdata` sends an empty one as 0; a message made from JSON
//                         (`MessageType::make`, as the sandbox's `reply`, `answer` and `push` make them) leaves it
//                         off where the JSON names it as null
// The width given for an array, vector or optional of texts is that of each text.
//
// The fields name every member of the record, each once and in the order of the declarations, and no member of another
// record: wherever a record is read, written, sized or described, the compiler holds its fields to its members, so a
// member added without its field does not build.

namespace zandrel {

/// The width of a text that runs to the end of the packet.
inline constexpr std::size_t restOfBody = std::numeric_limits<std::size_t>::max();

template <typename T>
concept WireRecord = requires {
    T::fields.size;
};

namespace wire {

enum class Form { Number, Text, Record, Array, List, Optional };

/// The member types of a record's fields, in order.
template <typename... Values>
struct Members {};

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

/// Converts to the type of any member, though ambiguously to an optional, which `std::nullopt` initialises instead.
struct AnyMember {
    template <typename T>
    operator T() const;
};

/// Whether the fields' members, in their order, initialise the record's first members and no member follows them.
template <typename T, typename... Values>
constexpr bool fieldsAreTheMembers(Members<Values...>) {
    return requires(Values... values) {
        T{values...};
    }
    &&!requires(Values... values, AnyMember more) {
        T{values..., more};
    }
    &&!requires(Values... values, std::nullopt_t more) {
        T{values..., more};
    };
}

/// Whether no member has two fields.
template <typename T>
constexpr bool eachMemberOnce() {
    bool once = true;
    std::size_t i = 0;
    T::fields.forEach([&](const auto& one) {
        std::size_t j = 0;
        T::fields.forEach([&](const auto& other) {
            if constexpr (std::is_same_v<decltype(one.member), decltype(other.member)>) {
                once = once && (i == j || one.member != other.member);
            }
            ++j;
        });
        ++i;
    });
    return once;
}

/// The size of a struct of the fields' members in their order, padded as the compiler pads one.
template <typename T>
constexpr std::size_t laidOutSize() {
    std::size_t size = 0;
    std::size_t alignment = 1;
    T::fields.forEach([&](const auto& field) {
        using Member = std::remove_cvref_t<decltype(std::declval<T>().*field.member)>;
        size = (size + alignof(Member) - 1) / alignof(Member) * alignof(Member) + sizeof(Member);
        alignment = std::max(alignment, alignof(Member));
    });
    return (size + alignment - 1) / alignment * alignment;
}

template <WireRecord T>
struct Shape<T> {
    // A member without its field would be left out of every body, and a body's later fields read from its bytes.
    static_assert(std::is_same_v<typename std::remove_cv_t<decltype(T::fields)>::Record, T>,
                  "a record's fields name the members of that record");
    static_assert(fieldsAreTheMembers<T>(typename std::remove_cv_t<decltype(T::fields)>::Types{}),
                  "a record's fields name all of its members, each in the order of its declaration");
    static_assert(eachMemberOnce<T>(), "a record's fields name each member once");
    static_assert(laidOutSize<T>() == sizeof(T), "a record's size is not that of the members that its fields name");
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

template <typename Owner, typename Values, typename ForEach>
struct Descriptors {
    using Record = Owner;
    using Types = Values;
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

template <typename Record, typename... Records, typename Value, typename... Values, typename Count, typename... Counts>
constexpr auto descriptors(wire::Field<Record, Value, Count> first, wire::Field<Records, Values, Counts>... fields) {
    static_assert((std::is_same_v<Records, Record> && ...), "each field names a member of the record that lists it");
    const auto forEach = [=]([[maybe_unused]] auto&& visit) {
        visit(first);
        (visit(fields), ...);
    };
    return wire::Descriptors<Record, wire::Members<Value, Values...>, decltype(forEach)>{
        (wire::Shape<Value>::size(first.width) + ... + wire::Shape<Values>::size(fields.width)), forEach};
}

/// A record's size in bytes. A member that runs to the end of the body counts nothing.
template <WireRecord T>
inline constexpr std::size_t wireSize = wire::Shape<T>::size(0);

} // namespace zandrel
