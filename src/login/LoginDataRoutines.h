#pragma once

#include "engine/core/EventDispatcher.h"
#include "engine/io/Json.h"
#include "foundation/GameEntry.h"

#include <map>
#include <string>
#include <vector>

namespace zandrel {

/// The login scene's own web-reply event: 101 carries the login data, 102 the later login data.
struct LoginHttpEvent {
    Json jstable;
    int msgWhat = 0;
};
inline constexpr EventKey<LoginHttpEvent> loginHttpEvent{"__logonscene_httpnet_listener__"};

/// The advertising pictures to fetch and the configuration that lists them, once read from the login data.
struct AdUpdateList {
    struct Item {
        std::string savepath;
        std::string name;
        std::string downloadurl;
    };

    std::vector<Item> list;
    std::optional<std::string> config; ///< The new configuration as JSON text.
    std::string configpath;            ///< Where that text belongs.
};

/// Reads the advertising lists of the login data against the configuration on disk: a picture that only the old list
/// names is deleted, one that only the new list names is queued for download after any stale copy is deleted, one in
/// both is kept. The downloads and the writing of the configuration are left to whoever takes the list.
AdUpdateList readAdConfig(const Json& data, Json& newConfig);

/// The login server's game list, kept only for the kinds of the agent's list and in its sort order.
std::vector<GameEntry> arrangeGames(const std::vector<GameEntry>& games, const std::map<int, int>& sortIds);

} // namespace zandrel
