#pragma once

#include "account/DailyGates.h"
#include "account/DeviceSettings.h"
#include "account/Offers.h"
#include "account/PlayerStanding.h"
#include "account/RequestSigner.h"
#include "account/RoomLookup.h"
#include "account/SavedLogin.h"
#include "account/UserState.h"
#include "engine/core/Signal.h"
#include "engine/core/Singleton.h"
#include "net/NetUser.h"

namespace zandrel {

/// The one record of the player, reached as `user()`. Its plain fields are `UserState`'s. Every other base is one
/// concern, which sees only the state it was given and can be made and tested without the rest.
class GlobalUserItem : public Singleton<GlobalUserItem>,
                       public UserState,
                       public DeviceSettings,
                       public SavedLogin,
                       public RoomLookup,
                       public RequestSigner,
                       public DailyGates,
                       public Offers,
                       public PlayerStanding,
                       private NetUser {
public:
    GlobalUserItem();

    /// Forgets the login, the settings and the saved credentials, in memory only. `LoadData` brings back the last two.
    void reSetData();
    /// Heard at every `reSetData`, before the login is forgotten: sessions outside `SessionManager` end there.
    Signal<> onLogout;
    /// Reads the stored settings and credentials, and the machine code.
    void LoadData();
    void getLocalMachineCode();
    /// Fills `AFUuid` if it is empty, perhaps only on a later frame.
    void GetAFUuid();

    /// Sets the balance, if a player is logged in, and announces `VT_MSG_USERWEALTH`.
    void setUserScore(Money lScore, std::optional<Money> lUserBoundScore = {});
    std::vector<UserTask>& GetUserTasks() { return tabUserTasks; }

    /// These two also tell the player so with a toast, unless `nottip`.
    bool isAngentAccount(bool nottip = false) const;
    bool notEditAble(bool nottip = false) const;
    [[nodiscard]] bool noCoordinateData() const;
    /// The profile holds a real name and an id number.
    [[nodiscard]] bool isRealAuth() const;

private:
    [[nodiscard]] std::optional<PlatformAccount> platformAccount() const override;
    [[nodiscard]] std::string platformMachineCode() const override { return szMachineCode; }
    [[nodiscard]] bool wantsVibration() const override { return bVibration; }
    [[nodiscard]] bool isInGame() const override { return bEnterGame; }

    Lifetime lifetime_;
};

GlobalUserItem& user();

} // namespace zandrel
