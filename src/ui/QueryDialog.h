#pragma once

#include "ui/TransitionLayer.h"

namespace zandrel {

/// A question or a notice that is answered once. The message may be a text key.
///
///     add<QueryDialog>("network_error2", [this](bool ok) { ... })->setCanTouchOutside(false);
class QueryDialog : public TransitionLayer {
public:
    enum Mode { QUERY_SURE = 1, QUERY_SURE_CANCEL };
    /// True for the confirm button. It is not called when the dialog is dismissed or removed in any other way.
    using Callback = std::function<void(bool confirmed)>;

    explicit QueryDialog(std::string message, Callback callback = {}, float textSize = 50,
                         Mode mode = QUERY_SURE_CANCEL);

    /// Whether a touch beside the panel answers false, as it does at first.
    QueryDialog& setCanTouchOutside(bool canTouchOutside);
    /// Closes without an answer.
    void dismiss();

protected:
    void ctor() override;
    [[nodiscard]] virtual std::string_view layoutName() const { return "gameCsb/CommonDialog.csb"; }
    [[nodiscard]] Node& panel() const { return *panel_; }

private:
    void confirm() { answer(true); }
    void cancel() { answer(false); }
    void touchOutside();
    void answer(bool confirmed);

    std::string message_;
    Callback callback_;
    float textSize_;
    Mode mode_;
    bool canTouchOutside_ = true;
    bool dismissed_ = false;
    Node* panel_ = nullptr;
};

} // namespace zandrel
