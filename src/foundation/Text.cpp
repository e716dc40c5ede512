/*
 * Measures, cuts, splits and checks UTF-8 text. The ellipses share one routine that adds up font
 * widths, while clip and stringLen count cells, two for a wide character. The emoji and bad-word
 * checks split the text into characters and judge these mainly by their first byte. The word list
 * lives in the runtime, so loadLexicon has to succeed before isContainBadWords can find anything.
 */
#include "foundation/Text.h"

#include "engine/core/Runtime.h"
#include "engine/core/Utf8.h"
#include "foundation/BracedFile.h"

#include <algorithm>

namespace zandrel {
namespace {

constexpr std::string_view dots = "...";
constexpr std::size_t phoneDigits = 10;
constexpr std::size_t shortestEmail = 6;
constexpr int mostDotsInDomain = 3;

// The character must not be empty, since front() of an empty view is undefined. Without the cast,
// bytes from 0x80 up would be negative where char is signed, and the range checks would fail.
unsigned char firstByte(std::string_view character) {
    return static_cast<unsigned char>(character.front());
}

bool isWide(std::string_view character) {
    return firstByte(character) >= 0x80;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

bool isLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool isAlphanumeric(char c) {
    return isDigit(c) || isUpper(c) || isLower(c);
}

int cellsOf(std::string_view character) {
    return isWide(character) ? 2 : 1;
}

// Whether the character that crosses the room left by the dots is still kept.
enum class Overhang { OneCharacter, None };

// With every width 1 and maxWidth 10, the dots leave a room of 7. For "abcdefghij", None stops at
// the eighth character and gives "abcdefg...", 10 wide. OneCharacter looks at the width before
// each character, so it stops only at the ninth and gives "abcdefgh...", 11 wide.
std::string ellipsis(std::string_view text, float maxWidth, const WidthConfig& config, Overhang overhang) {
    const float room = maxWidth - static_cast<float>(dots.size()) * config.numSize;
    float width = 0;
    std::size_t kept = 0;
    for (const auto character : utf8::split(text)) {
        if (character != " ") {
            const float before = std::exchange(width, width + estimatedWidth(character, config));
            if ((overhang == Overhang::None ? width : before) > room) {
                return std::string(text.substr(0, kept)).append(dots);
            }
        }
        // Counts bytes, spaces included, because substr cuts by bytes and must end between two
        // characters.
        kept += character.size();
    }
    return std::string(text.empty() ? dots : text);
}

template <typename Predicate>
std::string charactersWhere(std::string_view text, Predicate keep) {
    std::string kept;
    for (const auto& character : ExternalFun::utf8StringSplit(text)) {
        if (keep(character)) {
            kept += character;
        }
    }
    return kept;
}

// Goes by the first byte alone: "中" starts with 0xE4 and passes, "é" starts with 0xC3 and does
// not. Tabs and line feeds lie below 0x19 and do not pass either.
bool isOrdinary(std::string_view character) {
    const auto first = firstByte(character);
    return first == 0 || (first >= 0x19 && first <= 0x39) || (first >= 0x40 && first <= 0x7E) ||
           (first >= 0xE3 && first <= 0xF0);
}

/// Letters, digits and most punctuation do not count, so that they cannot be used to break a word up.
bool countsInBadWord(std::string_view character) {
    const auto first = firstByte(character);
    return character.size() > 1 || first < ' ' || first == 0x7F ||
           std::string_view("\"%{}").find(character) != std::string_view::npos;
}

struct Lexicon {
    Json words;
};

} // namespace

float estimatedWidth(std::string_view character, const WidthConfig& config) {
    if (isWide(character)) {
        return config.cnSize;
    }
    if (isUpper(character.front())) {
        return config.upperEnSize;
    }
    return isLower(character.front()) ? config.lowerEnSize : config.numSize;
}

std::string EllipsisByConfig(std::string_view text, float maxWidth, const WidthConfig& config) {
    return ellipsis(text, maxWidth, config, Overhang::OneCharacter);
}

std::string stringEllipsis(std::string_view text, float sizeE, float sizeCN, float maxWidth) {
    return ellipsis(text, maxWidth, {sizeE, sizeCN, sizeE, sizeE}, Overhang::OneCharacter);
}

std::string appdf::stringEllipsis(std::string_view text, float sizeE, float sizeCN, float maxWidth) {
    return ellipsis(text, maxWidth, {sizeE, sizeCN, sizeE, sizeE}, Overhang::None);
}

// The dots take their two cells before any character does. With maxCells 7, "中文字" has 9 bytes and
// is cut: 2 for the dots, then 4 and 6, and the third character would make 8, so the result is
// "中文..".
std::string clip(std::string_view text, int maxCells) {
    const std::string suffix = std::ssize(text) > maxCells ? ".." : "";
    auto cells = std::ssize(suffix);
    std::string kept;
    for (const auto character : utf8::split(text)) {
        cells += cellsOf(character);
        if (cells > maxCells) {
            break;
        }
        kept += character;
    }
    return kept + suffix;
}

std::vector<std::string> appdf::split(std::string_view text, char flag) {
    // Starting with one piece makes the empty text give one empty piece, and "a..b" gives "a", ""
    // and "b".
    std::vector<std::string> pieces(1);
    for (const char c : text) {
        if (c == flag) {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    return pieces;
}

namespace ExternalFun {

// An ASCII or lead byte opens a character and continuation bytes join it, without a check of their
// number. A byte that can never occur in UTF-8 closes it, so the continuation bytes after it are
// dropped too: C0 80 41 gives just "A".
std::vector<std::string> utf8StringSplit(std::string_view text) {
    std::vector<std::string> characters;
    bool isOpen = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 || (byte >= 0xC2 && byte <= 0xF4)) {
            characters.emplace_back(1, c);
            isOpen = true;
        } else if (byte <= 0xBF && isOpen) {
            characters.back() += c;
        } else {
            isOpen = false;
        }
    }
    return characters;
}

int stringLen(std::string_view text) {
    int length = 0;
    for (const auto character : utf8::split(text)) {
        length += cellsOf(character);
    }
    return length;
}

bool isContainEmoji(std::string_view text) {
    return std::ranges::any_of(utf8StringSplit(text),
                               [](const auto& character) { return character.size() >= 4 || !isOrdinary(character); });
}

std::string filterEmoji(std::string_view text) {
    return charactersWhere(text, isOrdinary);
}

std::string RejectChinese(std::string_view text) {
    std::string kept(text);
    // Testing single bytes is enough, as every byte of a longer UTF-8 character is at least 0x80
    // and no part of one stays behind.
    std::erase_if(kept, [](unsigned char byte) { return byte >= 0x80 || byte == ' ' || byte == '\n'; });
    return kept;
}

bool isPhoneNum(std::string_view text) {
    return text.size() == phoneDigits && isPureNumber(text);
}

bool isPureNumber(std::string_view text) {
    return std::ranges::all_of(text, isDigit);
}

bool isRightEmail(std::string_view text) {
    const auto at = text.find('@');
    if (text.size() < shortestEmail || at == std::string_view::npos) {
        return false;
    }
    const auto domain = text.substr(at + 1);
    const auto labels = appdf::split(domain, '.');
    // Two to four labels, none empty: "b.c" and "b.c.d.e" pass, "b" and "b..c" do not. A second
    // "@" ends up in the domain and is refused there.
    return labels.size() > 1 && std::ssize(labels) <= mostDotsInDomain + 1 &&
           std::ranges::none_of(labels, &std::string::empty) &&
           domain.find_first_of("@ \t\n\v\f\r") == std::string_view::npos;
}

void loadLexicon() {
    // When reading fails, the words loaded earlier stay in use.
    if (auto words = readBracedFile("public/badwords.txt")) {
        runtime().obtain<Lexicon>().words = std::move(*words);
    } else {
        log::warn("[WARN] load lexicon error!!!");
    }
}

bool isContainBadWords(std::string_view text) {
    const auto normalised = charactersWhere(text, countsInBadWord);
    return std::ranges::any_of(runtime().obtain<Lexicon>().words.members(), [&](const Json::Member& word) {
        // The empty key is skipped because find would report it in any text.
        return !word.first.empty() && normalised.find(word.first) != std::string::npos;
    });
}

std::optional<std::string> getFileName(std::string_view filename) {
    const auto slash = filename.find_last_of("/\\");
    // The extension is looked for in the whole path, yet a dot in a folder name does not count:
    // "a.b/c" would give "b/c", which is not alphanumeric.
    if (slash == std::string_view::npos || slash == 0 || !getExtension(filename)) {
        return std::nullopt;
    }
    return std::string(filename.substr(slash + 1));
}

std::optional<std::string> getExtension(std::string_view filename) {
    const auto dot = filename.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return std::nullopt;
    }
    const auto extension = filename.substr(dot + 1);
    if (extension.empty() || !std::ranges::all_of(extension, isAlphanumeric)) {
        return std::nullopt;
    }
    return std::string(extension);
}

std::string replaceAll(std::string text, std::string_view pattern, std::string_view replacement) {
    // An empty pattern leaves the text as it is; it would match at every position.
    auto at = pattern.empty() ? std::string::npos : text.find(pattern);
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again: "a" to "aa" turns "aba" into "aabaa".
    for (; at != std::string::npos; at = text.find(pattern, at + replacement.size())) {
        text.replace(at, pattern.size(), replacement);
    }
    return text;
}

} // namespace ExternalFun
} // namespace zandrel
