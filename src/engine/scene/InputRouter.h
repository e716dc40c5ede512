#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

/// Takes the pointer and the keyboard to the nodes of the running scene. Points are in world coordinates.
class InputRouter {
public:
    explicit InputRouter(Stage& stage) : stage_(stage) {}

    /// The moment since which the input handled until the next frame may have come, for a loop that gathers input
    /// once a turn: after a long turn, presses are handled long after they came. None, the default after each
    /// frame, is as the input comes.
    void heardSince(std::optional<double> moment) { heardSince_ = moment; }

    void touchBegan(Vec2 point);
    void touchMoved(Vec2 point);
    void touchEnded(Vec2 point);
    void touchCancelled();
    void wheel(Vec2 point, Vec2 notches);
    void key(Key key);
    void text(std::string_view text);

    /// `popup`, still in its screen, is about to leave it. Unless input closed it (`closedByInput` is for a closing
    /// asked for by input some time before), for a double click's time a press where it took presses was aimed at it
    /// and reaches nothing, nor does the rest of that press's click.
    void popupGoing(Node& popup, bool closedByInput);
    /// Whether a press, a key or typing is being handled.
    [[nodiscard]] bool handlingInput() const { return handling_ > 0; }

    /// The nodes that have claimed the touch now down, the frontmost first.
    [[nodiscard]] std::vector<Node*> claimants() const;
    /// Cancels the touch for every claimant but `keeper`: a list does so when a press turns into a drag.
    void captureTouch(const Node& keeper);

    void setTextFocus(Node& node, TextFocus focus);
    void clearTextFocus();
    [[nodiscard]] Node* textFocus() const { return focusNode_.get(); }
    /// Takes the focus from a node that is no longer shown.
    void dropHiddenFocus();

private:
    struct Claim {
        Weak<Node> node;
        std::shared_ptr<const TouchListener> listener;

        [[nodiscard]] bool holds() const;
    };
    using Phase = std::function<void(const Touch&)> TouchListener::*;
    /// Counts the input being handled while it is.
    class Handling;

    /// Where a pop-up that closed by itself lay, and when it went.
    struct Uncovered {
        Rect area;
        double time = 0;
    };

    /// The last press that a node swallowed.
    struct Press {
        Vec2 point;
        double time = 0;
        Weak<Node> taker;
        /// How many presses of the same click have followed it since its taker went.
        int passed = 0;
    };

    /// Whether a press here follows, within a double click's time, one whose taker has since gone, as the button
    /// that closes a pop-up goes with it. The press that closed it ended that click: the rest of the click, a
    /// second and a third press at that place, reaches nothing, and in particular nothing that lay beneath. `came`
    /// is the earliest moment at which the press may have come.
    [[nodiscard]] bool endsAClick(Vec2 point, double came) const;
    /// Whether a press here comes within a double click's time of a pop-up's going by itself, where it lay.
    [[nodiscard]] bool aimedAtAGonePopup(Vec2 point, double came) const;
    /// Whether a press here is the second or third of a click.
    [[nodiscard]] bool continuesAClick(Vec2 point, double came) const;
    /// The shown nodes from the front to the back; with a point, less those clipped away there.
    [[nodiscard]] std::vector<Weak<Node>> frontToBack(std::optional<Vec2> point) const;
    static void collect(Node& node, std::optional<Vec2> point, std::vector<Weak<Node>>& nodes);
    /// Ends the press now down as part of the click before it: what has claimed it so far hears it called off.
    void callOff(double now);
    void moveTo(Vec2 point);
    void deliver(const Claim& claim, Phase phase) const;
    void finish(Phase phase);

    Stage& stage_;
    Touch touch_;
    std::vector<Claim> claims_;
    std::optional<Press> lastPress_;
    std::vector<Uncovered> uncovered_;
    int handling_ = 0;
    std::optional<double> heardSince_;
    /// Whether the pointer is down.
    bool down_ = false;
    Weak<Node> focusNode_;
    TextFocus focus_;
};

} // namespace zandrel
