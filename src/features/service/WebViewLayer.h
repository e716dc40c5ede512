#pragma once

// Nothing in this build opens a web page over the lobby: only the payment-app chooser's pay page does, and nothing
// opens the chooser. What would is LobbyHost::addWebViewLayer with a layer of popups::WebViewLayer.

#include "ui/LobbyHost.h"

namespace zandrel {

class WebView;

/// A web page over the lobby. The screen is in portrait for as long as it shows.
class WebViewLayer : public TransitionLayer {
public:
    /// It chooses only the title.
    enum Type {
        LOAD_FILE = 1,
        LOAD_URL,
        ADDCASH_TYPE = LobbyHost::ADDCASH_TYPE,
        WITHDRAW_TYPE,
        FAST_PAY_TYPE = LobbyHost::FAST_PAY_TYPE
    };

    WebViewLayer(Node* scene, std::string url, int type) : TransitionLayer(scene), url_(std::move(url)), type_(type) {}

    /// Closes the page and has the balance fetched again. The layer that hosts it is left to the caller.
    void animationRemove() override;
    bool onKeyBack() override;
    void reloadWebView();
    /// Signs the player's user id and a time value.
    static std::string getSignature(std::string_view time);

private:
    void ctor() override;
    void onEnter() override;
    void onExit() override;

    void loadPage();
    void close();
    void askForService();

    std::string url_;
    int type_;
    WebView* webView_ = nullptr; ///< Null until the page is asked for.
};

} // namespace zandrel
