#pragma once

#include "engine/scene/Clip.h"
#include "ui/popups/Notice.h"

namespace zandrel {

/// Scrolls notices in turn through the strip that it is added to. The strip shows only in gold mode.
class NoticeMarquee final : public ClipNode {
public:
    explicit NoticeMarquee(Size stripSize) : stripSize_(stripSize) {}

    /// Replaces the list, and starts again at the place that it had reached.
    void setNotices(std::vector<Notice> notices);
    void addNotice(const Notice& notice);
    void removeNoticeById(std::optional<int> id);

    [[nodiscard]] bool isScrolling() const { return scrolling_; }

private:
    void ctor() override;
    void startPass();
    void finishPass();

    Size stripSize_;
    std::vector<Notice> notices_;
    std::size_t index_ = 0;
    bool scrolling_ = false;
};

} // namespace zandrel
