#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

class Label;
class Progress;

/// The ring that shows a game's download on its tile or tab.
class DownloadBadge final : public Node {
public:
    explicit DownloadBadge(int kindId) : kindId_(kindId) {}

    /// Puts a badge at 0 % on the middle of the picture of `tile` (or of `tile`), in place of one of that kind.
    static void addTo(Node& tile, int kindId);
    /// These look at any depth below `root`.
    static DownloadBadge* findIn(const Node& root, int kindId);
    static void showIn(const Node& root, int kindId, int percent);
    static void removeFrom(const Node& root, int kindId);

    [[nodiscard]] int percent() const;

private:
    void ctor() override;

    int kindId_;
    Progress* ring_ = nullptr;
    Label* text_ = nullptr;
};

} // namespace zandrel
