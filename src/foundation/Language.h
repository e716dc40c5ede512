#pragma once

#include <set>
#include <string>
#include <string_view>

namespace zandrel {

/// For a key that the code or a layout names. As `getGameLanguage`, but a key without a text is remembered.
std::string tr(std::string_view key);

/// The keys that tr() or a layout asked for in vain, with "_hi" where it was in Hindi. The gallery and the journeys
/// fail on them.
const std::set<std::string>& missingTextKeys();

/// Whether the table has an English text for the key.
bool isTextKey(std::string_view key);

namespace ExternalFun {

/// Reads "public/translate.json" again. A lookup does so by itself whenever the resources have changed.
void loadGameLanguage();

/// The text of a key in the current language, or else the key itself: so it also serves texts from a server, which
/// may or may not be keys. "MESSAGE_" before a text keeps it as it is.
std::string getGameLanguage(std::string_view keyword);

} // namespace ExternalFun
} // namespace zandrel
