#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

class Label;
class ListView;

/// A message, shown as it is, that scrolls when it is long. Only its buttons answer it, and remove it at once.
class QueryInfoDialog : public Node {
public:
    enum Mode { QUERY_SURE = 1, QUERY_SURE_CANCEL };
    using Callback = std::function<void(bool confirmed)>;

    /// `textSize` is that of initMessageStyle's blocks; the message has the layout's.
    explicit QueryInfoDialog(std::string message, Callback callback = {}, Mode mode = QUERY_SURE_CANCEL,
                             float textSize = 36);

    /// Counts down from two minutes on the cancel button, unless another dialog is counting. Nothing happens at 0.
    void initTimer();
    /// Shows a player's question and the answer to it in place of the message. An empty one is left out.
    void initMessageStyle(const std::string& question, const std::string& reply);
    /// Closes without an answer.
    void dismiss();

private:
    void ctor() override;
    void onExit() override { stopTimer(); }
    void answer(bool confirmed);
    void addBlock(std::string_view model, const std::string& text);
    void tick();
    void stopTimer();

    std::string message_;
    Callback callback_;
    Mode mode_;
    float textSize_;
    int secondsLeft_ = 0;
    bool dismissed_ = false;
    ListView* list_ = nullptr;
    Label* time_ = nullptr;
};

} // namespace zandrel
