/*
 * Steps a recorded game through its queued messages and lets a strip of buttons steer it. A ticker
 * fires every 0.1 s, and after enough ticks the message at the shared cursor goes to the replay
 * script, whose result sets the wait before the next one and whether the jump buttons work. Jumps
 * go through the same step with a direction flag, but are spaced by actions instead of the ticker.
 * Ticker and jump must not run together, so the backward, forward and pause branches stop both
 * first.
 */
#include "features/replay/VideoPlayControlLayer.h"

#include "engine/scene/Actions.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/Button.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "table/GameVideo.h"
#include "ui/QueryDialog.h"
#include "ui/RoomHost.h"

namespace zandrel {
namespace {

constexpr const char* layoutName = "video/VideoPlayControlLayer.csb";
/// The configuration's places are on a screen 1334 wide.
constexpr float configWidth = 1334;
/// The own seat stands at the bottom middle of the table: the strip goes above it.
constexpr float aboveOwnSeat = 190;
constexpr double errorToastSeconds = 1;
constexpr std::uint8_t buttonOpacity = 200;
constexpr float dialogTextSize = 50;

GameVideo& video() {
    return GameVideo::getInstance();
}

std::string codeText(const char* text, int code) {
    return text + std::to_string(code);
}

} // namespace

VideoPlayControlLayer::VideoPlayControlLayer(GameModel::VideoLayerConfig config, GameModel* gameLayer, Node* scene)
    : config_(config), _gameLayer(gameLayer), _scene(scene) {}

void VideoPlayControlLayer::ctor() {
    setName("VideoPlayControlLayer");
    m_gameVideo = video().getReplayScriptFile().first;
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    Node* strip = root->require("sp_videocontrol");
    // An opacity of zero or less counts as not configured and leaves the mask fully opaque.
    root->require("mask_panel")
        ->setOpacity(config_.maskOpacity > 0 ? static_cast<std::uint8_t>(config_.maskOpacity) : std::uint8_t{255});
    // A zero position keeps the strip where the layout has it. Otherwise x is taken from the
    // middle of the configuration's screen: 667 lands on the middle of the visible area at any
    // scale, and 767 lands 100 times the scale to its right.
    if (config_.pos != Vec2{}) {
        const float scale = Stage::designSize.width / configWidth;
        strip->setPosition({stage().visibleSize().width / 2 + (config_.pos.x - configWidth / 2) * scale,
                            config_.pos.y * scale + aboveOwnSeat});
    }
    m_btnStart = root->require<Button>("btn_stop");
    for (const char* name : {"btn_backward", "btn_stop", "btn_forward", "btn_back"}) {
        root->require(name)->setOpacity(buttonOpacity);
    }
    // The middle button reads playTag_ at the click, not now, so one button pauses and resumes in
    // turn.
    bindButtons(*root, {{"btn_backward", [this] { onButtonClickedEvent(BTN_BACKWARD); }},
                        {"btn_stop", [this] { onButtonClickedEvent(playTag_); }},
                        {"btn_forward", [this] { onButtonClickedEvent(BTN_FORWARD); }},
                        {"btn_back", [this] { onButtonClickedEvent(BTN_BACK); }}});
    setPlayTag(BTN_STOP);
}

// The script fetched in ctor may be null, so it is checked before the ticker starts. Without it
// the dialog's answer is ignored, since leaving is all that remains.
void VideoPlayControlLayer::onEnterTransitionFinish() {
    if (m_gameVideo) {
        stopAll();
        startScheduler();
        return;
    }
    ask(
        codeText("Playback resource loading exception, CODE", Define_Video::CODE_REPLAYLOADER_ERROR) +
            ", Please try again!",
        [this](bool) { leave(); }, false)
        ->setCanTouchOutside(true);
}

void VideoPlayControlLayer::onExit() {
    m_nSpeedStep = 1;
    stopAll();
}

void VideoPlayControlLayer::startScheduler() {
    stopScheduler();
    every(
        PLAY_SPEED, [this] { tick(); }, tickerKey);
}

void VideoPlayControlLayer::stopScheduler() {
    unschedule(tickerKey);
}

// The delayed parts of a jump are actions and normal play is the ticker, so halting the playback
// takes both.
void VideoPlayControlLayer::stopAll() {
    stopAllActions();
    stopScheduler();
}

// The count starts at 1, so a speed of 10 plays a message on the ninth tick, after about 0.9 s. A
// larger m_nSpeed therefore means slower play.
void VideoPlayControlLayer::tick() {
    if (++m_nSpeedStep % m_nSpeed == 0) {
        m_nSpeedStep = 1;
        popMessageUpdate();
    }
}

// The tag names what the next click does, not the present state: BTN_STOP while playing, BTN_START
// while paused.
void VideoPlayControlLayer::setPlayTag(Tag tag) {
    playTag_ = tag;
    m_btnStart->setTag(tag);
    m_btnStart->setIcon(tag == BTN_STOP ? "icon:pause" : "icon:play_arrow");
}

void VideoPlayControlLayer::toStartState() {
    m_nSpeedStep = 1;
    setPlayTag(BTN_STOP);
}

bool VideoPlayControlLayer::popMessageUpdate(bool forward, bool backward) {
    const GameVideo::Cursor cursor = video().getVideoMessage();
    const auto* message = std::get_if<VideoMessage>(&cursor);
    // No message at the cursor means the end. Playback halts before the question goes up, or the
    // ticker would ask it again.
    if (!message) {
        stopAll();
        ask("End of play, exit?", [this](bool confirmed) {
            if (confirmed) {
                leave();
            }
        });
        return false;
    }
    if (!m_gameVideo) {
        return false;
    }
    const VideoStepResult result = m_gameVideo->onHandleMessage(_gameLayer, *message, forward, backward);
    if (result.error) {
        showToast(result.text.empty() ? codeText("Abnormal game playback CODE", Define_Video::CODE_NO_DEFINE)
                                      : result.text,
                  errorToastSeconds);
        stopAll();
        return false;
    }
    // The cursor moves on only once the script has taken the message, so a failed one stays
    // current.
    video().forwardMessageIdx();
    // The floor of 1 keeps the remainder in tick from dividing by zero. A result without a forward
    // flag locks both jump buttons until a later message unlocks them.
    m_nSpeed = std::max(result.speed.value_or(DEFAULT_SPEED), 1);
    m_bEnableForward = result.forward.value_or(false);
    return true;
}

void VideoPlayControlLayer::onButtonClickedEvent(Tag tag) {
    switch (tag) {
    case BTN_BACKWARD: {
        if (!m_bEnableForward) {
            return;
        }
        stopAll();
        toStartState();
        video().backwardMessageIdx(CONTROL_STEP);
        // Just one message is played after the step back, and the ticker resumes only if that
        // message went through.
        if (popMessageUpdate(false, true)) {
            runAction(act::after(JUMP_PAUSE, [this] { startScheduler(); }));
        }
        return;
    }
    case BTN_STOP:
        stopAll();
        setPlayTag(BTN_START);
        return;
    case BTN_START:
        stopAllActions();
        startScheduler();
        toStartState();
        return;
    case BTN_FORWARD: {
        if (!m_bEnableForward) {
            return;
        }
        stopAll();
        toStartState();
        // With six or more messages left, one plays now, five follow at 0.5 s intervals, and the
        // ticker resumes after 3 s. With none left the ticker starts without delay and runs into
        // the end of play.
        const int jumps = std::min(video().leftVideoMessageCount(), CONTROL_STEP);
        // The first at once; a message that stops the playback stops the rest of the jump.
        if (jumps > 0 && !popMessageUpdate(true, false)) {
            return;
        }
        std::vector<Action> steps;
        for (int step = 1; step < jumps; ++step) {
            steps.push_back(act::delay(JUMP_PAUSE));
            // If a message fails here, popMessageUpdate stops all actions, which drops the
            // remaining steps and the restart of the ticker.
            steps.push_back(act::call([this] { popMessageUpdate(true, false); }));
        }
        steps.push_back(act::delay(jumps > 0 ? JUMP_PAUSE : 0));
        steps.push_back(act::call([this] { startScheduler(); }));
        runAction(act::sequence(std::move(steps)));
        return;
    }
    case BTN_BACK:
        // Removing a question still open keeps repeated clicks from stacking dialogs. Playback
        // runs on behind the question, and declining leaves it untouched.
        if (Node* open = _quitQuery.get()) {
            open->removeFromParent();
        }
        _quitQuery = ask("Exit playback?", [this](bool confirmed) {
                         _quitQuery = nullptr;
                         if (confirmed) {
                             stopAll();
                             m_nSpeedStep = 1;
                             leave();
                         }
                     }).get();
        return;
    }
}

std::shared_ptr<QueryDialog> VideoPlayControlLayer::ask(const std::string& text, std::function<void(bool)> answer,
                                                        bool withCancel) {
    auto dialog = create<QueryDialog>(text, std::move(answer), dialogTextSize,
                                      withCancel ? QueryDialog::QUERY_SURE_CANCEL : QueryDialog::QUERY_SURE);
    dialog->setCanTouchOutside(false);
    addChild(dialog);
    return dialog;
}

// Does nothing when the scene is gone or is not a RoomHost.
void VideoPlayControlLayer::leave() {
    if (auto* host = dynamic_cast<RoomHost*>(_scene.get())) {
        // Leaving removes this layer: not from inside its own dialog's answer.
        after(0, [host] { host->onKeyBack(); });
    }
}

} // namespace zandrel
