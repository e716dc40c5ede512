#pragma once

#include "login/LoginTracking.h"
#include "login/LogonProgress.h"
#include "login/PhonePanel.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

class LogonScene;

/// The login screen. Every login that it starts is answered by the scene with onLogonFail or onLogonSuccess.
class LogonLayer : public TransitionLayer {
public:
    /// With `bHideLogin` the options stay hidden until it is clear that no automatic login applies.
    LogonLayer(LogonScene& scene, bool bHideLogin);

    /// Logs in the way that last succeeded, or else shows the options.
    void AutoLogin();
    /// The same by the saved credentials; on a device's first start it logs a guest in.
    void autoLogon(bool first);
    void showOption(bool show);
    /// Fills the progress bar, then calls back.
    void playLogonAction(std::function<void()> callback);
    void onLogonSuccess();
    /// Brings the options back and, unless `doNotCleanCount`, forgets the saved account.
    void onLogonFail(bool doNotCleanCount = false);
    /// Fetches the system notices and lists them on the scene, under the name that a failed login closes.
    void popNoticeLayer();

private:
    void ctor() override;
    void onExitTransitionStart() override { setKeyListener({}); }
    void bindControls();
    void setUpTerms();
    void hideOptionsTurnedOff();

    void onBtnSure();
    void onBtnGuest();
    void onGetPhoneCode();
    void onHttpRequestFinish(RequestState state, const Json& data, const std::string& message) override;
    void switchLanguage();
    void updateLanguageView();
    void onBtnService();
    void fetchServiceUrl(bool thenOpen);
    void openServicePage() const;
    void askToExit();

    LogonScene& logonScene_;
    bool bHideLogin_;
    Node* root_ = nullptr;
    std::optional<PhonePanel> phone_;
    std::optional<LogonProgress> progress_;
    LoginTracking tracking_;
    std::optional<std::string> serviceUrl_;
};

} // namespace zandrel
