#pragma once

#include "ui/TransitionLayer.h"
#include "ui/popups/WatchTaskQueryLayer.h"

#include <string>
#include <string_view>

namespace zandrel {

/// The invitation's message: the game's name shows as it stands, whatever characters it holds.
std::string watchTaskMessage(std::string_view gameName, int watchSeconds);

/// Invites a bankrupt player to watch a game for a while for a reward. Its texts are fixed and the same in every
/// language.
class WatchTaskQueryLayer : public TransitionLayer {
public:
    WatchTaskQueryLayer(Node* scene, WatchTaskParam param, int level)
        : TransitionLayer(scene, level), task_(std::move(param.task)), gameName_(std::move(param.gameName)) {}

    void animationRemove() override { scaleTransitionOut(panel_); }

private:
    void ctor() override;
    void onTransitionOutFinish() override { finishRemoval(); }
    void close();
    void go();

    UserTask task_;
    std::string gameName_;
    Node* panel_ = nullptr;
};

} // namespace zandrel
