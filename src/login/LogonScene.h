#pragma once

#include "account/LogonFrame.h"
#include "engine/scene/Node.h"
#include "foundation/ConstantTypes.h"
#include "login/LoginDataRoutines.h"
#include "login/PendingLogin.h"
#include "ui/WaitHost.h"

namespace zandrel {

class LogonLayer;
class PopWait;
class Sprite;

/// From the end of the start-up, or a logout, to the lobby. The scene talks to the login server; its screen,
/// LogonLayer, only asks it to.
class LogonScene : public Node, public WaitHost {
public:
    void onVisitor();
    /// `szAccount` is "91" and ten digits. `szVerif` is empty for a phone that has logged in on this device before.
    void onAccountLogon(const std::string& szAccount, const std::string& szPassword, const std::string& szVerif);
    void onRegisterPhone(const std::string& szAccount, const std::string& szVerif, const std::string& strPassword);
    /// Asks the phone who the player is, and logs that identity in.
    void thirdPartyLogin(yl::ThirdParty plat);
    /// Logs in with an identity that is already known.
    void quickThirdPartyLogin(const ThirdPartyData& thirdData);

    /// Fetches the login data itself, as an entry without the login-data fetcher would; the reply is not used.
    void getLoginData();
    void onHttpReceiveEvent(const LoginHttpEvent& event);
    void _getLoginData(const Json& jstable);
    void _getLoginDataLater(const Json& jstable);
    /// Reads the advertising lists of the login data into `m_tabUpdateRes` and the user record.
    void onGetAdConfig(const Json& data);
    /// Makes the application's game list the server's games that the agent's kinds name, in their order.
    static void arrangeGameList(const std::map<int, int>& serverList);
    /// Whether this device is one of the two that the build names.
    static bool isAllowList();
    [[nodiscard]] const AdUpdateList& updateRes() const { return m_tabUpdateRes; }

    void showPopWait() override { showPopWait({}, false); }
    /// `time` becomes the time-out of this and all later overlays. Nothing changes while one is shown.
    void showPopWait(std::optional<double> time, bool isNoTimeout);
    void dismissPopWait() override;

private:
    void ctor() override;
    void onEnterTransitionFinish() override;
    void onExitTransitionStart() override;
    void addBackground();
    void showBackground(bool cashMode);
    /// True when the servers are closed, and the player has been told.
    bool announceMaintenance();
    void announceLoginElsewhere();
    /// Says that the disk is full, when the settings and the saved login cannot be written.
    void announceFullDisk();
    /// Says, once, that the store was damaged and started afresh, which forgets the saved login and the guest.
    void announceLostSettings();
    void onBackgroundCallBack(bool bEnter);

    void onFacebookAnswer(yl::ThirdParty plat, const std::string& answer);
    void onFacebookTimeOut();
    void onLogonCallBack(const LogonOutcome& outcome);
    void onLogonFinished();
    void onLogonRefused(const std::string& message);
    void onConnectionLost();
    /// After a login request has been handed to the session.
    void noteRequestMade();
    void restoreOptions(bool keepAccount = false);
    void enterPlaza();
    void enterLobbyScene();

    std::shared_ptr<LogonFrame> logonFrame_;
    AdUpdateList m_tabUpdateRes;
    Subscription httpListener_;
    Weak<LogonLayer> logonLayer_;
    Weak<PopWait> popWait_;
    Sprite* background_ = nullptr;
    PendingLogin pending_;
    /// Where the last login request is. One that a lost connection had carried will never be answered.
    enum class Request { None, AwaitingConnection, Sent };
    Request request_ = Request::None;
    int retryCount_ = 0;
    Subscription retryHandle_;
    bool inBackground_ = false;
};

} // namespace zandrel
