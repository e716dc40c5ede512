#pragma once

#include "engine/scene/Node.h"
#include "net/HttpReply.h"

#include <optional>

namespace zandrel {

/// The base of pop-ups and full screens: transitions with hooks, levels, web requests that end with the layer, and
/// relabelling. Its hooks do nothing; PopupLayer fills them in the way that most pop-ups want.
///
/// Pop-ups are siblings, so they learn of each other by notices: one that has registered hears when a pop-up of
/// another class opens or closes exactly one level above it.
class TransitionLayer : public Node {
public:
    static constexpr int LOWEST_LEVEL = 1;
    static constexpr int SECOND_LEVEL = 2;
    static constexpr int THIRD_LEVEL = 3;
    static constexpr int FOURTH_LEVEL = 4;

    /// `scene` is the scene's view that shows the layer; it may be null.
    explicit TransitionLayer(Node* scene = nullptr, int level = SECOND_LEVEL);

    [[nodiscard]] int getLevel() const { return level_; }
    void setLevel(int level = LOWEST_LEVEL) { level_ = level; }

    /// The callback runs when the layer has finished closing.
    void setRemoveListener(std::function<void()> callback) { removeListener_ = std::move(callback); }
    /// What the back key and a switch of screens do: by default the hide notice and removal at once.
    virtual void animationRemove();
    /// True when the layer has dealt with the back key itself.
    virtual bool onKeyBack() { return false; }
    virtual void onRefreshInfo() {}
    /// For a screen that shows this layer as one of its pages: what the layer's own closing would do first, such as
    /// ending its sessions, as the screen closes.
    void hostClosing() { onTransitionOutBegin(); }

    /// These reach the scene if it is a WaitHost.
    void showPopWait();
    void dismissPopWait();

    /// Shows the texts and the "txt_language" pictures below the layer in the current language.
    void updateLanguage();

protected:
    static constexpr double defaultOpenSeconds = 0.15;

    /// The default of `animationRemove`, for a layer whose own override animates and that must not here.
    void removeAtOnce();

    /// The scene's view as `T`, usually an interface that it implements; null if it is none or has gone.
    template <typename T = Node>
    [[nodiscard]] T* sceneAs() const {
        return dynamic_cast<T*>(scene_.get());
    }

    // Each transition animates `node`, as a rule the panel. It is refused while another runs, and its first hook is
    // called on the next frame. None removes the layer.
    void scaleTransitionIn(Node* node, double seconds = defaultOpenSeconds, bool noAnimation = false);
    void scaleShakeTransitionIn(Node* node);
    void noActionTransitionIn(Node* node, bool skipBegin = true);
    /// From the right.
    void moveTransitionIn(Node* node, double seconds = defaultOpenSeconds);
    /// No animation: both hooks are called before it returns.
    void scaleTransitionOut(Node* node);
    void scaleTransitionOutAction(Node* node);
    void moveTransitionOut(Node* node);
    [[nodiscard]] bool isInTransition() const { return inTransition_; }

    virtual void onTransitionInBegin() {}
    virtual void onTransitionInFinish() {}
    virtual void onTransitionOutBegin() {}
    virtual void onTransitionOutFinish() {}
    /// The usual end of onTransitionOutFinish: the remove listener, then removal.
    void finishRemoval();

    void registerEventListenr();
    void unregisterEventListener() { levelListener_.cancel(); }
    void sendShowEvent();
    void sendHideEvent();
    virtual void onOtherShowEvent() {}
    virtual void onOtherShowEventFinish() {}
    virtual void onOtherHideEvent() {}
    virtual void onOtherHideEventFinish() {}

    /// `param` is the query of a GET or the body of a POST. No answer arrives once the layer has left the scene.
    void doHttpRequest(std::string url, std::string method, std::string param);
    /// The same with a handler of its own in place of onHttpRequestFinish.
    void doHttpRequest(std::string url, std::string method, std::string param, HttpReplyHandler handler);
    virtual void onHttpRequestFinish(RequestState /*state*/, const Json& /*data*/, const std::string& /*message*/) {}

private:
    struct LevelNotice;
    /// Each layer that opens or closes tells the others of its level.
    static constexpr EventKey<LevelNotice> EVENT_LISTENER{"__transition_event_listener__"};

    void onEvent(const LevelNotice& notice);
    [[nodiscard]] bool mayStartTransition(const Node* node) const;
    void runOpening(Node& node, Action animation, bool callBegin = true);
    void runClosing(Node& node, Action animation);
    void dropClosingShield();

    Weak<Node> scene_;
    /// Keeps presses from the layer and from what lies beneath while it closes.
    Weak<Node> closingShield_;
    int level_;
    /// Whether the closing that runs was asked for by a press or a key.
    bool closingByInput_ = false;
    bool inTransition_ = false;
    std::function<void()> removeListener_;
    Subscription levelListener_;
};

} // namespace zandrel
