#include "sandbox/core/CommandLine.h"

namespace zandrel::sandbox {
namespace {

constexpr const char* blanks = " \t\r\n";

} // namespace

CommandLine::CommandLine(std::string_view text) : text_(text.substr(0, text.find_last_not_of(blanks) + 1)) {
    skipBlanks();
}

std::string CommandLine::word() {
    if (atEnd()) {
        throw CommandError("an argument is missing");
    }
    std::string word;
    std::size_t end = 0;
    if (nextStartsWith('"')) {
        for (end = 1; end < text_.size() && text_[end] != '"'; ++end) {
            const bool escaped = text_[end] == '\\' && ++end < text_.size();
            word += escaped && text_[end] == 'n' ? '\n' : text_[end];
        }
        if (end++ >= text_.size()) {
            throw CommandError("a closing quote is missing");
        }
    } else {
        end = text_.find_first_of(blanks);
        word = text_.substr(0, end);
    }
    text_.erase(0, end);
    skipBlanks();
    return word;
}

std::string CommandLine::unquotedPart() {
    const auto part = text_.substr(0, std::min(text_.find_first_of(blanks), text_.find('"')));
    text_.erase(0, part.size());
    skipBlanks();
    return part;
}

bool CommandLine::accept(std::string_view expected) {
    if (text_.substr(0, text_.find_first_of(blanks)) != expected) {
        return false;
    }
    word();
    return true;
}

std::int64_t CommandLine::integer() {
    const auto text = word();
    const auto value = Json::parse(text).value_or(Json());
    if (!value.isInteger()) {
        throw CommandError(fmt::format("'{}' is not a whole number", text));
    }
    return *value.integer();
}

double CommandLine::number() {
    const auto text = word();
    const auto value = Json(text).number();
    if (!value) {
        throw CommandError(fmt::format("'{}' is not a number", text));
    }
    return *value;
}

std::string CommandLine::rest() {
    return std::exchange(text_, {});
}

std::string CommandLine::text() {
    return nextStartsWith('"') ? word() : rest();
}

Json CommandLine::value() {
    if (atEnd()) {
        return {};
    }
    const bool mustParse = nextStartsWith('{') || nextStartsWith('[') || nextStartsWith('"');
    const auto text = rest();
    std::string error;
    const auto value = Json::parse(text, &error);
    if (!value && mustParse) {
        throw CommandError("bad JSON: " + error);
    }
    return value.value_or(Json(text));
}

void CommandLine::expectEnd() const {
    if (!atEnd()) {
        throw CommandError(fmt::format("'{}' is too much", text_));
    }
}

void CommandLine::skipBlanks() {
    text_.erase(0, text_.find_first_not_of(blanks));
}

void CommandTable::add(std::string usage, Handler handler) {
    const auto name = usage.substr(0, usage.find(' '));
    if (!commands_.try_emplace(name, Command{std::move(usage), std::move(handler)}).second) {
        throw std::logic_error(fmt::format("there are two commands named '{}'", name));
    }
}

void CommandTable::run(std::string_view text) const {
    CommandLine line(text);
    const auto name = line.word();
    const auto command = commands_.find(name);
    if (command == commands_.end()) {
        throw CommandError(fmt::format("no command '{}'; there are:\n{}", name, help()));
    }
    command->second.handler(line);
    line.expectEnd();
}

std::string CommandTable::help() const {
    std::string text;
    for (const auto& [name, command] : commands_) {
        text += fmt::format("  {}\n", command.usage);
    }
    return text;
}

Json& editMember(Json& root, std::string_view path) {
    const auto dot = path.find('.');
    Json& member = root.at(path.substr(0, dot));
    return dot == std::string_view::npos ? member : editMember(member, path.substr(dot + 1));
}

} // namespace zandrel::sandbox
