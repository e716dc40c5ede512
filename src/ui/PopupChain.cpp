/*
 * Takes the stored step out of the shared map before running it, so that it runs at most once and
 * may itself store a new step for the same pop-up.
 */
#include "ui/PopupChain.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/PopupIds.h"

namespace zandrel {

void continueChainAfter(yl::POP_LAYER popup) {
    if (const auto step = processState().tLoginPopDialogCallback.extract(popup); step && step.mapped()) {
        step.mapped()();
    }
}

} // namespace zandrel
