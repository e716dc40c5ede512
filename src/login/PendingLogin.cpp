/*
 * Stores a login once it has been accepted, and reports it to the measurement services. The mode
 * decides the path: a Facebook identity goes into the user record, a phone or guest login into the
 * saved account.
 */
#include "login/PendingLogin.h"

#include "account/GlobalUserItem.h"
#include "account/SavedLogin.h"
#include "account/UserParts.h"
#include "foundation/Settings.h"
#include "platform/AdjustCenter.h"
#include "platform/MultiPlatform.h"

namespace zandrel {
namespace {

// The record is filled in completely before onSaveThirdPartyConfig is called on it. The saved
// account and password are not touched on this path.
void saveIdentity(const ThirdPartyData& identity) {
    auto& record = user();
    record.tabAccountInfo.szThirdPartyUrl = identity.szHeadUrl;
    record.tabAccountInfo.bThirdPartyLogin = true;
    record.md5Passwd = settings().md5Passwd;
    record.thirdPartyData = identity;
    record.onSaveThirdPartyConfig();

    SavedLogin::setLoginType(yl::enLogonMode_facebook);
    MultiPlatform::getInstance().sendAFEvent("LOGIN_FACEBOOK_SUCCESS");
}

// Serves phone and guest alike. A guest's account is empty, so it replaces a phone number saved
// earlier.
void saveAccount(const PendingLogin& login) {
    savedLogin().szSaveAccount = login.account;
    savedLogin().szSavePassword = login.password;
    savedLogin().onSaveAccountConfig();

    const bool byPhone = login.mode == PendingLogin::Mode::Phone;
    const auto& platform = MultiPlatform::getInstance();
    SavedLogin::setLoginType(byPhone ? yl::enLogonMode_phone : yl::enLogonMode_visitor);
    platform.sendAFEvent(byPhone ? "LOGIN_PHONE_SUCCESS" : "LOGIN_GUEST_SUCCESS");
    platform.uploadEvent(static_cast<int>(byPhone ? AdjustCenter::Type::REGISTER_TYPE : AdjustCenter::Type::REAL_TYPE));
}

} // namespace

void PendingLogin::save() const {
    if (mode == Mode::None) {
        return;
    }
    // A guest is not marked for automatic login. Both flags are set before either branch saves.
    savedLogin().bAutoLogon = mode != Mode::Guest;
    savedLogin().bSavePassword = true;
    if (mode == Mode::Facebook) {
        saveIdentity(identity);
    } else {
        saveAccount(*this);
    }
}

void forgetSavedAccount() {
    savedLogin().bAutoLogon = false;
    savedLogin().szSaveAccount.clear();
    savedLogin().szSavePassword.clear();
}

} // namespace zandrel
