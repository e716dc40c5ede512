#pragma once

#include "engine/widgets/Widget.h"

namespace zandrel {

enum class Direction { Vertical, Horizontal };

/// A window on a content() that may be longer than it, moved by dragging, flinging or the wheel.
class ScrollView : public Widget {
public:
    explicit ScrollView(Direction direction = Direction::Vertical) : direction_(direction) {}

    /// What scrolls: add children to it, not to the view. It starts as a column or a row, and is never smaller than
    /// the view. Giving it a size fixes how far the view scrolls.
    [[nodiscard]] Panel& content() const { return *content_; }
    [[nodiscard]] Direction direction() const { return direction_; }

    /// How much of the content has gone past the top or left edge.
    [[nodiscard]] float offset() const { return offset_; }
    [[nodiscard]] float maxOffset() const;
    /// These lay the content out first, so they may follow a change of it directly.
    void scrollTo(float offset, double seconds = 0);
    void scrollToStart(double seconds = 0) { scrollTo(0, seconds); }
    void scrollToEnd(double seconds = 0) { scrollTo(unbounded, seconds); }
    /// Brings a node of the content to the start, the middle or the end of the view, as far as possible.
    void scrollToNode(const Node& node, Align align = Align::Center, double seconds = 0);

    void onScroll(std::function<void()> callback) { onScroll_ = std::move(callback); }
    void setBounceEnabled(bool bounces) { bounces_ = bounces; }
    void setScrollBarEnabled(bool enabled);

    void visit(Canvas& canvas, const DrawState& parent) override;

protected:
    void ctor() override;
    Size measure(Size limit) override;
    void arrange() override;
    TouchListener touchListener() override;

    /// The player has let go, at `velocity` units of offset a second.
    virtual void release(float velocity);
    virtual void turnWheel(float notches);
    virtual void onOffsetChanged() {}
    /// The part of a size that lies in the direction of scrolling.
    [[nodiscard]] float along(Size size) const;
    void glideTo(float offset, double seconds);
    [[nodiscard]] bool isMoving() const;

private:
    void drag(const Touch& touch);
    void endDrag();
    void coast(double dt);
    void halt();
    void setOffset(float offset);
    void placeContent();

    Direction direction_;
    std::shared_ptr<Panel> content_;
    std::shared_ptr<Box> scrollBar_;
    std::function<void()> onScroll_;
    float offset_ = 0;
    float velocity_ = 0;
    float draggedThisFrame_ = 0;
    bool dragging_ = false;
    bool bounces_ = true;
    bool showsScrollBar_ = true;
};

/// A scroll view of items. Indexes count from 0.
class ListView : public ScrollView {
public:
    using ScrollView::ScrollView;

    template <typename T>
    T* addItem(std::shared_ptr<T> item) {
        return content().addChild(std::move(item));
    }
    /// Appends a copy of the item model. Throws when the list has none.
    Widget* addItem();
    void insertItem(std::shared_ptr<Node> item, std::size_t index);
    void removeItem(std::size_t index);
    void removeAllItems() { content().removeAllChildren(); }
    [[nodiscard]] std::vector<Node*> items() const { return content().children(); }
    [[nodiscard]] std::size_t itemCount() const { return content().childCount(); }
    /// Null past the end.
    [[nodiscard]] Node* item(std::size_t index) const;
    void scrollToItem(std::size_t index, Align align = Align::Center, double seconds = 0);

    /// `model` is a node of a layout file. A template inside the list's element is the model already.
    void setItemModel(const Node& model);

    /// Gives every item the same length along the list, as near to `length` as lets the view hold a whole number of
    /// them, so that none is cut in two while the list rests at its start. Items that all fit keep `length`.
    void setWholeItems(float length);

protected:
    void arrange() override;

private:
    std::function<std::shared_ptr<Node>()> makeItem_;
    std::optional<float> wholeItemLength_;
};

/// A list whose items are each as large as the view, and which comes to rest on one of them.
class PageView : public ListView {
public:
    explicit PageView(Direction direction = Direction::Horizontal) : ListView(direction) {}

    [[nodiscard]] std::size_t currentPage() const { return page_; }
    /// An index past the end means the last page.
    void scrollToPage(std::size_t index, double seconds = 0.3);
    /// Hears every change of the current page, by the player or by code.
    void onPageChange(std::function<void(std::size_t)> callback) { onPageChange_ = std::move(callback); }

protected:
    void ctor() override;
    void arrange() override;
    void release(float velocity) override;
    void turnWheel(float notches) override;

private:
    std::size_t page_ = 0;
    std::function<void(std::size_t)> onPageChange_;
};

} // namespace zandrel
