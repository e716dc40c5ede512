#pragma once

#include "ui/QueryDialog.h"

namespace zandrel {

/// Tells the player that a link could not be opened, shows it, and copies it on request, so that it can be opened by
/// hand.
class LinkDialog : public QueryDialog {
public:
    /// `copy` puts the link on the clipboard, and answers whether it could.
    LinkDialog(std::string link, std::function<bool(const std::string&)> copy);

private:
    void ctor() override;
    [[nodiscard]] std::string_view layoutName() const override { return "gameCsb/LinkDialog.csb"; }

    std::string link_;
};

} // namespace zandrel
