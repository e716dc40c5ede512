#pragma once

#include "engine/scene/Node.h"

#include <map>
#include <set>

namespace zandrel::gallery {

/// One line for each shown text that is cut, or leaves its own box, the container that lines it up, or the screen, or
/// that a node which cuts off its children, such as a list, cuts at a side. What such a node hides whole, as a list
/// hides what it has scrolled out of view, is neither cut nor off the screen.
std::vector<std::string> inspectTexts(Node& root);

/// One line for each shown text that its layout gave literally (`raw`) and that holds a letter of any script, unless it
/// is one of `fixed`, the texts that the system shows as they stand in every language, or its layout is marked as one
/// whose literal texts are all its screen's fixed texts (`fixedTexts="true"` on the root). Every other word on a screen
/// is a key, with a text in each language; digits, signs and texts that code has set since pass.
std::vector<std::string> inspectLiterals(Node& root, const std::set<std::string>& fixed);

/// The fixed texts from a file of one text a line, in which a line that begins with "#" is a comment, an empty line
/// is nothing and "\n" stands for a line break.
std::set<std::string> readFixedTexts(std::string_view contents);

/// Notes which entry took each picture, so that two entries never write the same file.
class ShotNames {
public:
    /// A fault for each of the entry's pictures that another entry took already.
    std::vector<std::string> claim(const std::string& entry, const std::vector<std::string>& shots);

private:
    std::map<std::string, std::string, std::less<>> takenBy_;
};

} // namespace zandrel::gallery
