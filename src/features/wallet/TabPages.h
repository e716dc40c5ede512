#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <map>
#include <memory>

namespace zandrel {

/// The pages of a tabbed screen, each made the first time its tab is shown and then kept in one container. A page may
/// close itself with a control of its own; its tab then makes it again, since a page that has left the container is
/// no longer one of them.
class TabPages {
public:
    using Factory = std::function<std::shared_ptr<Node>()>;

    explicit TabPages(Node& container) : container_(container) {}

    void add(int tab, Factory factory) { factories_[tab] = std::move(factory); }

    /// Hides every page and shows that of `tab`, made now unless it is still in the container. `made` is true when
    /// it was made by this call. Null when the factory made none.
    Node* show(int tab, bool* made = nullptr);
    /// The page of `tab` while it is in the container, else null.
    [[nodiscard]] Node* page(int tab) const;

private:
    Node& container_;
    std::map<int, Factory> factories_;
    std::map<int, Weak<Node>> pages_;
};

} // namespace zandrel
