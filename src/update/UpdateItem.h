#pragma once

#include "foundation/GameEntry.h"

namespace zandrel {

/// One updatable folder: where the update server publishes it and where its copy lies.
struct UpdateItem {
    enum class Kind { Base, Client, ClientZip, Game };

    Kind kind = Kind::Client;
    std::string folder;     ///< "client/", "rummy/": below both `downurl` and `dst`.
    std::string downurl;    ///< Listed paths and archives are joined to this address
    std::string dst;        ///< and to this folder.
    std::string newfileurl; ///< The server's list.
    std::string src;        ///< The list of what is installed.
};

// Both take the address from the application object.
UpdateItem folderUpdateItem(UpdateItem::Kind kind);
UpdateItem gameUpdateItem(const GameEntry& game);

} // namespace zandrel
