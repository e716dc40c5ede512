/*
 * Puts the amount into a translated prompt and shows it in a dialog that runs the given function
 * on a yes.
 */
#include "ui/PayTip.h"

#include "foundation/Language.h"
#include "ui/QueryDialog.h"

namespace zandrel {
namespace {

constexpr std::string_view amountMark = "%d";
constexpr float textSize = 40;

} // namespace

void ExternalFun::showPayTip(Node& parent, std::function<void()> func, Money money, std::string_view tipFmt) {
    std::string text = getGameLanguage(tipFmt);
    // Only the first mark is replaced, and a text without one is shown unchanged. The default of
    // 100 * hundredthsPerRupee divides back to "100".
    if (const auto mark = text.find(amountMark); mark != std::string::npos) {
        text.replace(mark, amountMark.size(), std::to_string(money / hundredthsPerRupee));
    }
    const QueryDialog::Callback onAnswer = [func = std::move(func)](bool confirmed) {
        if (confirmed && func) {
            func();
        }
    };
    auto* dialog = parent.add<QueryDialog>(text, onAnswer, textSize);
    dialog->setName("Prompt");
    dialog->setCanTouchOutside(false);
}

} // namespace zandrel
