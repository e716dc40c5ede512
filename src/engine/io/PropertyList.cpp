/*
 * Turns XML property lists into Json and back, with one recursive function for each direction.
 * While reading, a null stands for whatever cannot be read: inside a container it takes the place
 * of that value alone, while at the root it makes the whole parse fail. The file functions add
 * disk access, and accept only an object at the root.
 */
#include "engine/io/PropertyList.h"

#include "engine/core/Log.h"

#include <pugixml.hpp>

#include <sstream>

namespace zandrel {
namespace {

constexpr int maxDepth = 100;

Json readValue(pugi::xml_node node, int depth) {
    // Bounds the recursion, so that deep nesting cannot exhaust the stack. The root has depth 0,
    // so a value at depth 100 is still read and one at 101 becomes null.
    if (depth > maxDepth) {
        return {};
    }
    const std::string_view kind = node.name();
    if (kind == "dict") {
        auto object = Json::object();
        for (const auto key : node.children("key")) {
            // The value is whichever element follows the key. A key at the end of the dictionary
            // has none: pugixml then gives an empty node, whose empty name matches no kind, and
            // the member is null.
            object.set(key.child_value(), readValue(key.next_sibling(), depth + 1));
        }
        return object;
    }
    if (kind == "array") {
        auto array = Json::array();
        for (const auto item : node.children()) {
            array.push(readValue(item, depth + 1));
        }
        return array;
    }
    const Json text = node.child_value();
    if (kind == "integer") {
        return text.integer();
    }
    if (kind == "real") {
        return text.number();
    }
    if (kind == "true" || kind == "false") {
        return kind == "true";
    }
    return kind == "string" ? text : Json();
}

void writeValue(pugi::xml_node parent, const Json& value) {
    if (value.isObject()) {
        auto node = parent.append_child("dict");
        for (const auto& [key, member] : value.members()) {
            // The key must go together with its null value, or the reader would take the next key
            // element for the value.
            if (!member.isNull()) {
                node.append_child("key").text() = key.c_str();
                writeValue(node, member);
            }
        }
    } else if (value.isArray()) {
        const auto node = parent.append_child("array");
        for (const auto& item : value.items()) {
            writeValue(node, item);
        }
    } else if (const auto flag = value.boolean()) {
        parent.append_child(*flag ? "true" : "false");
    } else if (const auto text = value.text()) {
        parent.append_child(value.isString()    ? "string"
                            : value.isInteger() ? "integer"
                                                : "real")
            .text() = text->c_str();
    }
}

} // namespace

std::optional<Json> parsePropertyList(std::string_view xml) {
    pugi::xml_document document;
    // Whitespace is kept only where it is the sole content of an element, so a string of one space
    // survives, while the indentation between elements does not turn up as array items or as the
    // sibling after a key.
    if (!document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single)) {
        return std::nullopt;
    }
    auto value = readValue(document.child("plist").first_child(), 0);
    if (value.isNull()) {
        return std::nullopt;
    }
    return value;
}

std::string dumpPropertyList(const Json& value) {
    pugi::xml_document document;
    auto root = document.append_child("plist");
    root.append_attribute("version") = "1.0";
    writeValue(root, value);
    std::ostringstream xml;
    document.save(xml);
    return xml.str();
}

Json readPropertyList(const Path& file) {
    if (const auto xml = readFile(file)) {
        if (auto value = parsePropertyList(*xml); value && value->isObject()) {
            return std::move(*value);
        }
        log::warn("{} is damaged and reads as empty", file.string());
    }
    return Json::object();
}

bool writePropertyList(const Path& file, const Json& value) {
    return writeFile(file, dumpPropertyList(value));
}

} // namespace zandrel
