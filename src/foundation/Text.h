#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

/// The widths of one font at one size.
struct WidthConfig {
    float upperEnSize = 0;
    float cnSize = 0; ///< Stands for every character of several bytes.
    float lowerEnSize = 0;
    float numSize = 0; ///< Stands for digits and every other narrow character.
};

/// Of one character.
float estimatedWidth(std::string_view character, const WidthConfig& config);

/// The text cut to about `maxWidth` and ended with "...". Spaces have no width; the empty text gives "...".
std::string EllipsisByConfig(std::string_view text, float maxWidth, const WidthConfig& config);
/// The same with one width for narrow characters and one for wide ones.
std::string stringEllipsis(std::string_view text, float sizeE, float sizeCN, float maxWidth);

/// A text of more than `maxCells` bytes cut to that many cells, the closing ".." included. A wide character takes two.
std::string clip(std::string_view text, int maxCells);

namespace appdf {

/// The pieces between the separators, empty ones included.
std::vector<std::string> split(std::string_view text, char flag);

/// Unlike the other ellipses, never keeps a character that exceeds the room left by the dots.
std::string stringEllipsis(std::string_view text, float sizeE, float sizeCN, float maxWidth);

} // namespace appdf

namespace ExternalFun {

/// The characters of a text. Bytes that belong to none are dropped.
std::vector<std::string> utf8StringSplit(std::string_view text);
/// The display length: 1 for an ASCII character, 2 for any other.
int stringLen(std::string_view text);

/// Counts as emoji whatever is not plain ASCII or an East Asian character, and also ":;<=>?".
bool isContainEmoji(std::string_view text);
std::string filterEmoji(std::string_view text);
/// The text without its characters of several bytes, its spaces and its line feeds.
std::string RejectChinese(std::string_view text);

/// Exactly ten digits.
bool isPhoneNum(std::string_view text);
/// Only digits, or empty.
bool isPureNumber(std::string_view text);
bool isRightEmail(std::string_view text);

/// Reads "public/badwords.txt", a JSON object whose keys are the words. Until then no word is bad.
void loadLexicon();
bool isContainBadWords(std::string_view text);

/// The last part of a path, if there is a folder before it and it has an extension.
std::optional<std::string> getFileName(std::string_view filename);
std::optional<std::string> getExtension(std::string_view filename);
/// Both `pattern` and `replacement` are plain texts, so either may come from a server or a translation.
std::string replaceAll(std::string text, std::string_view pattern, std::string_view replacement);

} // namespace ExternalFun
} // namespace zandrel
