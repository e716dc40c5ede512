#pragma once

#include "ui/TransitionLayer.h"

#include <map>
#include <vector>

namespace zandrel {

class TableView;

/// One system notice, as the web API lists them.
struct SystemNotice {
    std::string PublisherTime; ///< Shown as it comes.
    std::string NoticeTitle;
    std::string MoblieContent;
};

/// The system notices of the login screen, one scrolling cell each with its date, title and text.
class NoticeLayer final : public TransitionLayer {
public:
    static constexpr int BTN_CLOSE = 101;
    static constexpr int TAG_MASK = 102;

    NoticeLayer(Node* scene, std::vector<SystemNotice> notices, int level = SECOND_LEVEL);

    /// The height that notice `index` takes in the list, the gap between cells included. Kept once worked out.
    float cellHeight(std::size_t index);

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onTransitionOutFinish() override { finishRemoval(); }
    void fillCell(Node& cell, std::size_t index);
    void close();

    std::vector<SystemNotice> notices_;
    std::map<std::size_t, float> heights_;
    Node* panel_ = nullptr;
    TableView* list_ = nullptr;
};

} // namespace zandrel
