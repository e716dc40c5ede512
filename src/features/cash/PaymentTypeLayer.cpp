/*
 * Takes a pay order that already exists from its links to an opened payment page. The constructor
 * step turns the links into rows and sets up one button for each; entering the scene then either
 * shows the panel or, when the pay page is the only row, picks it unseen. A choice is reported to
 * the server first, and only the reply opens the link, runs the callback and removes the chooser.
 * An app that is not installed leads to a store dialog instead, and the chooser stays open.
 */
#include "features/cash/PaymentTypeLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Runtime.h"
#include "engine/widgets/Texts.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/Settings.h"
#include "platform/EventTrack.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/ModuleRegistry.h"
#include "ui/LobbyHost.h"
#include "ui/QueryDialog.h"
#include "ui/popups/WebViewLayer.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* layoutName = "gameCsb/PaymentTypeLayer.csb";
constexpr float buttonSpacing = 220.5F;
constexpr std::int64_t tapPauseSeconds = 1;
constexpr float dialogTextSize = 40;
/// These channels' phones are not asked: every app counts as installed.
constexpr std::array everyAppChannels{8, 9};

bool isWebAddress(const std::string& link) {
    return link.starts_with("https://") || link.starts_with("http://");
}

} // namespace

// Walks the app table rather than the links, so a link with an unknown key is ignored. The rows
// point into that constant table and stay valid however long they are kept.
std::vector<PaymentChoice> chooserRows(const std::map<std::string, std::string>& links,
                                       const std::function<bool(const PaymentApp&, const std::string& link)>& offered,
                                       const std::function<bool(std::string_view package)>& installed) {
    std::vector<PaymentChoice> rows;
    for (const PaymentApp& app : paymentApps) {
        const auto link = links.find(std::string(app.linkKey));
        if (link != links.end() && offered(app, link->second)) {
            rows.push_back({&app, app.package.empty() || installed(app.package)});
        }
    }
    // The stable form keeps the table's order within both groups. With links for gpay, upi and h5
    // and gpay not installed, the result is upi, h5, gpay, because h5 has no package and counts as
    // installed.
    std::ranges::stable_partition(rows, &PaymentChoice::installed);
    return rows;
}

// Three buttons around a centre of 300 land at 79.5, 300 and 520.5; two land at 189.75 and 410.25,
// so the row stays centred for odd and even counts.
float chooserButtonX(std::size_t number, std::size_t count, float centre) {
    return centre + (static_cast<float>(number) - (static_cast<float>(count) / 2 + 0.5F)) * buttonSpacing;
}

void PaymentTypeLayer::ctor() {
    setName("PaymentTypeLayer");
    // Hidden until `onEnter` decides whether there is anything to choose. `follow` later reads the
    // same visibility to pick how the chooser goes away.
    setVisible(false);
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("panel_major");
    auto* close = panel_->require("bg")->require<Widget>("btn_close");
    close->setName("close");
    bindButtons(*panel_, {{"close", [this] { scaleTransitionOut(panel_); }}});
    setText(*panel_->require("Text_pay_num"), fmt::format("₹{}", order_.PayPrice.value_or(0)));

    const bool everyApp = std::ranges::find(everyAppChannels, clientConfig().ClientType) != everyAppChannels.end();
    // The desktop follows only web addresses; a phone hands any link to the app that takes it.
    const bool webOnly = settings().platform == Platform::Desktop;
    rows_ = chooserRows(
        order_.links, [webOnly](const PaymentApp&, const std::string& link) { return !webOnly || isWebAddress(link); },
        [everyApp](std::string_view package) {
            const auto& platform = MultiPlatform::getInstance();
            if (everyApp) {
                return true;
            }
            // Asked as the phone's layer expects, though only the first answer decides.
            const bool installed = platform.isAppInstalled(std::string(package));
            platform.isAppUPISupport(std::string(package));
            return installed;
        });
    root->layoutNow();
    placeButtons();
}

void PaymentTypeLayer::placeButtons() {
    Node* content = panel_->require("ContentPanel");
    for (std::size_t number = 1; const PaymentChoice& row : rows_) {
        auto* button = content->require<Widget>(row.app->button);
        // Renamed to the link's key, which is the name `onEnter` uses to find the pay page's
        // button, so this has to run before the layer enters.
        button->setName(std::string(row.app->linkKey));
        button->setVisible(true);
        button->require("unable")->setVisible(!row.installed);
        button->setPositionX(chooserButtonX(number++, rows_.size(), content->width() / 2));
        bindButton(*button, [this, row, button] { choose(row, *button); });
    }
}

void PaymentTypeLayer::onEnter() {
    // Entering again must not repeat the transition or, for a lone pay page, send the choice a
    // second time.
    if (std::exchange(started_, true)) {
        return;
    }
    if (rows_.size() == 1 && rows_.front().app->linkKey == "h5") {
        // Nothing to choose: straight to the pay page, unseen.
        choose(rows_.front(), *panel_->require("ContentPanel")->require("h5"));
        return;
    }
    setVisible(true);
    scaleTransitionIn(panel_);
}

void PaymentTypeLayer::choose(const PaymentChoice& choice, Node& button) {
    const std::int64_t now = wallClock().now();
    // One pause covers all the buttons. After a tap at second 100, a tap at 101 is ignored and one
    // at 102 counts. The ignored tap does not move `lastTap_`, so repeated tapping cannot extend
    // the pause.
    if (lastTap_ && now - *lastTap_ <= tapPauseSeconds) {
        return;
    }
    lastTap_ = now;
    button.require("select")->setVisible(true);
    EventTrack::record(choice.app->tapEvent, choice.installed ? 0 : 1);
    if (!choice.installed) {
        offerStore(*choice.app);
        return;
    }
    showPopWait();
    // The callback holds its own copy of the key and looks the link up again in `follow`, so it
    // does not depend on the row or button that was tapped.
    ExternalFun::noticeType(order_.orderId, std::string(choice.app->linkKey),
                            whileAlive(*this, [this, key = std::string(choice.app->linkKey)](const Json&) {
                                dismissPopWait();
                                follow(key);
                            }));
}

// The dialog's callback captures only the package name, not the chooser, so it can still answer if
// the chooser has gone. Declining and confirming are both tracked, and neither touches the order.
void PaymentTypeLayer::offerStore(const PaymentApp& app) {
    auto dialog = create<QueryDialog>(
        "lobby_pay_tip2",
        [package = std::string(app.package)](bool confirmed) {
            if (!confirmed) {
                EventTrack::record(TrackExternal::APP_UNABLE_GO_GP_CANCEL);
                return;
            }
            MultiPlatform::getInstance().openBrowser(
                fmt::format("{}/store/apps/details?id={}", settings().appStoreUrl, package));
            EventTrack::record(TrackExternal::APP_UNABLE_GO_GP_CONFIRM);
        },
        dialogTextSize);
    dialog->setCanTouchOutside(false);
    if (auto* lobby = sceneAs<LobbyHost>()) {
        lobby->addPopLayer(dialog);
    } else {
        addChild(dialog);
    }
}

void PaymentTypeLayer::follow(const std::string& linkKey) {
    const auto link = order_.links.find(linkKey);
    if (link == order_.links.end()) {
        return;
    }
    auto* lobby = sceneAs<LobbyHost>();
    // The in-app page needs all three: a lobby to hold it, the pay page's key and the server's
    // switch. Any other combination goes to the browser.
    if (lobby && linkKey == "h5" && processState().tabSystemConfig.isWebView == 1) {
        if (auto page = modules().create(popups::WebViewLayer, sceneAs(), link->second, LobbyHost::ADDCASH_TYPE)) {
            lobby->addWebViewLayer(page);
        }
    } else {
        MultiPlatform::getInstance().openBrowser(link->second);
    }
    if (callback_) {
        callback_(true);
    }
    // A chooser that was never shown has no panel to animate out, so it is removed directly.
    if (isVisible()) {
        scaleTransitionOut(panel_);
    } else {
        removeAtOnce();
    }
}

} // namespace zandrel
