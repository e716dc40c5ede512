#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zandrel {

/// A Facebook identity, and the bank password, which is only ever kept in memory.
struct ThirdPartyData {
    std::string szAccount{};
    std::string szNick{};
    std::optional<std::uint8_t> cbGender{};
    std::string szHeadUrl{};
    std::optional<std::uint8_t> platform{};

    std::string strBankPass{};   ///< The last one the server accepted.
    bool enableBankPass = false; ///< The safe-box screen may reuse it.
};

/// The credentials of the last login. They are kept in the enciphered store, the flags in the key-value store.
class SavedLogin {
public:
    bool bAutoLogon = false;
    bool bSavePassword = false;
    std::string szSaveAccount;
    std::string szSavePassword;
    int nSaveLogonType = 0; ///< A `yl::LogonType`, or 0 when nothing was saved.
    ThirdPartyData thirdPartyData;

    void onSaveAccountConfig() const;
    void onSaveThirdPartyConfig() const;
    /// True when both the account and its password were there and whole.
    bool onLoadAccountConfig();
    /// Changes nothing, and answers false, unless all five parts of the identity were there and whole.
    bool onLoadThirdPartyConfig();
    void onChangeAutoLogon(bool bAuto);

    /// The `yl::enLogonMode_` that last succeeded: 0 before the first login, -1 after a logout.
    static int getLoginType();
    static void setLoginType(int pType);
    /// A login was refused because the account must be bound.
    static bool getBindingAccount();
    static void setBindingAccount();
    /// The first automatic guest login has been started.
    static bool getFirstLogonFlag();
    static void setFirstLogonFlag();

    /// This device's secret for a phone ("91" and ten digits). With it the phone logs in without a one-time code.
    static std::optional<std::string> phoneSecret(const std::string& phone);
    static void setPhoneSecret(const std::string& phone, const std::string& secret);

protected:
    /// Credentials that are damaged or missing switch the automatic login off for this run.
    void loadSavedLogin();
};

} // namespace zandrel
