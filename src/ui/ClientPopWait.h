#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

class Label;

/// Takes every touch on its scene until it is dismissed.
class WaitOverlay : public Node {
public:
    /// A transparent overlay draws nothing.
    explicit WaitOverlay(bool transparent = false) : transparent_(transparent) {}

    [[nodiscard]] bool isShow() const { return !dismissed_; }
    /// The overlay goes on the next frame.
    void dismiss();

protected:
    /// Adds the layout whose "spinner" turns, unless the overlay is transparent.
    void build(std::string_view layout, double secondsPerTurn, bool portrait = false);

private:
    bool transparent_;
    bool dismissed_ = false;
};

/// The busy overlay: `popWait_ = create<PopWait>()->show(*this);`
class PopWait final : public WaitOverlay {
public:
    using WaitOverlay::WaitOverlay;

    /// Seconds, at first 8, for every overlay shown from now on.
    static void setTimeOut(double seconds);

    /// At the time-out a parent that is a WaitHost is asked to dismiss the overlay.
    PopWait* show(Node& parent);
    PopWait* showWithNoTimeout(Node& parent);

private:
    void ctor() override;
};

/// The busy overlay of a screen shown in portrait. It has no time-out.
class PopWait_portrait final : public WaitOverlay {
public:
    using WaitOverlay::WaitOverlay;

private:
    void ctor() override;
};

/// The busy overlay that needs only the base resources. It dims the screen and has no time-out.
class BootPopWait final : public WaitOverlay {
public:
    using WaitOverlay::WaitOverlay;

private:
    void ctor() override;
};

/// Counts down while its owner tries to reconnect. It never removes itself: the count goes on below zero.
class ReConnectPopWait final : public Node {
public:
    /// `onTick` gets the seconds left, once a second.
    ReConnectPopWait(int seconds, std::function<void(int secondsLeft)> onTick)
        : secondsLeft_(seconds), onTick_(std::move(onTick)) {}

private:
    void ctor() override;
    void tick();
    void showCount(int seconds);

    int secondsLeft_;
    std::function<void(int)> onTick_;
    Label* tip_ = nullptr;
};

} // namespace zandrel
