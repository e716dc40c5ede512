#include "engine/widgets/WebView.h"

#include "engine/scene/Label.h"

namespace zandrel {
namespace {

struct InstalledBrowser {
    WebView::Browser open;
};

} // namespace

void WebView::setBrowser(Browser browser) {
    runtime().emplace<InstalledBrowser>().open = std::move(browser);
}

void WebView::loadUrl(std::string url) {
    url_ = std::move(url);
    if (auto* address = find<Label>("web_address")) {
        address->setText(url_);
    }
    if (auto* button = find<Widget>("web_open")) {
        button->onClick([this] { reload(); });
    }
    reload();
}

void WebView::reload() {
    const auto* browser = runtime().find<InstalledBrowser>();
    const bool isWeb = url_.starts_with("http://") || url_.starts_with("https://");
    const bool opened = isWeb && browser && browser->open(url_);
    after(0, [this, opened] {
        if (const auto callback = onLoad_) {
            callback(opened);
        }
    });
}

} // namespace zandrel
