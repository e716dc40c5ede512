#include "features/rewards/UiActivity.h"
#include "tools/gallery/Gallery.h"

namespace zandrel::gallery {

// No control of the board shows its activities: they are reached here as its owner could.
void addActivityBanners(Catalog& catalog) {
    catalog.add("activity-banners", [](Session& session) {
        session.run("include common/lobby.steps\n"
                    "open activity 0\n"
                    "see Text_Tittle/\"Weekend tables are open\"\n"
                    "wait 1\n");
        uiActivity::getInstance().onClickAct();
        session.run("see Image_1\nwait 1\n");
    });
}

} // namespace zandrel::gallery
