#include "ui/UIPageViewIndicator.h"

namespace zandrel {

void UIPageViewIndicator::refreshIndicator(std::size_t count) {
    while (dots_.size() < count) {
        dots_.push_back(add<Sprite>(normalFile_));
    }
    while (dots_.size() > count) {
        dots_.front()->removeFromParent();
        dots_.erase(dots_.begin());
    }
    rearrange();
}

void UIPageViewIndicator::indicate(std::size_t page) {
    if (page > dots_.size()) {
        return;
    }
    for (std::size_t each = 1; auto* dot : dots_) {
        dot->setPicture(each++ == page ? selectFile_ : normalFile_);
    }
}

void UIPageViewIndicator::rearrange() {
    constexpr float gap = 10;
    if (dots_.empty()) {
        return;
    }
    const Size first = dots_.front()->size();
    const float pitch = first.width + gap;
    float x = -pitch * static_cast<float>(dots_.size() - 1) / 2;
    for (auto* dot : dots_) {
        dot->setPosition(x, first.height / 2);
        x += pitch;
    }
}

} // namespace zandrel
