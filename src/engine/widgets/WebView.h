#pragma once

#include "engine/widgets/Widget.h"

namespace zandrel {

/// Stands where a web page would: it shows the address and hands the page to the system's browser. In a layout, a
/// label named "web_address" inside it shows the address and a button named "web_open" opens it again.
class WebView : public Widget {
public:
    using Browser = std::function<bool(const std::string& url)>;
    using Widget::Widget;

    /// Installs what opens an address and tells whether it could. Without one every load fails.
    static void setBrowser(Browser browser);

    /// Only http and https addresses are opened. The outcome is reported in the next frame.
    void loadUrl(std::string url);
    void reload();
    [[nodiscard]] const std::string& url() const { return url_; }
    void onLoad(std::function<void(bool opened)> callback) { onLoad_ = std::move(callback); }

private:
    std::string url_;
    std::function<void(bool)> onLoad_;
};

} // namespace zandrel
