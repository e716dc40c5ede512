#pragma once

#include <cstdint>

namespace zandrel {

/// Page sizes of the first referral screen's lists, which grow with a display wider than 16:9.
struct AgentPageSizes {
    int rewards = 0;
    int referrals = 0;
};
AgentPageSizes agentPageSizes(float extraWidth);

/// The pager of one list: pages count from 1, and the server's reply sets the count and the buttons.
class AgentPager {
public:
    explicit AgentPager(int pageSize) : pageSize_(pageSize) {}

    /// After a reply. `lastByRows`: the list is the referrals', whose last page is known by its rows.
    void onReply(std::uint32_t total, std::uint32_t rows, bool lastByRows);
    /// False, and nothing changes, where the page cannot move.
    bool previous();
    bool next();

    [[nodiscard]] int page() const { return page_; }
    [[nodiscard]] int pageCount() const { return pageCount_; }
    [[nodiscard]] int pageSize() const { return pageSize_; }
    [[nodiscard]] bool previousEnabled() const { return previousEnabled_; }
    [[nodiscard]] bool nextEnabled() const { return nextEnabled_; }

private:
    int pageSize_;
    int page_ = 1;
    int pageCount_ = 1;
    bool previousEnabled_ = false;
    bool nextEnabled_ = false;
};

} // namespace zandrel
