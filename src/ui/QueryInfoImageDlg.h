#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

/// A title, a message and a logo over one button. The texts are shown as they are.
class QueryInfoImageDlg : public Node {
public:
    /// Called once: with true for the button and false for a touch beside the panel.
    using Callback = std::function<void(bool confirmed)>;

    QueryInfoImageDlg(std::string message, std::string title, Callback callback = {}, float textSize = 24,
                      std::string logo = {});

    QueryInfoImageDlg& setCanTouchOutside(bool canTouchOutside);
    /// Closes without an answer.
    void dismiss();

private:
    void ctor() override;
    void answer(bool confirmed);

    std::string message_;
    std::string title_;
    Callback callback_;
    float textSize_;
    std::string logo_;
    bool canTouchOutside_ = true;
    bool dismissed_ = false;
    Node* panel_ = nullptr;
};

} // namespace zandrel
