#pragma once

#include "protocol/ProfileRecords.h"

#include <functional>
#include <vector>

namespace zandrel {

class DropItem;
class ListView;
class Node;

/// The profile's list of money movements. The server sends them all; the panel filters and pages them.
class TurnoverPanel {
public:
    /// `reqRefreshInfo` asks the server for the movements, each time a type is chosen.
    TurnoverPanel(Node& panel, std::function<void()> reqRefreshInfo);
    TurnoverPanel(const TurnoverPanel&) = delete;
    TurnoverPanel& operator=(const TurnoverPanel&) = delete;

    /// Shows the panel with every type chosen.
    void open();
    void setRecords(std::vector<tagTrunoverNew> records);

private:
    void chooseType(int row);
    void turnTo(std::int64_t page);
    void onRefreshInfo();
    void tableCellAtIndex(const tagTrunoverNew& record);

    Node& panel_;
    std::function<void()> reqRefreshInfo_;
    ListView* list_;
    DropItem* types_ = nullptr;
    std::vector<tagTrunoverNew> records_;
    std::int32_t typeId_;
    std::int64_t curPage_ = 1; ///< From 1.
    std::int64_t totalPageNum_ = 0;
};

} // namespace zandrel
