/*
 * Saves and restores the credentials of the last login, made by account or by third-party
 * identity. Texts go to an enciphered store, the flags and the logon type to a key-value store.
 * Each save also records the logon type, by which loadSavedLogin later chooses the loader to run.
 * A loader that fails turns the automatic login off in memory only; the stored flag stays as it
 * was.
 */
#include "account/SavedLogin.h"

#include "engine/io/Digest.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/Sharing.h"
#include "platform/NativeFunctions.h"

#include <charconv>

namespace zandrel {
namespace {

// Saved data is found only by these exact names, so a changed name would leave earlier entries
// unread.
constexpr const char* autoLogonKey = "autologon";
constexpr const char* logonTypeKey = "logontype";
constexpr const char* loginModeKey = "LoginType";
constexpr const char* mustBindKey = "isBingdingAccount";
constexpr const char* firstLogonKey = "firstLogonFlag";

constexpr const char* accountStore = "user_gameconfig.plist";
constexpr const char* accountEntry = "code_1";
constexpr const char* passwordEntry = "code_2";
constexpr const char* identityEntry = "code_10";
constexpr const char* nickEntry = "code_11";
constexpr const char* genderEntry = "code_12";
constexpr const char* headUrlEntry = "code_13";
constexpr const char* platformEntry = "code_14";
constexpr const char* phoneEntryPrefix = "phone_";

// An MD5 digest written as hexadecimal digits; readChecked cuts this many characters off the
// front.
constexpr std::size_t digestLength = 32;

void saveText(std::string_view entry, const std::string& text) {
    native::saveByEncrypt(accountStore, entry, text);
}

std::optional<std::string> readText(std::string_view entry) {
    auto text = native::readByDecrypt(accountStore, entry);
    // An empty entry reads like a missing one, so saving an empty text works as a deletion.
    return text && !text->empty() ? text : std::nullopt;
}

/// Puts the value's digest before it, so that a damaged entry is noticed.
void saveChecked(std::string_view entry, const std::string& value) {
    saveText(entry, value.empty() ? value : md5Hex(value) + value);
}

std::optional<std::string> readChecked(std::string_view entry) {
    const std::string text = readText(entry).value_or("");
    // A text this short cannot hold a digest and at least one character of value. The test also
    // keeps substr from throwing on a text shorter than the digest.
    if (text.size() <= digestLength) {
        return std::nullopt;
    }
    const std::string value = text.substr(digestLength);
    // The value "bob" is stored as 35 characters: 32 of digest, then "bob". The digest is computed
    // again from the tail and must equal the front.
    return text.starts_with(md5Hex(value)) ? std::optional(value) : std::nullopt;
}

void saveNumber(std::string_view entry, std::optional<std::uint8_t> number) {
    saveText(entry, number ? std::to_string(*number) : "");
}

std::optional<std::uint8_t> readNumber(std::string_view entry) {
    const std::string text = readText(entry).value_or("");
    const char* end = text.data() + text.size();
    std::uint8_t number = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // The whole text must be a number that fits eight bits: "7" gives 7, but "7x" stops early,
    // "300" is out of range and an empty text holds no number.
    return error == std::errc() && stop == end ? std::optional(number) : std::nullopt;
}

} // namespace

void SavedLogin::onSaveAccountConfig() const {
    saveChecked(accountEntry, szSaveAccount);
    // When the password is not to be kept, an empty text overwrites the one that an earlier login
    // may have stored.
    saveChecked(passwordEntry, bSavePassword ? szSavePassword : "");
    store().setBool(autoLogonKey, bAutoLogon);
    store().setInteger(logonTypeKey, yl::enLogonType_account);
}

void SavedLogin::onSaveThirdPartyConfig() const {
    saveChecked(identityEntry, thirdPartyData.szAccount);
    saveChecked(nickEntry, thirdPartyData.szNick);
    saveNumber(genderEntry, thirdPartyData.cbGender);
    saveText(headUrlEntry, thirdPartyData.szHeadUrl);
    saveNumber(platformEntry, thirdPartyData.platform);
    store().setBool(autoLogonKey, bAutoLogon);
    store().setInteger(logonTypeKey, yl::enLogonType_facebook);
}

bool SavedLogin::onLoadAccountConfig() {
    szSaveAccount = readChecked(accountEntry).value_or("");
    if (szSaveAccount.empty()) {
        szSavePassword.clear();
        return false;
    }
    szSavePassword = readChecked(passwordEntry).value_or("");
    // The flag follows from what was found. An account stored without its password still fills
    // szSaveAccount, but the answer is false.
    bSavePassword = !szSavePassword.empty();
    return bSavePassword;
}

bool SavedLogin::onLoadThirdPartyConfig() {
    const auto account = readChecked(identityEntry);
    const auto nick = readChecked(nickEntry);
    const auto gender = readNumber(genderEntry);
    const auto headUrl = readText(headUrlEntry);
    const auto platform = readNumber(platformEntry);
    if (!account || !nick || !gender || !headUrl || !platform) {
        return false;
    }
    // This replaces the whole record, so strBankPass and enableBankPass go back to their defaults.
    thirdPartyData = {*account, *nick, gender, *headUrl, platform};
    return true;
}

void SavedLogin::onChangeAutoLogon(bool bAuto) {
    bAutoLogon = bAuto;
    store().setBool(autoLogonKey, bAuto);
}

void SavedLogin::loadSavedLogin() {
    bAutoLogon = store().getBool(autoLogonKey);
    nSaveLogonType = static_cast<int>(store().getInteger(logonTypeKey));
    // The type is tested before its loader is called, so at most one loader runs. With any other
    // type neither runs, and the stored flag for the automatic login stands.
    const bool failed = (nSaveLogonType == yl::enLogonType_account && !onLoadAccountConfig()) ||
                        (nSaveLogonType == yl::enLogonType_facebook && !onLoadThirdPartyConfig());
    if (failed) {
        bAutoLogon = false;
        bSavePassword = false;
    }
}

int SavedLogin::getLoginType() {
    return static_cast<int>(store().getInteger(loginModeKey));
}

void SavedLogin::setLoginType(int pType) {
    store().setInteger(loginModeKey, pType);
}

bool SavedLogin::getBindingAccount() {
    return store().getBool(mustBindKey);
}

void SavedLogin::setBindingAccount() {
    store().setBool(mustBindKey, true);
}

bool SavedLogin::getFirstLogonFlag() {
    return store().getBool(firstLogonKey);
}

void SavedLogin::setFirstLogonFlag() {
    store().setBool(firstLogonKey, true);
}

std::optional<std::string> SavedLogin::phoneSecret(const std::string& phone) {
    // The phone number is part of the entry's name, so each phone has a secret of its own.
    return readText(phoneEntryPrefix + phone);
}

void SavedLogin::setPhoneSecret(const std::string& phone, const std::string& secret) {
    saveText(phoneEntryPrefix + phone, secret);
}

} // namespace zandrel
