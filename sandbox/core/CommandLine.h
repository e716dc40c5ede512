#pragma once

#include "engine/io/Json.h"

#include <functional>
#include <map>
#include <stdexcept>

namespace zandrel::sandbox {

/// A command that cannot be carried out. Its text is for whoever wrote the command.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A command whose condition does not hold yet. A journey lets time pass and tries it again.
class NotYet : public CommandError {
public:
    using CommandError::CommandError;
};

/// The words of one line, read from the left. A word in double quotes may hold blanks, \" and \n.
/// Every reader throws CommandError when the next word is missing or of another kind.
class CommandLine {
public:
    explicit CommandLine(std::string_view text);

    bool atEnd() const { return text_.empty(); }
    bool nextStartsWith(char first) const { return text_.starts_with(first); }
    std::string word();
    /// The next word up to its first quote: all of it when it has none, nothing when it starts with one.
    std::string unquotedPart();
    /// Takes the next word if it is this one.
    bool accept(std::string_view expected);
    std::int64_t integer();
    double number();
    /// All that is left, as written; it may be empty.
    std::string rest();
    /// All that is left, without its quotes if it is one quoted word.
    std::string text();
    /// All that is left as JSON; what is no JSON and does not start like it is a text. Null when nothing is left.
    Json value();
    void expectEnd() const;

private:
    void skipBlanks();

    std::string text_;
};

/// Commands by name. A handler throws CommandError, and must read all of its line.
class CommandTable {
public:
    using Handler = std::function<void(CommandLine&)>;

    /// `usage` starts with the name: "delay SUBJECT SECONDS".
    void add(std::string usage, Handler handler);
    void run(std::string_view line) const;
    /// One usage a line.
    std::string help() const;

private:
    struct Command {
        std::string usage;
        Handler handler;
    };
    std::map<std::string, Command> commands_;
};

/// The member at a path like "state.signIn.day", for writing; missing objects are made.
Json& editMember(Json& root, std::string_view path);

} // namespace zandrel::sandbox
