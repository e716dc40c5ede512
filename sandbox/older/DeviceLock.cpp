/*
 * Handles the one request that locks or unlocks an account. bindMachine checks the form of the
 * digest, then branches on cbBind and the stored flag, and each path ends in one success or
 * failure reply. The lock lives in the account's state, so the module object keeps nothing itself.
 */
#include "sandbox/older/DeviceLock.h"

#include "protocol/CMD_LogonServer.h"
#include "protocol/ProfileRecords.h"
#include "sandbox/login/Requests.h"

#include <algorithm>

namespace zandrel::sandbox {
namespace {

constexpr std::size_t digestLength = 32;

// Tests the form only. Either letter case passes, but unlocking compares the text exactly, so a
// digest must come back in the case it was stored in.
bool isDigest(std::string_view text) {
    return text.size() == digestLength && std::ranges::all_of(text, [](char c) { return std::isxdigit(c) != 0; });
}

void bindMachine(Link& link, Account& account, const CMD_GP_ModifyMachine& request) {
    if (!isDigest(request.szPassword)) {
        return sendFailure(link, SUB_GP_MODIFY_MACHINE, "The password must travel as its digest");
    }
    Json& lock = account.state.at("machineLock");
    const bool locked = lock["locked"].integer() == 1;
    if (request.cbBind == 1) {
        if (locked) {
            return sendFailure(link, SUB_GP_MODIFY_MACHINE, "This account is locked already");
        }
        lock.set("locked", 1).set("password", request.szPassword).set("machine", request.szMachineID);
        return sendSuccess(link, SUB_GP_MODIFY_MACHINE, "Locked to this device");
    }
    if (!locked) {
        return sendFailure(link, SUB_GP_MODIFY_MACHINE, "This account is not locked");
    }
    if (lock["password"].text() != request.szPassword) {
        return sendFailure(link, SUB_GP_MODIFY_MACHINE, "Wrong password");
    }
    // The password goes with the lock, while "machine" stays until the next lock overwrites it.
    lock.set("locked", 0).erase("password");
    sendSuccess(link, SUB_GP_MODIFY_MACHINE, "Unlocked");
}

} // namespace

DeviceLock::DeviceLock(Sandbox& sandbox) {
    serve<CMD_GP_ModifyMachine>(sandbox, MDM_GP_USER_SERVICE, SUB_GP_MODIFY_MACHINE, bindMachine);
}

} // namespace zandrel::sandbox
