#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

/// One game of a server's game list.
struct GameEntry {
    int _KindID = 0;
    std::string _KindName; ///< "rummy.": the name of the game's module.
    std::string _Module;   ///< "rummy/": its folder under "game/".
    std::string _Type;     ///< "rummy": its download folder.
    std::string _GameName;
    std::int64_t _KindVersion = 0;
    std::optional<std::int64_t> _ServerResVersion;
    std::optional<int> teenpattiMode;
    std::optional<int> show_icon; ///< The tile's badge: 1 hot, 2 new.
    bool _Active = false;         ///< Whether its folder is in the writable folder.
    int _SortId = 0;

    /// Sets the three names and `_Active` from the server's name for the game's module, such as "Rummy".
    void setModuleName(std::string_view moduleName);
};

} // namespace zandrel
