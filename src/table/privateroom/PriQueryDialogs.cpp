/*
 * Builds a query dialog that passes the player's choice to the given callback, offers a cancel
 * unless only a confirmation is wanted, and has touches outside it switched off.
 */
#include "table/privateroom/PriQueryDialogs.h"

#include "ui/QueryDialog.h"

namespace zandrel {

std::shared_ptr<Node> PriQueryDialogs::makeQuery(const std::string& text, bool confirmOnly,
                                                 std::function<void(bool confirmed)> answer) {
    auto dialog = create<QueryDialog>(text, std::move(answer), 50.0F,
                                      confirmOnly ? QueryDialog::QUERY_SURE : QueryDialog::QUERY_SURE_CANCEL);
    dialog->setCanTouchOutside(false);
    return dialog;
}

} // namespace zandrel
