/*
 * Shows a web page inside the app, with a waiting panel until the load has ended. ctor builds the
 * frame and its animation and puts off the load by a moment; onEnter and onExit switch the design
 * resolution and must stay a pair. The ways out differ: close also removes the hosting layer and
 * has the user info fetched, while the back key and the service button remove just this layer.
 */
#include "features/service/WebViewLayer.h"

#include "account/ServiceFrame.h"
#include "engine/io/Digest.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/Texts.h"
#include "engine/widgets/WebView.h"
#include "foundation/Notify.h"
#include "foundation/ResourceNames.h"
#include "foundation/Settings.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/Orientation.h"

#include <fmt/format.h>

namespace zandrel {

namespace yl::csbName {
constexpr const char* WebViewLayer = "service/WebViewLayer.csb";
} // namespace yl::csbName

namespace {

/// Lets the screen turn first.
constexpr double pageDelaySeconds = 0.1;

} // namespace

void WebViewLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::WebViewLayer, *this);
    bindButtons(*root,
                {{"mask", [] {}}, {"btn_exit", &WebViewLayer::close}, {"btn_service", &WebViewLayer::askForService}});
    // Every type other than ADDCASH_TYPE gets the withdrawal title, including the types for files
    // and fast payment.
    setTextKey(*require("text_title"), type_ == ADDCASH_TYPE ? "web_title_add_cash" : "web_title_withdraw");
    const auto timeline = ExternalFun::loadTimeLine(yl::csbName::WebViewLayer);
    timeline->runOn(*root);
    timeline->gotoFrameAndPlay(0, true);
    after(pageDelaySeconds, [this] { loadPage(); });
}

void WebViewLayer::onEnter() {
    handleDesignResolution(false);
}

void WebViewLayer::onExit() {
    handleDesignResolution(true);
}

void WebViewLayer::loadPage() {
    // Desktop loads no page. webView_ stays null there, which reloadWebView checks for.
    if (settings().platform == Platform::Desktop) {
        require("panel_wait")->setVisible(false);
        return;
    }
    webView_ = require<WebView>("content");
    // Set before loadUrl, so the result of the load cannot be missed. A page that fails to open
    // stays hidden, but the waiting panel goes either way.
    webView_->onLoad([this](bool opened) {
        require("panel_wait")->setVisible(false);
        webView_->setVisible(opened);
    });
    webView_->loadUrl(url_);
}

void WebViewLayer::reloadWebView() {
    if (webView_) {
        webView_->reload();
    }
}

std::string WebViewLayer::getSignature(std::string_view time) {
    // The parts are joined with no separator, in the order prefix, user id, time. A changed order
    // gives a different digest.
    return md5Hex(fmt::format("{}{}{}", settings().signPrefix, currentUserId(), time));
}

void WebViewLayer::animationRemove() {
    dismissPopWait();
    sendClientNotify(yl::CLIENT_MSG_GETUSERINFO);
    removeFromParent();
}

void WebViewLayer::close() {
    // Taken first, because animationRemove detaches this layer and its parent could not be looked
    // up afterwards.
    Node* host = parent();
    animationRemove();
    host->removeFromParent();
}

void WebViewLayer::askForService() {
    removeFromParent();
    sendClientNotify(notice::PopView{.param = "MessageLayer"});
}

bool WebViewLayer::onKeyBack() {
    removeFromParent();
    return true;
}

} // namespace zandrel
