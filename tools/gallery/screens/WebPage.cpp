/*
 * Opens the web view layer with an add-cash page on an empty scene, after giving the window a
 * portrait shape.
 */
#include "features/service/WebViewLayer.h"
#include "tools/gallery/Gallery.h"

namespace zandrel::gallery {

void addWebPage(Catalog& catalog) {
    catalog.add("web-page", [](Session& session) {
        session.run("window 1080x1920");
        session.emptyScene().add<WebViewLayer>(nullptr, "https://pay.example/order/1042", WebViewLayer::ADDCASH_TYPE);
    });
}

} // namespace zandrel::gallery
