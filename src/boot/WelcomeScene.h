#pragma once

#include "boot/LimitGate.h"
#include "boot/UpdateQueue.h"
#include "engine/scene/Node.h"

namespace zandrel {

class QueryDialog;
class WelcomeView;

/// The first scene of every start. It brings the writable folder up to date and hands over to the login scene:
/// limit gate, first unpacking, server configuration, store update, update queue.
class WelcomeScene final : public Node {
public:
    /// Installs that command package if it is a new one, else carries on from the server configuration. The start-up
    /// of this build does not call it.
    void excuteExtraCmd(std::optional<Version::Number> newCmdVersion);
    /// Asks the web API which side of the app an install of that attribution type gets. Not called either.
    void getABData(const std::string& installType);

private:
    void ctor() override;
    void resetState();
    void obeyGate(LimitGate::Verdict verdict);
    void startCheckUpdate();
    void onUnZipBase();

    void httpNewVersion();
    void failConfiguration(const Json& reply, bool timedOut);
    void proceed();
    void storeOfferedVersions() const;
    void offerStoreUpdate();

    void startQueue();
    void goUpdate();
    void failUpdate(const std::string& message);
    void updateBar(int percent);
    void showDownloadErrorDlg();

    QueryDialog& ask(const std::string& message, std::function<void(bool)> onAnswer, float textSize);
    /// Refusing ends the app.
    void offerRetry(const std::string& question, std::function<void()> retry, float textSize);
    void enterClientSoon();

    WelcomeView* view_ = nullptr;
    LimitGate gate_{[this](LimitGate::Verdict verdict) { obeyGate(verdict); }};
    int attemptsLeft_ = 0;
    OfferedVersions offered_;
    std::optional<UpdateQueue> queue_;
    int highestPercent_ = 0;
};

} // namespace zandrel
