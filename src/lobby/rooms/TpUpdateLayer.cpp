/*
 * Shows a waiting dialog with a loading bar and the same progress as text. Opening creates the
 * dialog, sets its first percentage and only then hands it to the host as a pop-up.
 */
#include "lobby/rooms/TpUpdateLayer.h"

#include "engine/scene/Label.h"
#include "engine/widgets/Bars.h"
#include "foundation/ResourceNames.h"
#include "lobby/plaza/PlazaHost.h"
#include "lobby/rooms/DownloadBadge.h"
#include "presentation/Layouts.h"

namespace zandrel {

TpUpdateLayer* TpUpdateLayer::open(PlazaHost& host, const DownloadBadge* badge) {
    const auto dialog = create<TpUpdateLayer>(&host.sceneNode(), LOWEST_LEVEL);
    // Without a badge the progress starts at 0.
    dialog->setLoadingBar(badge ? badge->percent() : 0);
    host.showPopup(dialog);
    // The returned pointer owns nothing; the dialog lives on only through what holds it elsewhere.
    return dialog.get();
}

void TpUpdateLayer::ctor() {
    setName("TpUpdateLayer");
    ExternalFun::loadRootCSBNew(yl::csbName::TPUpdateLayer, *this);
}

void TpUpdateLayer::setLoadingBar(int percent) {
    require<LoadingBar>("LoadingBar_2")->setPercent(static_cast<float>(percent));
    require<Label>("Text_14")->setText(std::to_string(percent) + "%");
}

} // namespace zandrel
