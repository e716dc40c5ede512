#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

class Button;
class DropItem;
class ListView;
class Widget;

/// Rows count from 1, as they are tracked.
struct DropData {
    static constexpr int dimRow = 2;

    std::vector<std::string> radios; ///< The options; each may be a text key.
    int index = 1;
    std::vector<int> colorIndex{}; ///< `dimRow` dims the option at that place.
    std::function<void(int row)> callback{};
    /// After a tap on the head, with the selector; after a tap on a row, with null.
    std::function<void(DropItem*)> clickback{};
    int zorder = 1;
    std::optional<float> width{};
    std::string title{}; ///< A caption on the left. Read only at creation, as is `initX`.
    float initX = 0;
    bool line = false;
};

/// A drop-down selector, 84 high and anchored at its bottom left corner. Its list opens below it, over what is drawn
/// before it.
class DropItem : public Node {
public:
    explicit DropItem(DropData data) : data_(std::move(data)) {}

    /// Data without options changes nothing.
    void reSetData(DropData data);
    /// Closes the list. No row, or one that is not there, means the chosen one.
    void setSelectIndex(std::optional<int> row = {}, bool suppressCallback = false);
    [[nodiscard]] int getSelectIndex() const { return data_.index; }
    void hideList() { showList(false); }
    /// Enabling reports the chosen row.
    void setEnabled(bool enabled);

private:
    void ctor() override;
    void addRow(int row);
    void showList(bool show);
    void toggleList();
    void choose(int row);

    DropData data_;
    Widget* root_ = nullptr;
    Button* head_ = nullptr;
    ListView* list_ = nullptr;
};

} // namespace zandrel
