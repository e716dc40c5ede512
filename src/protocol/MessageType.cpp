#include "protocol/MessageType.h"

#include <fmt/format.h>

namespace zandrel {

namespace {

bool isSecret(std::string_view fieldName) {
    return std::ranges::any_of(std::array{"Pass", "Verify", "szCode", "Token", "pwd"},
                               [&](const char* part) { return fieldName.find(part) != std::string_view::npos; });
}

Json withoutSecrets(const Json& fields) {
    Json shown = fields;
    for (const auto& [name, value] : fields.members()) {
        if (isSecret(name) && value.isString() && value != Json("")) {
            shown.set(name, "***");
        }
    }
    return shown;
}

} // namespace

bool wire::namesAsNull(const Json& fields, std::string_view name) {
    return std::ranges::any_of(
        fields.members(), [&](const Json::Member& member) { return member.first == name && member.second.isNull(); });
}

void wire::throwLeftOffInTheMiddle(std::string_view fieldName) {
    throw std::invalid_argument(
        fmt::format("{} can be left off only with the optional fields after it, at the end of the body", fieldName));
}

std::string wire::numberLayout(std::size_t size, bool isSigned, bool isFloat) {
    return fmt::format("{}{}", isFloat ? 'f' : (isSigned ? 'i' : 'u'), size * 8);
}

OutPutStream MessageType::make(const Json& fields) const {
    OutPutStream out(main, sub);
    if (body.encode) {
        body.encode(out, fields);
    } else if (fields.size() > 0) {
        throw std::invalid_argument(fmt::format("{} has no fields", name));
    }
    return out;
}

const MessageType* findMessage(MessageTable table, std::string_view name) {
    const auto found = std::ranges::find(table, name, &MessageType::name);
    return found == table.end() ? nullptr : &*found;
}

const MessageType* findMessage(MessageTable table, std::uint16_t main, std::uint16_t sub, Sender sender) {
    const auto found = std::ranges::find_if(
        table, [&](const MessageType& type) { return type.main == main && type.sub == sub && type.sender == sender; });
    return found == table.end() ? nullptr : &*found;
}

std::string describePacket(MessageTable table, InputStream packet, Sender sender) {
    const MessageType* type = findMessage(table, packet.getmain(), packet.getsub(), sender);
    if (!type) {
        return fmt::format("{}/{} ({} bytes)", packet.getmain(), packet.getsub(), packet.getlen());
    }
    if (!type->body.decode) {
        return fmt::format("{} ({} bytes)", type->name, packet.getlen());
    }
    try {
        return fmt::format("{} {}", type->name, withoutSecrets(type->body.decode(packet)).dump());
    } catch (const TruncatedPacket&) {
        return fmt::format("{} (cut short at {} bytes)", type->name, packet.getlen());
    }
}

} // namespace zandrel
