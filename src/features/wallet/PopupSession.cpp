#include "features/wallet/PopupSession.h"

#include "account/ModifyFrame.h"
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

void toastProfileReport(const SessionReport& report) {
    // A server's result code may equal any of the session's own.
    const bool fromServer = report.find<OperateOutcome>() != nullptr;
    if (!fromServer && report.code == SESSION_CB_FAILED) {
        showToast(tr("network_error5"), 1);
    } else if (fromServer || report.code != SESSION_CB_CLOSED) {
        showToast(ExternalFun::getGameLanguage(report.text), 2);
    }
}

} // namespace zandrel
