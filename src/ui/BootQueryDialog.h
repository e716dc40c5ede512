#pragma once

#include "ui/DialogMotion.h"
#include "ui/QueryDialog.h"

namespace zandrel {

/// The confirm dialog of the start-up, which needs only the base resources.
class BootQueryDialog final : public QueryDialog {
public:
    explicit BootQueryDialog(std::string message, Callback callback = {}, float textSize = 40,
                             Mode mode = QUERY_SURE_CANCEL)
        : QueryDialog(std::move(message), std::move(callback), textSize, mode) {}

private:
    void ctor() override {
        QueryDialog::ctor();
        growFromSpeck(panel(), 0.1);
    }
    [[nodiscard]] std::string_view layoutName() const override { return "BaseDialog.csb"; }
};

} // namespace zandrel
