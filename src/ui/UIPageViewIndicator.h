#pragma once

#include "engine/scene/Sprite.h"

namespace zandrel {

/// One dot for each page of a page view, in a row that stands centred on the node's origin.
class UIPageViewIndicator : public Node {
public:
    explicit UIPageViewIndicator(std::string normalFile = "public/page_dot.png",
                                 std::string selectFile = "public/page_dot_on.png")
        : normalFile_(std::move(normalFile)), selectFile_(std::move(selectFile)) {}

    void refreshIndicator(std::size_t count);
    /// Pages count from 1; 0 marks none, and a page that has no dot changes nothing.
    void indicate(std::size_t page);

private:
    void rearrange();

    std::string normalFile_;
    std::string selectFile_;
    std::vector<Sprite*> dots_;
};

} // namespace zandrel
