#include "engine/scene/Stage.h"

#include "engine/scene/Canvas.h"

#include <algorithm>

namespace zandrel {
namespace {

/// Paints nothing: a walk of the scene with it only finds where each node draws.
class Reach final : public Canvas {
public:
    void pushClip(const Rect& /*area*/, const Transform& /*transform*/) override {}
    void pushStencil(PicturePtr /*stencil*/, const Rect& /*area*/, const Transform& /*transform*/) override {}
    void popClip() override {}

private:
    void paint(const Rect& /*area*/, Color /*color*/, const DrawState& /*state*/) override {}
    void paint(const Picture& /*picture*/, const Rect& /*area*/, const DrawState& /*state*/,
               const DrawOptions& /*options*/) override {}
};

} // namespace

Scene::Scene() {
    setSize(stage().visibleSize());
}

Stage::Stage() {
    subscriptions_.push_back(runtime().onUpdate.connect([this](double dt) { advance(dt); }));
    subscriptions_.push_back(runtime().onFrameEnd.connect([this] { endFrame(); }));
    subscriptions_.push_back(runtime().onShutdown.connect([this] { shutDown(); }));
    subscriptions_.push_back(runtime().onBackground.connect([this](bool) { input_.touchCancelled(); }));
}

Stage::~Stage() {
    shutDown();
}

void Stage::shutDown() {
    endScene();
    replaceScene(nullptr);
}

void Stage::replaceScene(std::shared_ptr<Node> scene) {
    if (auto passedOver = std::exchange(nextScene_, std::move(scene)); passedOver && passedOver != nextScene_) {
        passedOver->cleanUp();
        runtime().releaseAtFrameEnd(std::move(passedOver));
    }
}

void Stage::endScene() {
    if (!scene_) {
        return;
    }
    input_.touchCancelled();
    input_.clearTextFocus();
    onSceneLeaving.emit();
    scene_->leave();
    scene_->cleanUp();
    runtime().releaseAtFrameEnd(std::exchange(scene_, nullptr));
}

void Stage::endFrame() {
    if (auto next = std::exchange(nextScene_, nullptr)) {
        endScene();
        inWalkOrder_ = false;
        scene_ = std::move(next);
        scene_->revive();
        scene_->setSize(visibleSize());
        scene_->enter(*this);
        scene_->finishEntering();
        invalidate();
        onSceneEntered.emit();
    }
    input_.dropHiddenFocus();
    onSettle.emit();
}

std::vector<std::size_t> Stage::placeInTree(const Node& node) {
    std::vector<std::size_t> place;
    for (const Node* at = &node; at->parent_; at = at->parent_) {
        const auto& siblings = at->parent_->children_;
        place.push_back(
            static_cast<std::size_t>(std::ranges::find(siblings, at, &std::shared_ptr<Node>::get) - siblings.begin()));
    }
    std::ranges::reverse(place);
    return place;
}

const std::vector<Weak<Node>>& Stage::takeAnimated() {
    if (inWalkOrder_ && orderedShape_ == Node::shapeChanges()) {
        // No node has entered or left the stage since the list was put in order, so each listed one is still on
        // the running scene if it is on the stage.
        std::erase_if(animated_, [&](const Weak<Node>& listed) {
            Node* node = listed.get();
            if (node && !node->animator_.isIdle() && node->stage_ == this) {
                return false;
            }
            if (node) {
                node->listedAnimated_ = false;
            }
            return true;
        });
        return animated_;
    }
    std::vector<std::pair<std::vector<std::size_t>, Weak<Node>>> busy;
    std::erase_if(animated_, [&](const Weak<Node>& listed) {
        Node* node = listed.get();
        if (!node) {
            return true;
        }
        Node* root = node;
        while (root->parent()) {
            root = root->parent();
        }
        if (node->animator_.isIdle() || node->stage_ != this || root != scene_.get()) {
            node->listedAnimated_ = false;
            return true;
        }
        busy.emplace_back(placeInTree(*node), listed);
        return false;
    });
    std::ranges::sort(busy, {}, &decltype(busy)::value_type::first);
    animated_.clear();
    for (auto& [place, node] : busy) {
        animated_.push_back(std::move(node));
    }
    inWalkOrder_ = true;
    orderedShape_ = Node::shapeChanges();
    return animated_;
}

std::optional<double> Stage::timeToNext() const {
    std::optional<double> next;
    for (const auto& listed : animated_) {
        if (const Node* node = listed.get(); node && node->stage_ == this) {
            // What does not show is due no sooner than it would be if it showed, so a node that could not be due
            // sooner than the soonest found even then need not walk up the tree to learn whether it shows.
            auto own = node->animator_.timeToNext(true);
            if (!own || (next && *own >= *next)) {
                continue;
            }
            if (!node->isShown()) {
                own = node->animator_.timeToNext(false);
            }
            if (own) {
                next = std::min(next.value_or(*own), *own);
            }
            if (next == 0.0) {
                break;
            }
        }
    }
    return next;
}

void Stage::advance(double dt) {
    input_.heardSince(std::nullopt);
    const auto step = [dt](const std::vector<Weak<Node>>& nodes) {
        for (const auto& node : nodes) {
            if (node && node->isRunning()) {
                node->animator_.advance(dt);
            }
        }
    };
    // The steps may list more nodes, so they walk a copy of the list, which a frame makes in the same memory as the
    // frame before; a step taken from within a step makes one of its own.
    if (!advancing_.empty()) {
        step(std::vector(takeAnimated()));
        return;
    }
    const auto& animated = takeAnimated();
    advancing_.assign(animated.begin(), animated.end());
    const struct Done {
        std::vector<Weak<Node>>& advancing;
        ~Done() { advancing.clear(); }
    } done{advancing_};
    step(advancing_);
}

void Stage::invalidate(Node& node) {
    if (whole_ || drawing_) {
        return;
    }
    auto watched = node.weak_from_this();
    if (watched.expired()) {
        invalidate();
        return;
    }
    node.damaged_ = true;
    if (!node.reach_.isEmpty()) {
        areas_.push_back(node.reach_);
    }
    changed_.push_back(std::move(watched));
}

void Stage::invalidate(const Rect& area) {
    if (!whole_ && !drawing_ && !area.isEmpty()) {
        areas_.push_back(area);
    }
}

void Stage::awaitShowing(Node& node) {
    if (std::ranges::none_of(unshown_, [&](const Weak<Node>& listed) { return listed.get() == &node; })) {
        unshown_.emplace_back(node);
    }
}

void Stage::catchUp() {
    if (unshown_.empty()) {
        return;
    }
    // Looked at in memory of its own, so that a node that catches up may ask again.
    catching_.swap(unshown_);
    for (const Weak<Node>& node : catching_) {
        if (!node || node->stage_ != this) {
            continue;
        }
        if (node->isShown()) {
            node->catchUp();
        } else {
            unshown_.push_back(node);
        }
    }
    catching_.clear();
}

Stage::Damage Stage::takeDamage(Canvas* walker) {
    // What catches up changes before the changes are taken.
    catchUp();
    // The lists of changes keep their memory from frame to frame; what is handed over is made once at its full size.
    Damage damage{.whole = whole_};
    damage.areas.reserve(areas_.size() + changed_.size());
    damage.areas.assign(areas_.begin(), areas_.end());
    areas_.clear();
    taking_.clear();
    taking_.swap(changed_);
    if (!damage.whole && !taking_.empty() && scene_) {
        Reach reach;
        Canvas& canvas = walker ? *walker : reach;
        damage.walked = whileDrawing([&] { scene_->drawTree(canvas, {}); });
    }
    for (const auto& watched : taking_) {
        if (const auto node = watched.lock()) {
            node->damaged_ = false;
            if (!damage.whole && !node->reach_.isEmpty()) {
                damage.areas.push_back(node->reach_);
            }
        }
    }
    taking_.clear();
    whole_ = false;
    return damage;
}

bool Stage::render(Canvas& canvas) {
    catchUp();
    return !scene_ || whileDrawing([&] { scene_->drawTree(canvas, {}); });
}

bool Stage::whileDrawing(const std::function<void()>& draw) {
    const bool outer = std::exchange(drawing_, true);
    const bool returned = guarded("drawing", draw);
    drawing_ = outer;
    return returned;
}

void Stage::setWindowSize(Size pixels) {
    if (!pixels.isEmpty() && std::exchange(windowSize_, pixels) != pixels) {
        resized();
    }
}

void Stage::setPortrait(bool portrait) {
    if (std::exchange(portrait_, portrait) != portrait) {
        resized();
    }
}

void Stage::resized() {
    if (scene_) {
        scene_->setSize(visibleSize());
    }
    invalidate();
    onResize.emit();
}

float Stage::pixelsPerUnit() const {
    const Size design = portrait_ ? Size{designSize.height, designSize.width} : designSize;
    return std::min(windowSize_.width / design.width, windowSize_.height / design.height);
}

Size Stage::visibleSize() const {
    return {std::round(windowSize_.width / pixelsPerUnit()), std::round(windowSize_.height / pixelsPerUnit())};
}

Vec2 Stage::windowToWorld(Vec2 pixel) const {
    return Vec2{pixel.x, windowSize_.height - pixel.y} / pixelsPerUnit();
}

} // namespace zandrel
