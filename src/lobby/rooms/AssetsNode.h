#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

class PlazaHost;

/// The room list's wallet strip: cash, bonus, withdrawal and the offers.
class AssetsNode final : public Node {
public:
    explicit AssetsNode(PlazaHost& host) : host_(host) {}

private:
    void ctor() override;
    void bindControls();
    void refreshOffers();
    void addCash();
    void withdraw();

    PlazaHost& host_;
};

} // namespace zandrel
