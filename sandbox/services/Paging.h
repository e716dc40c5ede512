#pragma once

#include "protocol/CommonRecords.h"
#include "protocol/RecordJson.h"

namespace zandrel::sandbox {

/// The reply that holds the page which `request` asks for out of `all`.
template <typename Reply, typename Row>
Reply pageOf(const std::vector<Row>& all, const CMD_GP_PageRequest& request) {
    Reply reply;
    const std::size_t first = std::size_t{std::max(request.dwCurPage, 1U) - 1} * request.cbPageCapacity;
    for (std::size_t i = first; i < all.size() && i < first + request.cbPageCapacity; ++i) {
        reply.turnover.push_back(all[i]);
    }
    reply.dwTotalNum = static_cast<std::uint32_t>(all.size());
    reply.nResultNum = static_cast<std::uint32_t>(reply.turnover.size());
    return reply;
}

/// The records of a saved list, which is kept oldest first.
template <WireRecord Row>
std::vector<Row> newestFirst(const Json& saved) {
    auto rows = recordFromJson<std::vector<Row>>(saved);
    std::ranges::reverse(rows);
    return rows;
}

} // namespace zandrel::sandbox
