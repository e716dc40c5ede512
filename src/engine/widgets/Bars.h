#pragma once

#include "engine/widgets/Widget.h"

namespace zandrel {

/// A track, which is the background, filled from the left.
class LoadingBar : public Widget {
public:
    /// Kept within 0 to 100.
    void setPercent(float percent);
    [[nodiscard]] float percent() const { return percent_; }
    /// The filled part.
    [[nodiscard]] Panel& bar() const { return *bar_; }

protected:
    void ctor() override;
    void arrange() override;

private:
    std::shared_ptr<Panel> bar_;
    float percent_ = 0;
};

/// A loading bar with a thumb that the player drags.
class Slider : public LoadingBar {
public:
    /// Hears the player's changes only. onTouch tells when the drag ends: Ended or Cancelled.
    void onChange(std::function<void(float percent)> callback) { onChange_ = std::move(callback); }
    [[nodiscard]] Panel& thumb() const { return *thumb_; }

protected:
    void ctor() override;
    void arrange() override;
    [[nodiscard]] bool isControl() const override { return true; }
    void onTouchPhase(TouchPhase phase) override;
    TouchListener touchListener() override;

private:
    std::shared_ptr<Panel> thumb_;
    std::function<void(float)> onChange_;
};

} // namespace zandrel
