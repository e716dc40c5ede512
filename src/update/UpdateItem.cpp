#include "update/UpdateItem.h"

#include "engine/io/Files.h"
#include "foundation/AppContext.h"
#include "foundation/Settings.h"

namespace zandrel {
namespace {

UpdateItem itemBelow(const std::string& root, const std::string& folder, UpdateItem::Kind kind) {
    const auto address = app()._updateUrl + "/" + root;
    const auto local = files().writablePath() + root;
    const auto list = folder + "res/filemd5List.json";
    return {kind, folder, address, local, address + list, local + list};
}

} // namespace

UpdateItem folderUpdateItem(UpdateItem::Kind kind) {
    return itemBelow("", kind == UpdateItem::Kind::Base ? "base/" : "client/", kind);
}

UpdateItem gameUpdateItem(const GameEntry& game) {
    auto item = itemBelow("game/", game._Module, UpdateItem::Kind::Game);
    if (settings().platform == Platform::Desktop) {
        // A developer's own copy of the game is not overwritten.
        item.dst = files().writablePath() + "download/game/";
    }
    return item;
}

} // namespace zandrel
