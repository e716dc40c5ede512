/*
 * Running the client factory points the singleton at the lobby before the login starts; it returns
 * an empty pointer, so the registry gets no ownership of the client.
 */
#include "features/friends/FriendModules.h"

#include "features/friends/FriendLayer.h"
#include "features/friends/FriendMgr.h"
#include "presentation/ModuleRegistry.h"
#include "presentation/Modules.h"
#include "ui/popups/FriendLayer.h"

namespace zandrel {

void addFriendModules() {
    modules().addFactory(lobbyservices::FriendClient, [](Node* lobby) {
        FriendMgr& friends = friendMgr();
        friends.setClientScene(lobby);
        friends.reSetAndLogin();
        return std::shared_ptr<void>();
    });
    modules().add<FriendLayer>(popups::FriendLayer);
}

} // namespace zandrel
