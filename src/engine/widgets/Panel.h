#pragma once

#include "engine/scene/Node.h"
#include "engine/widgets/Placement.h"

namespace zandrel {

class Box;
class Sprite;

/// A node with an optional background that sizes and places its children: freely, in a row, a column or a grid.
/// It does so again at the end of any frame in which a child came, went, was hidden or changed its size.
class Panel : public Node {
public:
    explicit Panel(Flow flow = {});

    [[nodiscard]] const Flow& flow() const { return flow_; }
    void setFlow(const Flow& flow);

    /// The painted background and the picture over it, each made at first use and as large as the panel.
    Box& background();
    Sprite& backgroundImage();
    void setImage(std::string_view name);
    /// Cuts the children off at the panel's edges.
    void setClipping(bool clips);
    [[nodiscard]] bool isClipping() const { return clips_; }

    /// Keeps the panel as large as the visible area. For a panel that is not inside another.
    void fillScreen();
    /// Brings sizes and positions up to date at once, for code that must read them before the frame's end.
    void layoutNow();
    /// Call it after changing a child's Placement.
    void invalidateLayout();
    /// The size that the content asks for when it may have at most `limit`.
    Size preferredSize(Size limit);
    /// Places the children inside the present size, if anything has changed.
    void arrangeIfNeeded();

    void visit(Canvas& canvas, const DrawState& parent) override;
    [[nodiscard]] bool showsChildrenAt(Vec2 world) const override;

protected:
    virtual Size measure(Size limit);
    virtual void arrange();

    void draw(Canvas& canvas, const DrawState& state) override;
    void onSizeChanged() override;
    void onChildrenChanged() override;

private:
    struct Measurement {
        Size limit;
        Size size;
    };

    void layoutAsRoot();

    Flow flow_;
    std::shared_ptr<Box> background_;
    std::shared_ptr<Sprite> backgroundImage_;
    std::vector<Measurement> measurements_;
    Subscription pendingLayout_;
    Subscription screenResize_;
    bool needsArranging_ = true;
    bool arranging_ = false;
    bool clips_ = false;
};

} // namespace zandrel
