#pragma once

#include "engine/io/Json.h"
#include "foundation/GameEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

class Version;

/// What the client needs of the application object, which installs itself as this service of the runtime.
class AppContext {
public:
    virtual ~AppContext() = default;

    /// Replaces the running scene by the one registered under the module name. Throws when there is none.
    virtual void enterSceneEx(std::string_view sceneName) = 0;
    virtual Version& getVersionMgr() = 0;

    /// The entry of `_gameList` itself, or null.
    GameEntry* findGame(int kindId);

    // What the start-up has learnt from the server configuration.
    std::vector<GameEntry> _gameList; ///< By ascending `_SortId`.
    std::string _updateUrl;
    Json _serverConfig;
    std::optional<int> _showOPT = 1;
    std::optional<int> _showFB = 0;
    std::optional<int> _showGuest = 1;
};

/// Throws when no application is installed.
AppContext& app();

} // namespace zandrel
