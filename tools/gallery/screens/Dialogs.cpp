/*
 * Registers dialogs, waiting overlays and toasts, each over a fresh scene from
 * session.emptyScene(). Entries that need one call are lambdas inside addDialogs, and those that
 * need several steps have functions of their own. Text that would normally arrive from outside
 * goes through sample, so one entry can be shown in either language.
 */
#include "engine/scene/Stage.h"
#include "foundation/Language.h"
#include "foundation/Preferences.h"
#include "presentation/Toast.h"
#include "tools/gallery/Gallery.h"
#include "ui/BootQueryDialog.h"
#include "ui/ClientPopWait.h"
#include "ui/LinkDialog.h"
#include "ui/PayTip.h"
#include "ui/QueryInfoDialog.h"
#include "ui/QueryInfoImageDlg.h"

namespace zandrel::gallery {
namespace {

/// Stands for what a server or a caller would say.
std::string sample(const char* english, const char* hindi) {
    // The preference is read on each call, so a change of language shows the next time an entry is
    // opened.
    return preferences().bLanguageEn ? english : hindi;
}

std::string orderReceived() {
    return sample("We have received your order. It can take a few minutes to reach your wallet.",
                  "आपका ऑर्डर मिल गया है। इसे आपके वॉलेट तक पहुँचने में कुछ मिनट लग सकते हैं।");
}

void showCountdown(Session& session) {
    session.emptyScene().add<QueryInfoDialog>(orderReceived())->initTimer();
    session.run("wait 2");
}

void showConversation(Session& session) {
    // The constructor's text stays empty because initMessageStyle supplies both the question and
    // the reply.
    session.emptyScene()
        .add<QueryInfoDialog>("", nullptr, QueryInfoDialog::QUERY_SURE)
        ->initMessageStyle(sample("Where is my deposit?", "मेरी जमा राशि कहाँ है?"), orderReceived());
}

void showImageDialog(Session& session) {
    session.emptyScene().add<QueryInfoImageDlg>(
        sample("Please update the app to keep playing.", "खेलते रहने के लिए कृपया ऐप अपडेट करें।"),
        sample("New version", "नया संस्करण"), nullptr, 36);
}

void showPortraitWait(Session& session) {
    auto& scene = session.emptyScene();
    // The window and the stage turn to portrait before the overlay is added, so it is built with
    // the portrait stage already in force.
    session.run("window 1080x1920");
    stage().setPortrait(true);
    scene.add<PopWait_portrait>();
}

void showToasts(Session& session) {
    session.emptyScene();
    // The toast is given no scene, so the call above only clears the background. The first shot
    // must precede the second showToast, or the short toast would not be pictured alone.
    showToast(tr("wait_tip1"), 5);
    session.shot("toast");
    showToast(orderReceived(), 5);
    session.shot("toast_long");
}

} // namespace

void addDialogs(Catalog& catalog) {
    // A text key is passed here, while query_notice passes a finished sentence.
    catalog.add("query_dialog", [](Session& s) { s.emptyScene().add<QueryDialog>("network_error2"); });
    catalog.add("query_notice", [](Session& s) {
        s.emptyScene().add<QueryDialog>(orderReceived(), nullptr, 40, QueryDialog::QUERY_SURE);
    });
    catalog.add("boot_dialog", [](Session& s) {
        s.emptyScene().add<BootQueryDialog>(tr("boot_network_failed") + "\n" + tr("boot_try_again"));
    });
    catalog.add("link_dialog", [](Session& s) {
        // The callback ignores the link it is handed and answers true, so nothing is opened from
        // here.
        s.emptyScene().add<LinkDialog>(
            "https://pay.zandrel.example/checkout?order=ZR2025031012000142&amount=50000&sign=9f2c4e8a1b7d3f60a5c1",
            [](const std::string&) { return true; });
    });
    catalog.add("pay_tip", [](Session& s) { ExternalFun::showPayTip(s.emptyScene(), {}); });
    catalog.add("info_countdown", showCountdown);
    catalog.add("info_conversation", showConversation);
    catalog.add("image_dialog", showImageDialog);
    catalog.add("busy_overlay", [](Session& s) { s.emptyScene().add<PopWait>(); });
    catalog.add("busy_overlay_portrait", showPortraitWait);
    catalog.add("boot_wait", [](Session& s) { s.emptyScene().add<BootPopWait>(); });
    catalog.add("reconnect_overlay", [](Session& s) { s.emptyScene().add<ReConnectPopWait>(11, nullptr); });
    catalog.add("toast", showToasts);
}

} // namespace zandrel::gallery
