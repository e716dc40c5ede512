/*
 * Builds the sandbox's set of services through a flat run of add calls whose order is the only
 * logic here. Several modules fetch others with sandbox.get in their constructors, to sell goods,
 * serve claims or connect to a signal, so the module they fetch has to be added already. A new
 * module goes below each one that its constructor fetches. Lookups made later, inside a handler,
 * put no such demand on the order.
 */
#include "sandbox/Modules.h"

#include "sandbox/cash/BankruptcyService.h"
#include "sandbox/cash/BonusService.h"
#include "sandbox/cash/FirstChargeService.h"
#include "sandbox/cash/PayService.h"
#include "sandbox/cash/VipService.h"
#include "sandbox/chat/ChatServer.h"
#include "sandbox/club/ClubServer.h"
#include "sandbox/core/Sandbox.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/LobbyService.h"
#include "sandbox/login/LoginService.h"
#include "sandbox/login/OneTimeCodes.h"
#include "sandbox/lottery/LotteryServer.h"
#include "sandbox/older/DailyWheel.h"
#include "sandbox/older/DeviceLock.h"
#include "sandbox/older/Faq.h"
#include "sandbox/older/MasterPath.h"
#include "sandbox/older/Rankings.h"
#include "sandbox/private/PrivateRooms.h"
#include "sandbox/records/Records.h"
#include "sandbox/reports/Reports.h"
#include "sandbox/rewards/ActivityService.h"
#include "sandbox/rewards/GrantService.h"
#include "sandbox/rewards/ShareService.h"
#include "sandbox/rewards/SignInService.h"
#include "sandbox/rewards/TaskService.h"
#include "sandbox/rummy/RummyServer.h"
#include "sandbox/services/BankService.h"
#include "sandbox/services/FaceService.h"
#include "sandbox/services/MailService.h"
#include "sandbox/services/ProfileService.h"
#include "sandbox/services/ReferralService.h"
#include "sandbox/services/SupportService.h"
#include "sandbox/services/WithdrawService.h"
#include "sandbox/startup/StartupService.h"
#include "sandbox/startup/UpdateServer.h"

namespace zandrel::sandbox {

void addModules(Sandbox& sandbox) {
    sandbox.add<Catalog>();
    sandbox.add<UpdateServer>();
    sandbox.add<StartupService>();
    sandbox.add<OneTimeCodes>();
    sandbox.add<LoginService>();
    // Stands above the cash modules because BonusService and FirstChargeService connect to its
    // onUserType as they are built.
    sandbox.add<LobbyService>();
    sandbox.add<Reports>();
    // BankruptcyService and FirstChargeService register their goods here from their constructors,
    // so both come later.
    sandbox.add<PayService>();
    // FirstChargeService hands its gift claims to this module with serveKind, which places it
    // above that line.
    sandbox.add<BonusService>();
    sandbox.add<BankruptcyService>();
    sandbox.add<FirstChargeService>();
    sandbox.add<VipService>();
    sandbox.add<SignInService>();
    sandbox.add<TaskService>();
    sandbox.add<Records>();
    sandbox.add<ShareService>();
    sandbox.add<ActivityService>();
    sandbox.add<GrantService>();
    sandbox.add<RummyServer>();
    // PayService calls addDiamondsFor on the class, not on a module it has fetched, so it can be
    // added before this one.
    sandbox.add<PrivateRooms>();
    sandbox.add<LotteryServer>();
    sandbox.add<ClubServer>();
    sandbox.add<ChatServer>();
    sandbox.add<BankService>();
    sandbox.add<FaceService>();
    sandbox.add<MailService>();
    sandbox.add<ProfileService>();
    sandbox.add<ReferralService>();
    sandbox.add<SupportService>();
    sandbox.add<WithdrawService>();
    sandbox.add<DeviceLock>();
    sandbox.add<DailyWheel>();
    sandbox.add<Rankings>();
    sandbox.add<MasterPath>();
    sandbox.add<Faq>();
}

} // namespace zandrel::sandbox
