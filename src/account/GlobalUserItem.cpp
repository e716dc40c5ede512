/*
 * Assembles the player record from its bases and hands it out, whole through user() or as a single
 * base through the narrower accessors, which all refer to the same object. LoadData fills in the
 * stored settings and credentials, and reSetData clears them again together with the login.
 */
#include "account/GlobalUserItem.h"
#include "account/UserParts.h"

#include "foundation/ClientConfig.h"
#include "foundation/Notify.h"
#include "foundation/Screen.h"
#include "platform/MultiPlatform.h"

namespace zandrel {
namespace {

constexpr double refusalSeconds = 2;

} // namespace

GlobalUserItem& user() {
    return GlobalUserItem::getInstance();
}

LoginState& loginState() {
    return user();
}

ProcessState& processState() {
    return user();
}

DeviceSettings& deviceSettings() {
    return user();
}

DailyGates& dailyGates() {
    return user();
}

Offers& offers() {
    return user();
}

const PlayerStanding& standing() {
    return user();
}

RoomLookup& roomLookup() {
    return user();
}

const RequestSigner& requestSigner() {
    return user();
}

SavedLogin& savedLogin() {
    return user();
}

// The bases are built in the order the class lists them, not in the order written here. UserState
// comes before those that take references into it and has to stay there.
GlobalUserItem::GlobalUserItem()
    : RoomLookup(static_cast<UserState&>(*this)), RequestSigner(tabAccountInfo),
      DailyGates(static_cast<UserState&>(*this)), Offers(tabServerAccountInfo),
      PlayerStanding(static_cast<UserState&>(*this)) {
    clientConfig().lastCmd.clear();
    clientConfig().lastCmd1.clear();
    resetSettings();
}

void GlobalUserItem::reSetData() {
    onLogout.emit();
    // Assigning through the base reference replaces just that part of the record; the other bases
    // keep their state.
    static_cast<LoginState&>(*this) = {};
    static_cast<SavedLogin&>(*this) = {};
    resetSettings();
}

void GlobalUserItem::LoadData() {
    loadSettings();
    loadSavedLogin();
    getLocalMachineCode();
}

void GlobalUserItem::getLocalMachineCode() {
    szMachineCode = MultiPlatform::getInstance().getMachineId();
}

void GlobalUserItem::GetAFUuid() {
    if (!AFUuid.empty()) {
        return;
    }
    const MultiPlatform& platform = MultiPlatform::getInstance();
    if (clientConfig().AdjustEnable) {
        AFUuid = platform.getADID();
    } else {
        // The answer may come after this call has returned, so the callback is tied to lifetime_
        // because it captures this.
        platform.getAppsflyerId(whileAlive(lifetime_, [this](const std::string& id) { AFUuid = id; }));
    }
}

// A bound score that is left out keeps its old value. The message goes out even when nobody is
// logged in and nothing was stored.
void GlobalUserItem::setUserScore(Money lScore, std::optional<Money> lUserBoundScore) {
    if (tabAccountInfo.isLoggedIn()) {
        tabAccountInfo.lUserScore = lScore;
        tabAccountInfo.lUserBoundScore = lUserBoundScore.value_or(tabAccountInfo.lUserBoundScore);
    }
    sendUserInfo(yl::VT_MSG_USERWEALTH);
}

bool GlobalUserItem::isAngentAccount(bool nottip) const {
    if (bIsAngentAccount && !nottip) {
        toast("您是代理商帐号，无法操作！", refusalSeconds);
    }
    return bIsAngentAccount;
}

// The refusal rests on bWeChat alone. bVistor merely picks the wording, and while unset it counts
// as false.
bool GlobalUserItem::notEditAble(bool nottip) const {
    if (bWeChat && !nottip) {
        toast(bVistor.value_or(false) ? "游客登录无法修改信息" : "微信登录无法修改信息", refusalSeconds);
    }
    return bWeChat;
}

bool GlobalUserItem::noCoordinateData() const {
    return tabCoordinate.la == Coordinate::unknown || tabCoordinate.lo == Coordinate::unknown;
}

bool GlobalUserItem::isRealAuth() const {
    return !tabPlusInfo.szPassportID.empty() && !tabPlusInfo.szTrueName.empty();
}

// An impossible registration date, such as month 0, drops the date but not the account.
std::optional<PlatformAccount> GlobalUserItem::platformAccount() const {
    if (!tabAccountInfo.isLoggedIn()) {
        return std::nullopt;
    }
    const SYSTEMTIME& registered = tabAccountInfo.RegisterDate;
    const auto date = std::chrono::year(registered.wYear) / registered.wMonth / registered.wDay;
    return PlatformAccount{tabAccountInfo.dwUserID, tabAccountInfo.dwGameID,
                           date.ok() ? std::optional(date) : std::nullopt};
}

} // namespace zandrel
