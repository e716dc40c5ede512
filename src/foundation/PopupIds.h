#pragma once

#include "foundation/ConstantTypes.h"

namespace zandrel::yl {

/// The ids by which a pop-up is requested, and the keys of the pop-up chain.
enum class POP_LAYER {
    ADDCASH = 1,
    SURPRISE,
    VIP,
    MASTERPATH,
    SIGN,
    GUIDE_TO_TASK,
    GUIDE_TO_WATCH,
    ACIVITY,
    COUPON,
    INTRODUCTION,
    SETTING,
    SHARE,
    WITHDRAW,
    BINDING,
    BANKRUPTCY,
    SHOW_VIP_GIFT,
    BANK_RUPTCY,
    RECHARGE_ACTIVITY,
    MAIL,
    BASE_ENSURE,
    BONUS_TRANSEER,
    BANKRUPTCY_LOTTERY,
    TG_LINK,
};

/// The flow that raised a pop-up; the pop-up chain picks its next step by it.
enum class Guid_Type { Bankruptcy = 1, ExitToLobby, Logon };

} // namespace zandrel::yl
