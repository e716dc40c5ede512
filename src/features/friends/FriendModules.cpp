#include "features/friends/FriendModules.h"

#include "features/friends/FriendMgr.h"
#include "presentation/Modules.h"

namespace zandrel {

void addFriendModules() {
    modules().addFactory(lobbyservices::FriendClient, [](Node* lobby) {
        FriendMgr& friends = friendMgr();
        friends.setClientScene(lobby);
        friends.reSetAndLogin();
        return std::shared_ptr<void>();
    });
}

} // namespace zandrel
