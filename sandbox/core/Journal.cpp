/*
 * Keeps a bounded list of lines, announces each new one through onEntry, and searches them by
 * pieces. Quotes are stripped both on recording and from the pattern, so the two compare alike.
 */
#include "sandbox/core/Journal.h"

#include <cctype>
#include <sstream>

namespace zandrel::sandbox {
namespace {

constexpr std::size_t maxEntries = 5000;

bool isWordCharacter(unsigned char c) {
    return std::isalnum(c) || c == '_';
}

// Tries each place where the piece occurs until neither end cuts a word. In "{wKindID:57}" the
// piece "wKindID:5" fails, as its end falls between 5 and 7, while "wKindID:57" ends before "}"
// and is found.
bool holds(std::string_view line, std::string_view piece) {
    const auto cutsWord = [line](std::size_t at) {
        return at > 0 && at < line.size() && isWordCharacter(line[at - 1]) && isWordCharacter(line[at]);
    };
    for (auto at = line.find(piece); at != std::string_view::npos; at = line.find(piece, at + 1)) {
        if (!cutsWord(at) && !cutsWord(at + piece.size())) {
            return true;
        }
    }
    return false;
}

} // namespace

void Journal::record(Sender sender, std::string line) {
    std::erase(line, '"');
    if (entries_.size() == maxEntries) {
        entries_.pop_front();
    }
    onEntry.emit(entries_.emplace_back(Entry{sender, std::move(line)}));
}

// The pieces may stand in any order; an empty pattern matches every line of the sender.
std::vector<std::string> Journal::find(std::string_view pattern, Sender sender) const {
    std::string unquoted(pattern);
    std::erase(unquoted, '"');
    std::istringstream words(unquoted);
    const std::vector<std::string> pieces(std::istream_iterator<std::string>(words), {});
    std::vector<std::string> found;
    for (const auto& entry : entries_) {
        if (entry.sender == sender &&
            std::ranges::all_of(pieces, [&](const auto& piece) { return holds(entry.line, piece); })) {
            found.push_back(entry.line);
        }
    }
    return found;
}

void Journal::flag(std::string what) {
    flags_.push_back(std::move(what));
}

} // namespace zandrel::sandbox
