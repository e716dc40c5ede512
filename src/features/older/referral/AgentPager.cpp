/*
 * Works out page sizes and keeps the page, page count and button states of a list. previous and
 * next move the page, and onReply sets the count and buttons from the server's answer.
 */
#include "features/older/referral/AgentPager.h"

#include <cmath>

namespace zandrel {

AgentPageSizes agentPageSizes(float extraWidth) {
    constexpr float baseHeight = 1000;
    constexpr float rowHeight = 80;
    // Without extra width 1000 / 80 rounds down to 12, which gives 11 rewards and 10 referrals.
    const int rewards = static_cast<int>(std::floor((baseHeight + std::max(extraWidth, 0.0F)) / rowHeight)) - 1;
    return {rewards, rewards - 1};
}

void AgentPager::onReply(std::uint32_t total, std::uint32_t rows, bool lastByRows) {
    // 25 entries in pages of 10 make 3 pages; pageSize_ must not be 0.
    pageCount_ = static_cast<int>(total / static_cast<std::uint32_t>(pageSize_)) + 1;
    if (pageCount_ > page_) {
        nextEnabled_ = true;
    }
    if (lastByRows ? rows < static_cast<std::uint32_t>(pageSize_) : total < static_cast<std::uint32_t>(pageSize_)) {
        nextEnabled_ = false;
    }
    if (page_ > 1) {
        previousEnabled_ = true;
    }
}

bool AgentPager::previous() {
    if (page_ < 2) {
        return false;
    }
    --page_;
    if (page_ == 1) {
        nextEnabled_ = true;
        previousEnabled_ = false;
    }
    return true;
}

bool AgentPager::next() {
    if (page_ > pageCount_) {
        return false;
    }
    ++page_;
    if (page_ >= pageCount_) {
        nextEnabled_ = false;
        previousEnabled_ = true;
    }
    return true;
}

} // namespace zandrel
