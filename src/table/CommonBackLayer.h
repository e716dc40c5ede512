#pragma once

#include "ui/TransitionLayer.h"

namespace zandrel {

class Widget;

/// What lies over a game's table: the menu button at the top left with its sliding menu, and the add-cash and
/// first-pay entries at the top right. While the menu is closed, touches beside these reach the table.
class CommonBackLayer : public TransitionLayer {
public:
    /// `onQueryExitGame` is the game's exit request.
    explicit CommonBackLayer(std::function<void()> onQueryExitGame = {})
        : onQueryExitGame_(std::move(onQueryExitGame)) {}

    /// Slides the menu in or out.
    void morePanelAction(bool show);

private:
    void ctor() override;
    void refreshOffers();
    void backToLobby();
    void openHelp();
    void openSettings();

    std::function<void()> onQueryExitGame_;
    Widget* panelMore_ = nullptr;
    Node* menu_ = nullptr;
    bool menuOpen_ = false;
};

} // namespace zandrel
