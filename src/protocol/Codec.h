#pragma once

#include "protocol/Descriptors.h"
#include "protocol/InputStream.h"
#include "protocol/OutPutStream.h"

#include <algorithm>

namespace zandrel {

namespace wire {

[[noreturn]] void throwTruncated(const InputStream& in, const char* fieldName);

/// The most elements that the list `field` of `record` may take.
template <typename Record, typename Descriptor>
std::size_t elementLimit(const Record& record, const Descriptor& field) {
    if constexpr (std::is_null_pointer_v<decltype(field.count)>) {
        return restOfBody;
    } else {
        return record.*field.count > 0 ? static_cast<std::size_t>(record.*field.count) : 0;
    }
}

template <typename T>
void readValue(InputStream& in, T& value, const char* name, std::size_t width, std::size_t limit = restOfBody) {
    constexpr Form form = Shape<T>::form;
    if constexpr (form == Form::Number) {
        const auto number = in.read<std::conditional_t<std::is_same_v<T, bool>, std::uint8_t, T>>();
        if (!number) {
            throwTruncated(in, name);
        }
        value = *number;
    } else if constexpr (form == Form::Text) {
        if (auto text = in.readstring(width)) {
            value = std::move(*text);
        }
    } else if constexpr (form == Form::Record) {
        T::fields.forEach([&](const auto& field) {
            readValue(in, value.*field.member, field.name, field.width, elementLimit(value, field));
        });
    } else if constexpr (form == Form::Array) {
        for (std::size_t i = 0; i < value.size() && in.remaining() > 0; ++i) {
            readValue(in, value[i], name, width);
        }
    } else {
        const std::size_t elementSize = std::max<std::size_t>(Shape<typename T::value_type>::size(width), 1);
        if constexpr (form == Form::List) {
            while (value.size() < limit && in.remaining() >= elementSize) {
                readValue(in, value.emplace_back(), name, width);
            }
        } else if (in.remaining() >= elementSize) {
            readValue(in, value.emplace(), name, width);
        }
    }
}

template <typename T>
void writeValue(OutPutStream& out, const T& value, std::size_t width) {
    constexpr Form form = Shape<T>::form;
    if constexpr (form == Form::Number) {
        out.push(value);
    } else if constexpr (form == Form::Text) {
        out.pushstring(value, width == restOfBody ? wireTextLength(value) : width);
    } else if constexpr (form == Form::Record) {
        T::fields.forEach([&](const auto& field) { writeValue(out, value.*field.member, field.width); });
    } else if constexpr (form == Form::Optional) {
        writeValue(out, value.value_or(typename T::value_type{}), width);
    } else {
        for (const auto& element : value) {
            writeValue(out, element, width);
        }
    }
}

} // namespace wire

/// Decodes one record. Servers cut the unused end off a body, so a text, an array's later elements and an optional
/// may be missing. Any other missing number throws `TruncatedPacket`: a zero in its place could pass for a balance.
template <WireRecord T>
T read_netdata(InputStream& in) {
    T record{};
    wire::readValue(in, record, "", 0);
    return record;
}

/// Decodes the whole records that the rest of the body holds, but no more than `count`, which may come from the peer.
template <WireRecord T>
std::vector<T> readRecords(InputStream& in, std::size_t count = restOfBody) {
    std::vector<T> records(std::min(count, in.remaining() / wireSize<T>));
    for (T& record : records) {
        wire::readValue(in, record, "", 0);
    }
    return records;
}

namespace wire {

/// Whether every counted list of `record` holds as many elements as its count says.
template <WireRecord T>
bool countsAreMet(const T& record) {
    bool met = true;
    T::fields.forEach([&](const auto& field) {
        if constexpr (!std::is_null_pointer_v<decltype(field.count)>) {
            met = met && (record.*field.member).size() == elementLimit(record, field);
        }
    });
    return met;
}

} // namespace wire

/// Decodes a body that must be exactly one `T`: a record whose counted lists are whole and that ends with the body, or
/// a vector of records that fills it. Anything else, a missing number included, yields nothing and leaves the stream
/// at the end.
template <typename T>
std::optional<T> readExactly(InputStream& in) {
    T value{};
    try {
        wire::readValue(in, value, "", 0);
    } catch (const TruncatedPacket&) {
        return std::nullopt;
    }
    bool whole = in.remaining() == 0;
    if constexpr (WireRecord<T>) {
        whole = whole && wire::countsAreMet(value);
    }
    if (!whole) {
        in.readbytes(in.remaining());
        return std::nullopt;
    }
    return value;
}

/// Appends a record, a number, or a vector or array of them.
template <typename T>
void write_netdata(OutPutStream& out, const T& value) {
    static_assert(!wire::Shape<T>::textual, "a text needs its width: use pushstring");
    wire::writeValue(out, value, 0);
}

/// A builder whose declared body is the size of `T`.
template <WireRecord T>
OutPutStream create_netdata() {
    return OutPutStream(wireSize<T>);
}

/// A packet whose body is `parts` in order: records, numbers of an exact width, or vectors of them.
template <typename... Parts>
OutPutStream makePacket(std::uint16_t main, std::uint16_t sub, const Parts&... parts) {
    OutPutStream out(main, sub, (wire::Shape<Parts>::size(0) + ... + 0));
    (write_netdata(out, parts), ...);
    return out;
}

} // namespace zandrel
