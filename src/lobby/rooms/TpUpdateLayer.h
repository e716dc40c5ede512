#pragma once

#include "ui/TransitionLayer.h"

namespace zandrel {

class DownloadBadge;
class PlazaHost;

/// Keeps a player waiting for the package of the game that they asked to enter. It has no buttons.
class TpUpdateLayer final : public TransitionLayer {
public:
    using TransitionLayer::TransitionLayer;

    /// Opens one that starts where `badge`, if there is one, stands.
    static TpUpdateLayer* open(PlazaHost& host, const DownloadBadge* badge);

    void setLoadingBar(int percent);

private:
    void ctor() override;
};

} // namespace zandrel
