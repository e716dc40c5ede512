#pragma once

#include "engine/io/Json.h"
#include "foundation/GameEntry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

class Version;

/// A group of resources that the grouped update scene fetches: by its own file list, or by a remote list with digests.
struct UpdateGroup {
    struct File {
        std::string downloadurl;
        std::string savepath; ///< The folder.
        std::string name;
    };

    bool ismd5 = false;
    std::vector<File> list;   ///< Of a group without a remote list.
    std::string remoteconfig; ///< The remote list's address.
    std::string localconfig;  ///< Where its copy is kept.
    std::string downpath;     ///< The folder below which the listed files are kept.
    std::string downurl;      ///< The address in front of each listed path and name.
    bool updateversion = false;
    std::optional<std::int64_t> remoteversion;
    std::optional<int> updatekindid;
    std::string config; ///< The remote list as it came.
};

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
    /// For the grouped update scene, in order.
    std::vector<UpdateGroup> _updateGroup;
};

/// Throws when no application is installed.
AppContext& app();

} // namespace zandrel
