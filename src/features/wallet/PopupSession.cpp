/*
 * Shuts a pop-up's session down early and turns the outcome of a profile request into a toast.
 */
#include "features/wallet/PopupSession.h"

#include "foundation/Language.h"
#include "presentation/Toast.h"

namespace zandrel {

void closePopupSession(Session& session) {
    if (session.onConnectionIsActive()) {
        session.onCloseSocket();
    }
    session.onClean();
    session.unsubscribe();
}

void toastProfileReport(const ProfileOutcome& outcome) {
    // A `SessionClosed` outcome shows nothing; a failure gets a fixed text, the rest their own.
    if (std::holds_alternative<SessionFailed>(outcome)) {
        showToast(tr("network_error5"), 1);
    } else if (!std::holds_alternative<SessionClosed>(outcome)) {
        showToast(ExternalFun::getGameLanguage(std::string(textOf(outcome))), 2);
    }
}

} // namespace zandrel
