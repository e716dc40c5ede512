#pragma once

#include "table/VideoControls.h"
#include "table/VideoReplayModel.h"

namespace zandrel {

class Button;
class QueryDialog;
class RoomHost;

/// Plays a replay on its table view: a ticker of 0.1 s hands the queued messages one by one to the game's replay
/// script, and a strip of buttons pauses, plays, jumps six messages either way and leaves.
class VideoPlayControlLayer final : public Node {
public:
    enum Tag { BTN_BACKWARD = 1001, BTN_STOP, BTN_FORWARD, BTN_BACK, BTN_START };
    static constexpr double PLAY_SPEED = 0.1;
    static constexpr int CONTROL_STEP = 6;
    /// Between the messages of a jump.
    static constexpr double JUMP_PAUSE = 0.5;
    static constexpr int DEFAULT_SPEED = 10;

    VideoPlayControlLayer(GameModel::VideoLayerConfig config, GameModel* gameLayer, Node* scene);

    void onButtonClickedEvent(Tag tag);
    void toStartState();
    /// Plays the message at the cursor. False when the playback has stopped there: at an error or at the end.
    bool popMessageUpdate(bool forward = false, bool backward = false);
    void startScheduler();
    void stopScheduler();

    [[nodiscard]] Tag playTag() const { return playTag_; }
    [[nodiscard]] int speed() const { return m_nSpeed; }
    [[nodiscard]] bool forwardEnabled() const { return m_bEnableForward; }
    [[nodiscard]] bool isTicking() const { return isScheduled(tickerKey); }

private:
    static constexpr const char* tickerKey = "replay_ticker";

    void ctor() override;
    void onEnterTransitionFinish() override;
    void onExit() override;

    void tick();
    void stopAll();
    void setPlayTag(Tag tag);
    void leave();
    /// A question that only its buttons answer.
    std::shared_ptr<QueryDialog> ask(const std::string& text, std::function<void(bool)> answer, bool withCancel = true);

    GameModel::VideoLayerConfig config_;
    GameModel* _gameLayer;
    Weak<Node> _scene;
    std::unique_ptr<VideoReplayModel> m_gameVideo;
    Button* m_btnStart = nullptr;
    Tag playTag_ = BTN_STOP;
    int m_nSpeedStep = 1;
    int m_nSpeed = DEFAULT_SPEED;
    bool m_bEnableForward = true;
    Weak<Node> _quitQuery;
};

} // namespace zandrel
