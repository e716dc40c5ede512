#pragma once

#include "games/rummy/play/view/HandResult.h"
#include "ui/TransitionLayer.h"

namespace zandrel {
class GameModel;
}

namespace zandrel::rummy {

/// The result table of a hand. Before another hand it counts down five seconds and hides itself; after the last hand
/// of a series it stays until it is closed. It can be shown again.
class GameEnd : public TransitionLayer {
public:
    /// Without a result the panel is bare.
    GameEnd(std::optional<HandResult> result, GameModel& controller)
        : result_(std::move(result)), controller_(controller) {}

    void show();

private:
    void ctor() override;
    void addRow(const HandResult::Chair& chair);
    void addCards(Node& holder, const HandResult::Chair& chair) const;
    void offerGame(int kindId);
    void jumpToGame(int kindId);
    void countDown(int secondsLeft);

    std::optional<HandResult> result_;
    GameModel& controller_;
    Node* panel_ = nullptr;
};

} // namespace zandrel::rummy
