#pragma once

// Nothing in this build opens the task-progress prompt. What would is a task's control that opens
// popups::TaskQueryLayer with that task through the lobby scene.

#include "account/UserDetails.h"
#include "ui/TransitionLayer.h"

#include <string>

namespace zandrel {

/// The prompt's message: the games to play and the reward, in its own colours.
std::string taskQueryMessage(const UserTask& task);
/// How far the task has come, 0 to 100; 0 for a task that asks for no games.
float taskProgressPercent(const UserTask& task);

/// Tells the player how many games a task asks for and how far they have come, and leads into its game.
class TaskQueryLayer : public TransitionLayer {
public:
    TaskQueryLayer(Node* scene, UserTask task, int level) : TransitionLayer(scene, level), task_(std::move(task)) {}

    void animationRemove() override { scaleTransitionOut(panel_); }

private:
    void ctor() override;
    void onTransitionOutFinish() override { finishRemoval(); }
    void close();
    void go();

    UserTask task_;
    Node* panel_ = nullptr;
};

} // namespace zandrel
