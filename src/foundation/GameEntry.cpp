/*
 * Derives a game's module name and folders from the server's name for it, then looks for the
 * folder on disk.
 */
#include "foundation/GameEntry.h"

#include "engine/io/Files.h"

#include <algorithm>
#include <cctype>

namespace zandrel {

void GameEntry::setModuleName(std::string_view moduleName) {
    _KindName = std::string(moduleName) + '.';
    std::ranges::transform(_KindName, _KindName.begin(), [](unsigned char c) { return std::tolower(c); });
    _Module = _KindName;
    std::ranges::replace(_Module, '.', '/');
    // The dot appended above guarantees a match: "A.B" becomes "a.b.", with folder "a/b/" and type
    // "a".
    _Type = _KindName.substr(0, _KindName.find('.'));
    // A snapshot: a folder created later shows only after another call.
    _Active = isSafeRelativePath(_Module) && isDirectory(files().writablePath() + "game/" + _Module);
}

} // namespace zandrel
