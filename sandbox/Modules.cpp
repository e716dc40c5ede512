#include "sandbox/Modules.h"

#include "sandbox/core/Sandbox.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/LobbyService.h"
#include "sandbox/login/LoginService.h"
#include "sandbox/login/OneTimeCodes.h"
#include "sandbox/reports/Reports.h"

namespace zandrel::sandbox {

void addModules(Sandbox& sandbox) {
    sandbox.add<Catalog>();
    sandbox.add<OneTimeCodes>();
    sandbox.add<LoginService>();
    sandbox.add<LobbyService>();
    sandbox.add<Reports>();
}

} // namespace zandrel::sandbox
