#pragma once

#include "protocol/ProfileRecords.h"

#include <functional>

namespace zandrel {

class ListView;
class Node;
class Widget;

/// The bubbles of the chat with customer service, and the prompt for a category that ends them.
class ChatList {
public:
    /// `panel` holds the list and the rows' templates. `onCategory` hears the choice, a `ModifyFrame::ChatType`.
    ChatList(Node& panel, std::function<void(int category)> onCategory);

    /// Replaces all rows.
    void show(const std::vector<tagShortMessage>& newestFirst);

private:
    Widget& addRow(std::string_view model);
    Widget& addMessage(bool fromPlayer, std::string text);
    void addPrompt();
    void choose(Node& prompt, int category);

    Node& panel_;
    ListView& list_;
    std::function<void(int)> onCategory_;
};

} // namespace zandrel
