/*
 * Builds a download ring named after its game's kind id, so the static functions can find it again
 * by that name and callers need not keep a pointer. Where the root holds no such badge, showing
 * and removing do nothing.
 */
#include "lobby/rooms/DownloadBadge.h"

#include "engine/scene/Label.h"
#include "engine/scene/Progress.h"
#include "engine/widgets/Widget.h"
#include "presentation/Layouts.h"

namespace zandrel {
namespace {

std::string badgeName(int kindId) {
    return std::to_string(kindId) + "_download";
}

} // namespace

void DownloadBadge::ctor() {
    setName(badgeName(kindId_));
    auto* root = ExternalFun::loadCSB("plaza/DownloadBadge.csb", *this);
    ring_ = root->require<Progress>("_sp_totalBar");
    text_ = root->require<Label>("_bar_tips");
    // Must follow both lookups, which use the layout's own part names: with kind 57, a child
    // "_bar_tips" becomes "57_bar_tips".
    for (Node* part : root->children()) {
        part->setName(std::to_string(kindId_) + part->name());
    }
}

int DownloadBadge::percent() const {
    return static_cast<int>(ring_->percent());
}

void DownloadBadge::addTo(Node& tile, int kindId) {
    removeFrom(tile, kindId);
    // Over the game's picture, so that its name stays readable beneath.
    Node* picture = tile.find("icon");
    picture = picture ? picture : tile.find("art");
    Node& holder = picture ? *picture : tile;
    holder.add<DownloadBadge>(kindId)->setPosition(holder.size().center());
}

DownloadBadge* DownloadBadge::findIn(const Node& root, int kindId) {
    return root.find<DownloadBadge>(badgeName(kindId));
}

void DownloadBadge::showIn(const Node& root, int kindId, int percent) {
    if (auto* badge = findIn(root, kindId)) {
        badge->ring_->setPercent(static_cast<float>(percent));
        // The text reads its number back from the ring, cut to a whole percent, so both show one
        // value.
        badge->text_->setText(std::to_string(badge->percent()) + "%");
    }
}

void DownloadBadge::removeFrom(const Node& root, int kindId) {
    while (auto* badge = findIn(root, kindId)) {
        badge->removeFromParent();
    }
}

} // namespace zandrel
