/*
 * Shows one tab's page at a time and builds it through its factory when the container holds none.
 * The container keeps the pages alive while the map only refers to them, so an entry can outlast
 * its page and `page` checks it on each use.
 */
#include "features/wallet/TabPages.h"

namespace zandrel {

Node* TabPages::page(int tab) const {
    const auto found = pages_.find(tab);
    if (found == pages_.end()) {
        return nullptr;
    }
    // A page counts while it is in the container, whatever became of it since.
    Node* page = found->second.get();
    return page && page->parent() == &container_ ? page : nullptr;
}

Node* TabPages::show(int tab, bool* made) {
    // Hiding comes first, so a tab without a factory leaves no page visible.
    for (const auto& entry : pages_) {
        if (Node* shown = page(entry.first)) {
            shown->setVisible(false);
        }
    }
    if (made) {
        *made = false;
    }
    Node* page = this->page(tab);
    if (!page) {
        const auto factory = factories_.find(tab);
        if (factory == factories_.end()) {
            return nullptr;
        }
        auto created = factory->second();
        if (!created) {
            return nullptr;
        }
        // Taken before the move below empties `created`.
        page = created.get();
        container_.addChild(std::move(created));
        pages_[tab] = page;
        if (made) {
            *made = true;
        }
    }
    page->setVisible(true);
    return page;
}

} // namespace zandrel
