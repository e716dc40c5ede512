/*
 * Looks up the private-room lists service in the runtime and builds the parameter request.
 */
#include "account/PrivateRoomLists.h"

#include "engine/core/Runtime.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/CMD_Private.h"
#include "protocol/Codec.h"

#include <algorithm>

namespace zandrel {

PrivateRoomLists* privateRoomLists() {
    return runtime().find<PrivateRoomLists>();
}

OutPutStream queryRoomParamRequest(int kindId) {
    // Clamped before the unsigned cast: -1 goes out as 0 instead of 4294967295.
    const CMD_MB_GetPersonalParameter request{static_cast<std::uint32_t>(std::max(kindId, 0))};
    return makePacket(MDM_MB_PERSONAL_SERVICE, SUB_MB_GET_PERSONAL_PARAMETER, request);
}

} // namespace zandrel
