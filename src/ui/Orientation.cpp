/*
 * On Android alone, brings the activity and the stage to the requested orientation; other
 * platforms return before either is touched.
 */
#include "ui/Orientation.h"

#include "engine/scene/Stage.h"
#include "foundation/LobbyValues.h"
#include "foundation/Settings.h"
#include "platform/MultiPlatform.h"

namespace zandrel {

void handleDesignResolution(bool landscape) {
    if (settings().platform != Platform::Android) {
        return;
    }
    const MultiPlatform& device = MultiPlatform::getInstance();
    if (device.GetOrientation() != (landscape ? yl::PHONE_DIRECTION_LANDSCAP : yl::PHONE_DIRECTION_PORTRAIT)) {
        device.changedActivityOrientation(landscape);
    }
    // Set even when the device already matches, since the stage is told its orientation
    // separately.
    stage().setPortrait(!landscape);
}

} // namespace zandrel
