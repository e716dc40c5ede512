/*
 * Asks for the milestones and claims their prizes with the current credentials, then adds a
 * granted prize to the player's balance before reporting it.
 */
#include "account/TargetShareFrame.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "protocol/CMD_LogonServer.h"

namespace zandrel {

void TargetShareFrame::onGetShareInfo() {
    ask(SUB_GP_SHARE_INFO, currentCredentials());
}

void TargetShareFrame::onGetPackage(std::uint32_t packID) {
    const auto [id, pass] = currentCredentials();
    ask(SUB_GP_GET_PACKAGE, CMD_GP_GetSharePackage{id, pass, packID});
}

bool TargetShareFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    if (main != MDM_GP_USER_SERVICE) {
        return false;
    }
    switch (sub) {
    case SUB_GP_SHARE_INFO_RESULT: return deliver<ShareInfo>(body);
    case SUB_GP_GET_SHARE_PACKAGE_RESULT: return onPackageResult(read_netdata<CMD_GP_GetSharePackageResult>(body));
    default: return false;
    }
}

bool TargetShareFrame::onPackageResult(const CMD_GP_GetSharePackageResult& result) {
    if (!result.bSuccessed) {
        // A refusal ends here as a toast, and false leaves the packet as not handled.
        toastServerText(result.szDescribeString);
        return false;
    }
    if (hasCallback()) {
        const AccountInfo& account = loginState().tabAccountInfo;
        // The reply holds only the prize, so the new totals are worked out from the account: 100
        // with 20 bound and a prize of 10 become 110 with 30 bound. Without a callback neither the
        // balance nor a report follows.
        user().setUserScore(account.lUserScore + result.lScore, account.lUserBoundScore + result.lScore);
        report(SharePackage{result.lScore});
    }
    return true;
}

} // namespace zandrel
