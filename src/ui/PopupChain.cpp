#include "ui/PopupChain.h"

#include "account/GlobalUserItem.h"

namespace zandrel {

void continueChainAfter(yl::POP_LAYER popup) {
    if (const auto step = user().tLoginPopDialogCallback.extract(popup); step && step.mapped()) {
        step.mapped()();
    }
}

} // namespace zandrel
