#include "boot/HotFixAfterScene.h"
#include "tools/gallery/Gallery.h"

namespace zandrel::gallery {
namespace {

void showUpdate(Session& session) {
    session.run(R"(sandbox update put client/res/a.txt a
                   sandbox update put client/res/b.txt b
                   sandbox update put client/res/c.txt c
                   sandbox once answer /update/client/res/c.txt 404
                   sandbox delay /update/client/res/c.txt 2
                   start
                   sent /update/client/res/c.txt)");
    session.shot("welcome-update");
    session.run("see btn_sure");
    session.shot("welcome-update-failed");
}

/// A file that never comes: the download is given up when it stalls, and the player is asked to try again.
void showStalledUpdate(Session& session) {
    session.run(R"(sandbox update put client/res/a.txt a
                   sandbox delay /update/client/res/a.txt 60
                   start
                   sent /update/client/res/a.txt
                   wait 30
                   see btn_sure)");
}

/// An update that names a file outside its folder is refused whole, and the player is told why.
void showRefusedUpdate(Session& session) {
    session.run(R"(sandbox update put client/../../escaped.txt gotcha
                   start
                   see btn_sure)");
}

void showHotFix(Session& session) {
    // The scene would move on before its picture is taken.
    session.emptyScene().add<HotFixAfterScene>()->unscheduleAll();
}

} // namespace

void addBoot(Catalog& catalog) {
    const auto addStart = [&catalog](std::string name, std::string before, std::string after) {
        catalog.add(std::move(name), [=](Session& session) { session.run(before + "\nstart\n" + after); });
    };
    addStart("welcome", "sandbox silent getgamelist", "");
    addStart("welcome-review", "sandbox silent getgamelist\nstore CashMode false", "");
    addStart("welcome-offline", "sandbox down web", "see btn_sure");
    addStart("welcome-new-version", R"(sandbox reply getgamelist {"data":{"clientversion":2}})", "see btn_sure");
    addStart("welcome-limited", "set ClientConfig.isNeedCheckLimit true\nhost fails getIsVpn", "see btn_sure");
    addStart("log-buttons", "set ClientConfig.ClientType 100", "see ui.LogLayer/report");
    catalog.add("welcome-update", showUpdate);
    catalog.add("welcome-update-stalled", showStalledUpdate);
    catalog.add("welcome-update-refused", showRefusedUpdate);
    catalog.add("hot-fix", showHotFix);
}

} // namespace zandrel::gallery
