#pragma once

#include "protocol/Codec.h"
#include "protocol/RecordJson.h"

namespace zandrel {

enum class Sender { Client, Server };

/// One message of a protocol, for tools that meet it by name or by number and not as a type.
struct MessageType {
    /// The operations on a body. All are null for a message whose body is empty or has no declared form.
    struct Body {
        Json (*decode)(InputStream&) = nullptr;
        /// Throws `std::invalid_argument` when the JSON does not fit the body.
        void (*encode)(OutPutStream&, const Json&) = nullptr;
        /// The fields in order with their wire types, as docs/protocol.md explains them.
        std::string (*layout)() = nullptr;
        std::size_t size = 0;
    };

    std::string_view name;
    std::uint16_t main = 0;
    std::uint16_t sub = 0;
    Sender sender = Sender::Client;
    Body body;

    /// The packet with `fields` set and everything else zero. An optional field at the end that `fields` names as null
    /// is left off the body.
    OutPutStream make(const Json& fields) const;
};

namespace wire {

std::string numberLayout(std::size_t size, bool isSigned, bool isFloat);

template <typename T>
std::string layoutOf(std::size_t width = 0) {
    constexpr Form form = Shape<T>::form;
    if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (form == Form::Number) {
        return numberLayout(sizeof(T), std::is_signed_v<T>, std::is_floating_point_v<T>);
    } else if constexpr (form == Form::Text) {
        return width == restOfBody ? "text" : "text" + std::to_string(width);
    } else if constexpr (requires { T::wMilliseconds; }) {
        return "date";
    } else if constexpr (form == Form::Record) {
        std::string list;
        T::fields.forEach([&](const auto& field) {
            using Member = std::remove_cvref_t<decltype(std::declval<T>().*field.member)>;
            list += std::string(list.empty() ? "" : ", ") + field.name + " " + layoutOf<Member>(field.width);
        });
        return "{" + list + "}";
    } else if constexpr (form == Form::Array) {
        return std::to_string(std::tuple_size_v<T>) + " x " + layoutOf<typename T::value_type>(width);
    } else {
        return (form == Form::List ? "n x " : "optional ") + layoutOf<typename T::value_type>(width);
    }
}

/// Whether `fields` has the member `name` and gives it no value.
bool namesAsNull(const Json& fields, std::string_view name);
[[noreturn]] void throwLeftOffInTheMiddle(std::string_view fieldName);

/// Writes the record that `fields` describe. The optional fields at its end that `fields` names as null are left off,
/// so that the body stops before them as an older server's does; one so named before a field that is sent throws
/// `std::invalid_argument`, since a body can only be cut short.
template <WireRecord T>
void writeFromJson(OutPutStream& out, const Json& fields) {
    const T record = recordFromJson<T>(fields);
    const auto leftOff = [&](const auto& field) {
        using Member = std::remove_cvref_t<decltype(record.*field.member)>;
        return Shape<Member>::form == Form::Optional && namesAsNull(fields, field.name);
    };
    std::size_t sent = 0;
    std::size_t index = 0;
    T::fields.forEach([&](const auto& field) {
        ++index;
        sent = leftOff(field) ? sent : index;
    });
    index = 0;
    T::fields.forEach([&](const auto& field) {
        if (index++ >= sent) {
            return;
        }
        if (leftOff(field)) {
            throwLeftOffInTheMiddle(field.name);
        }
        writeValue(out, record.*field.member, field.width);
    });
}

} // namespace wire

/// The operations on a body that is one `T`: a record, a number or a vector of records.
template <typename T>
constexpr MessageType::Body bodyOf() {
    return {[](InputStream& in) {
                T value{};
                wire::readValue(in, value, "", 0);
                return recordToJson(value);
            },
            [](OutPutStream& out, const Json& fields) {
                if constexpr (WireRecord<T>) {
                    wire::writeFromJson<T>(out, fields);
                } else {
                    write_netdata(out, recordFromJson<T>(fields));
                }
            },
            [] { return wire::layoutOf<T>(); }, wire::Shape<T>::size(0)};
}

/// Rows of a table of messages, named after their sub command.
#define ZANDREL_REQUEST(main, sub, body)                                                                               \
    ::zandrel::MessageType {                                                                                           \
#sub, main, sub, ::zandrel::Sender::Client, body                                                               \
    }
#define ZANDREL_REPLY(main, sub, body)                                                                                 \
    ::zandrel::MessageType {                                                                                           \
#sub, main, sub, ::zandrel::Sender::Server, body                                                               \
    }

using MessageTable = std::span<const MessageType>;

const MessageType* findMessage(MessageTable table, std::string_view name);
const MessageType* findMessage(MessageTable table, std::uint16_t main, std::uint16_t sub, Sender sender);

/// One line for a log: the message's name and fields. Credentials and codes are hidden, and no packet makes it throw.
std::string describePacket(MessageTable table, InputStream packet, Sender sender);

/// Every message of the login server that the client sends or reads.
MessageTable logonMessages();
/// The same of a game server with rummy tables.
MessageTable gameMessages();
/// The same of the club server.
MessageTable clubMessages();
/// The same of the chat server.
MessageTable chatMessages();

} // namespace zandrel
