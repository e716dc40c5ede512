#include "ui/TransitionLayer.h"

#include "engine/scene/Stage.h"
#include "net/HttpUtils.h"
#include "presentation/Layouts.h"
#include "ui/WaitHost.h"

#include <limits>

namespace zandrel {
namespace {

constexpr double settleSeconds = 0.1;
constexpr double slideOutSeconds = 0.15;

} // namespace

struct TransitionLayer::LevelNotice {
    bool isShowing;
    std::type_index senderClass;
    int senderLevel;
};

TransitionLayer::TransitionLayer(Node* scene, int level) : scene_(scene), level_(level) {
    setSize(stage().visibleSize());
    on(NodeEvent::Cleanup, [this] { unregisterEventListener(); });
    // However it goes, by its own closing, at once or at the end of an animation, or removed by its owner, a pop-up
    // that goes while its screen stays tells the input where it lay.
    on(NodeEvent::ExitTransitionStart, [this] { stage().input().popupGoing(*this, closingByInput_); });
}

void TransitionLayer::animationRemove() {
    removeAtOnce();
}

void TransitionLayer::removeAtOnce() {
    sendHideEvent();
    removeFromParent();
}

void TransitionLayer::finishRemoval() {
    if (const auto listener = std::exchange(removeListener_, nullptr)) {
        listener();
    }
    removeFromParent();
}

void TransitionLayer::showPopWait() {
    if (auto* host = sceneAs<WaitHost>()) {
        host->showPopWait();
    }
}

void TransitionLayer::dismissPopWait() {
    if (auto* host = sceneAs<WaitHost>()) {
        host->dismissPopWait();
    }
}

void TransitionLayer::updateLanguage() {
    applyLanguage(*this);
}

void TransitionLayer::scaleTransitionIn(Node* node, double seconds, bool noAnimation) {
    if (!mayStartTransition(node)) {
        return;
    }
    if (noAnimation) {
        runOpening(*node, act::delay(0));
        return;
    }
    node->stopAllActions();
    node->setScale(0.6F);
    node->setOpacity(0);
    runOpening(*node, act::sequence({act::spawn({act::scaleTo(seconds, 1.1F), act::fadeIn(seconds)}),
                                     act::scaleTo(0.1, 1), act::delay(settleSeconds)}));
}

void TransitionLayer::scaleShakeTransitionIn(Node* node) {
    if (!mayStartTransition(node)) {
        return;
    }
    node->stopAllActions();
    node->setScale(0.8F);
    node->setOpacity(0);
    runOpening(*node, act::sequence({act::spawn({act::scaleTo(0.1, 1), act::fadeIn(0.2)}), act::delay(settleSeconds)}));
}

void TransitionLayer::noActionTransitionIn(Node* node, bool skipBegin) {
    if (!mayStartTransition(node)) {
        return;
    }
    node->stopAllActions();
    runOpening(*node, act::delay(skipBegin ? 0 : settleSeconds), !skipBegin);
}

void TransitionLayer::moveTransitionIn(Node* node, double seconds) {
    if (!mayStartTransition(node)) {
        return;
    }
    node->stopAllActions();
    const auto home = node->position();
    node->setPositionX(node->width());
    runOpening(*node, act::sequence({act::moveTo(seconds, home), act::delay(settleSeconds)}));
}

void TransitionLayer::scaleTransitionOut(Node* node) {
    if (!mayStartTransition(node)) {
        return;
    }
    node->stopAllActions();
    onTransitionOutBegin();
    onTransitionOutFinish();
}

void TransitionLayer::scaleTransitionOutAction(Node* node) {
    if (!mayStartTransition(node)) {
        return;
    }
    node->setScale(1);
    runClosing(*node, act::sequence({act::scaleTo(0.1, 0.2F), act::hide(), act::delay(0.2)}));
}

void TransitionLayer::moveTransitionOut(Node* node) {
    if (!mayStartTransition(node)) {
        return;
    }
    runClosing(*node, act::sequence({act::moveTo(slideOutSeconds, {node->width(), node->position().y}), act::hide()}));
}

bool TransitionLayer::mayStartTransition(const Node* node) const {
    if (!node || inTransition_) {
        log::debug("{}: no transition, since {}", path(), node ? "another runs" : "there is no node");
        return false;
    }
    return true;
}

void TransitionLayer::runOpening(Node& node, Action animation, bool callBegin) {
    // An opening asked for before a closing's first step has taken its place.
    dropClosingShield();
    closingByInput_ = false;
    inTransition_ = true;
    const auto begin = [this, callBegin] {
        if (callBegin) {
            onTransitionInBegin();
        }
    };
    // The flag goes first, so that the hook may close the layer and an exception in it cannot lock the layer open.
    const auto finish = [this] {
        inTransition_ = false;
        onTransitionInFinish();
    };
    node.runAction(act::sequence({act::call(begin), std::move(animation), act::call(finish)}));
}

void TransitionLayer::runClosing(Node& node, Action animation) {
    // While it closes, what it shows no longer stands for itself: a press that lands on it, or where it has already
    // slid or shrunk away from, reaches neither its controls nor what lies beneath.
    dropClosingShield();
    closingByInput_ = stage().input().handlingInput();
    closingShield_ = addChild(create<Node>(), std::numeric_limits<int>::max());
    closingShield_->setName("closing_shield");
    closingShield_->setTouchListener({.barrier = true});
    const auto begin = [this] {
        inTransition_ = true;
        onTransitionOutBegin();
    };
    const auto finish = [this] {
        // A layer that stays after it has closed, as a page that only hides, takes presses again.
        dropClosingShield();
        onTransitionOutFinish();
        inTransition_ = false;
    };
    node.stopAllActions();
    node.runAction(act::sequence({act::call(begin), std::move(animation), act::call(finish)}));
}

void TransitionLayer::dropClosingShield() {
    if (auto* shield = closingShield_.get()) {
        shield->removeFromParent();
    }
}

void TransitionLayer::registerEventListenr() {
    levelListener_ = events().listen(EVENT_LISTENER, [this](const LevelNotice& notice) { onEvent(notice); });
}

void TransitionLayer::sendShowEvent() {
    events().dispatch(EVENT_LISTENER, LevelNotice{true, typeid(*this), level_});
}

void TransitionLayer::sendHideEvent() {
    events().dispatch(EVENT_LISTENER, LevelNotice{false, typeid(*this), level_});
}

void TransitionLayer::onEvent(const LevelNotice& notice) {
    if (notice.senderClass == typeid(*this) || notice.senderLevel != level_ + 1) {
        return;
    }
    if (notice.isShowing) {
        onOtherShowEvent();
        onOtherShowEventFinish();
    } else {
        onOtherHideEvent();
        onOtherHideEventFinish();
    }
}

void TransitionLayer::doHttpRequest(std::string url, std::string method, std::string param) {
    doHttpRequest(std::move(url), std::move(method), std::move(param),
                  std::bind_front(&TransitionLayer::onHttpRequestFinish, this));
}

void TransitionLayer::doHttpRequest(std::string url, std::string method, std::string param,
                                    HttpRequest::Handler handler) {
    HttpUtils::getInstance()
        .newRequest(std::move(method), std::move(url), std::move(param))
        ->bind(*this)
        .subscribe(std::move(handler));
}

} // namespace zandrel
