/*
 * Draws a picture fitted to the size of its node, and plays sequences of pictures on it. A change
 * of picture or slice goes through `refresh`, which renews the picture to draw and, until a size
 * is set from outside, resizes the node to match. The other setters record an option for `draw`
 * and mark the node dirty.
 */
#include "engine/scene/Sprite.h"

#include "engine/scene/Pictures.h"

namespace zandrel {
namespace {

PicturePtr withSlice(const Picture& picture, Insets slice) {
    // Works on a copy, as other holders of the same Picture must not see these borders.
    auto layers = picture.layers();
    for (auto& layer : layers) {
        if (auto* file = std::get_if<ImageFile>(&layer.content)) {
            file->slice = slice;
        }
    }
    return std::make_shared<Picture>(picture.size(), std::move(layers));
}

// A picture of 200 by 100 in a box of 100 by 100 has the ratios 0.5 and 1. Contain takes 0.5,
// giving 100 by 50 at (0, 25); Cover takes 1, giving 200 by 100 at (-50, 0). The check for an
// empty picture prevents a division by zero.
Rect fitted(Size picture, Size box, Fit fit) {
    if (fit == Fit::Stretch || picture.isEmpty()) {
        return {{}, box};
    }
    const float across = box.width / picture.width;
    const float up = box.height / picture.height;
    const Size size = picture * (fit == Fit::Contain ? std::min(across, up) : std::max(across, up));
    return {box.center() - size.center(), size};
}

} // namespace

Sprite::Sprite() {
    setAnchor(anchor::center);
}

Sprite::Sprite(std::string_view name) : Sprite() {
    setPicture(name);
}

Sprite::Sprite(std::string_view name, Size size) : Sprite() {
    setSize(size);
    setPicture(name);
}

Sprite::Sprite(PicturePtr picture) : Sprite() {
    setPicture(std::move(picture));
}

void Sprite::setPicture(std::string_view name) {
    setPicture(name.empty() ? nullptr : pictures().get(name), std::string(name));
}

void Sprite::setPicture(PicturePtr picture, std::string name) {
    pictureName_ = std::move(name);
    // Setting the same picture again changes only the name, so an animation can repeat a frame
    // without a refresh.
    if (picture != picture_) {
        picture_ = std::move(picture);
        refresh();
    }
}

void Sprite::useNaturalSize() {
    sized_ = false;
    refresh();
}

void Sprite::refresh() {
    sliced_ = picture_ && slice_ != Insets{} ? withSlice(*picture_, slice_) : picture_;
    if (picture_ && !sized_) {
        // Tells onSizeChanged that this size comes from the picture. Without the flag it would
        // count as set by the caller, and later pictures would no longer resize the sprite.
        followingPicture_ = true;
        setSize(picture_->size());
        followingPicture_ = false;
    }
    markDirty();
}

void Sprite::onSizeChanged() {
    sized_ = !followingPicture_;
}

void Sprite::setFit(Fit fit) {
    fit_ = fit;
    markDirty();
}

void Sprite::setSlice(Insets slice) {
    slice_ = slice;
    refresh();
}

void Sprite::setFlipX(bool flipped) {
    options_.flipX = flipped;
    markDirty();
}

void Sprite::setFlipY(bool flipped) {
    options_.flipY = flipped;
    markDirty();
}

void Sprite::setGrey(bool grey) {
    options_.grey = grey;
    markDirty();
}

void Sprite::setSweep(float sweep) {
    options_.sweep = sweep;
    markDirty();
}

void Sprite::draw(Canvas& canvas, const DrawState& state) {
    if (!sliced_) {
        return;
    }
    if (fit_ == Fit::Cover) {
        canvas.pushClip({{}, size()}, state.transform);
    }
    canvas.draw(*sliced_, fitted(sliced_->size(), size(), fit_), state, options_);
    if (fit_ == Fit::Cover) {
        canvas.popClip();
    }
}

Action act::animate(std::vector<PicturePtr> frames, double secondsPerFrame, bool restore) {
    // Must come before `frames` is moved into the function below.
    const double seconds = secondsPerFrame * static_cast<double>(frames.size());
    return tweenFrom(seconds, [frames = std::move(frames), restore](Node& node) {
        // Throws std::bad_cast when the node is not a Sprite.
        auto& sprite = dynamic_cast<Sprite&>(node);
        return [&sprite, frames, restore, before = sprite.picture(), name = sprite.pictureName()](float share) {
            if (frames.empty() || (restore && share >= 1)) {
                sprite.setPicture(before, name);
                return;
            }
            const auto count = static_cast<float>(frames.size());
            // With 4 frames, share 0.5 shows index 2. Share 1 would give 4 and is clamped to 3,
            // the last frame.
            sprite.setPicture(frames[static_cast<std::size_t>(std::clamp(share * count, 0.0F, count - 1))]);
        };
    });
}

} // namespace zandrel
