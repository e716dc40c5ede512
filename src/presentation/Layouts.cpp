/*
 * Loads layouts and keeps their texts and pictures in the current language. Each layout loader
 * goes through the one-argument loadCSB, which installs the translator before it loads, and they
 * differ in the parent and the size that the root gets. TimelineNode loads its layout and its
 * timeline from the same file and runs the timeline on the layout's root.
 */
#include "presentation/Layouts.h"

#include "engine/layout/Layout.h"
#include "engine/layout/Timeline.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Stage.h"
#include "engine/widgets/Texts.h"
#include "foundation/Language.h"
#include "foundation/Preferences.h"

namespace zandrel {
namespace {

struct EnglishPicture {
    std::string name;
};

void showPictureOfLanguage(Sprite& sprite) {
    // The first call keeps the name of the picture that the layout gave, because setPicture
    // replaces it and a return to English needs it again. A sprite without a Hindi picture goes on
    // showing what it has.
    if (!sprite.attachment<EnglishPicture>()) {
        sprite.attach(EnglishPicture{sprite.pictureName()});
    }
    const auto hindi = "hindi/" + sprite.name() + "_hi.png";
    if (preferences().bLanguageEn) {
        sprite.setPicture(sprite.attachment<EnglishPicture>()->name);
    } else if (pictures().find(hindi)) {
        sprite.setPicture(hindi);
    }
}

// Scales each axis on its own, so proportions may change: a node of 640 by 360 on a screen of 1280
// by 900 gets 2 and 2.5. An empty size is left alone, as it would mean a division by zero, and
// null is accepted because a layout need not have the child.
void coverScreen(Node* node) {
    if (node && !node->size().isEmpty()) {
        const auto screen = stage().visibleSize();
        node->setScale(screen.width / node->width(), screen.height / node->height());
    }
}

} // namespace

void installTranslator() {
    setTranslator(tr);
}

void applyLanguage(Node& root) {
    relabel(root);
    root.forEachNode([](Node& node) {
        auto* sprite = dynamic_cast<Sprite*>(&node);
        if (sprite && sprite->name().find("txt_language") != std::string::npos) {
            showPictureOfLanguage(*sprite);
        }
    });
}

void setMessage(Node& node, std::string message) {
    // The source keeps the message itself and not its translation, so each call looks it up
    // afresh.
    setTextSource(node, [message = std::move(message)] { return ExternalFun::getGameLanguage(message); });
}

// `ani_` is null until this has run, so the play and stop methods may be called only afterwards.
void TimelineNode::ctor() {
    auto* root = ExternalFun::loadCSB(file_, *this);
    setSize(root->size());
    ani_ = loadTimeline(file_);
    ani_->runOn(*root);
}

TimelineNode& TimelineNode::playAnimation(std::string_view name, bool isLoop, std::function<void()> callback) {
    ani_->play(name, isLoop, removalThen(std::move(callback)));
    return *this;
}

TimelineNode& TimelineNode::playAnimationByIndex(int startIndex, int endIndex, bool isLoop,
                                                 std::function<void()> callback) {
    ani_->playFrames(startIndex, endIndex, isLoop, removalThen(std::move(callback)));
    return *this;
}

// Does not itself call the callback that was given to the play method. A node whose timeline is
// not playing stays where it is.
TimelineNode& TimelineNode::stopAnimation() {
    if (ani_->isPlaying()) {
        removeFromParent();
    }
    return *this;
}

// The node leaves its parent first, so the callback runs with it already out of the tree. An empty
// callback is allowed.
std::function<void()> TimelineNode::removalThen(std::function<void()> callback) {
    return [this, callback = std::move(callback)] {
        removeFromParent();
        if (callback) {
            callback();
        }
    };
}

namespace ExternalFun {

std::shared_ptr<Widget> loadCSB(std::string_view csbFile) {
    installTranslator();
    return loadLayout(csbFile);
}

Widget* loadCSB(std::string_view csbFile, Node& parent) {
    return parent.addChild(loadCSB(csbFile));
}

Widget* loadRootCSBNew(std::string_view csbFile, Node& parent) {
    auto* root = loadCSB(csbFile, parent);
    root->fillScreen();
    root->layoutNow();
    return root;
}

Widget* loadRootCSBNew_portrait(std::string_view csbFile, Node& parent) {
    auto* root = loadRootCSBNew(csbFile, parent);
    // While the display is still in landscape, the sides are swapped: a root of 1280 by 720
    // becomes 720 by 1280. The children were laid out for the old size, hence the second
    // layoutNow.
    if (!stage().isPortrait()) {
        root->setSize({root->height(), root->width()});
        root->layoutNow();
    }
    return root;
}

Widget* loadCSBNew(std::string_view csbFile, Node& parent) {
    auto* root = loadCSB(csbFile, parent);
    coverScreen(root->childByName("root"));
    coverScreen(root->childByName("bg"));
    return root;
}

Widget* loadRootCSB(std::string_view csbFile, Node& parent) {
    auto* container = parent.add<Node>();
    container->setSize(Stage::designSize);
    return loadCSB(csbFile, *container);
}

std::shared_ptr<Timeline> loadTimeLine(std::string_view csbFile) {
    return loadTimeline(csbFile);
}

std::shared_ptr<TimelineNode> newTimelineToNode(std::string file) {
    return create<TimelineNode>(std::move(file));
}

void registerTouchEvent(Node& node, TouchListener listener) {
    if (listener.began) {
        // The closure has its own copy of the listener, so the caller's need not outlive this
        // call.
        node.on(NodeEvent::EnterTransitionFinish, [&node, listener] { node.setTouchListener(listener); });
        node.on(NodeEvent::Exit, [&node] { node.removeTouchListener(); });
    }
}

} // namespace ExternalFun

// Direct children come before deeper ones at each level of the search: if the first child holds an
// "x" and the second child is named "x", the second child is found. The start node itself is not
// compared.
Node* appdf::getNodeByName(const Node& node, std::string_view name) {
    if (auto* child = node.childByName(name)) {
        return child;
    }
    for (const auto* child : node.children()) {
        if (auto* found = getNodeByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace zandrel
