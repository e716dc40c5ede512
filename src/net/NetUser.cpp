/*
 * Answers questions about the current user, with 0 or false when there is none.
 */
#include "net/NetUser.h"

namespace zandrel {

std::uint32_t NetUser::currentUserId() {
    const auto account = currentAccount();
    return account ? account->dwUserID : 0;
}

bool NetUser::currentIsInGame() {
    const auto* user = dynamic_cast<const NetUser*>(current());
    return user && user->isInGame();
}

} // namespace zandrel
