#pragma once

#include "engine/widgets/Widget.h"
#include "ui/avatar/HeadInfo.h"
#include "ui/avatar/Props.h"

namespace zandrel {

/// A player's name and, at a table, the props that can be sent to that player. A touch beside it hides it.
class PopupInfoLayer : public Node {
public:
    /// All props share one cooldown, whoever they are sent to.
    static constexpr int cooldownSeconds = 10;

    /// A layout that is not there means the usual one.
    explicit PopupInfoLayer(bool isGame = false, std::string csbFile = {}, PropInfo propInfo = {})
        : isGame_(isGame), csbFile_(std::move(csbFile)), propInfo_(std::move(propInfo)) {}

    /// Grows the panel with its lower edge at the world's `position`, moved as far as it takes to stay on the screen.
    void refresh(const HeadInfo& player, Vec2 position, Vec2 pivot);
    /// The hidden layer stays in the scene.
    void hide();

private:
    void ctor() override;
    void initPropList();
    void updatePropList();
    void useProp(int propId);
    void place(Vec2 position, Vec2 pivot);

    bool isGame_;
    std::string csbFile_;
    PropInfo propInfo_;
    std::uint32_t targetUserId_ = 0;
    Widget* panel_ = nullptr;
};

} // namespace zandrel
