#include "platform/PlatformUser.h"

#include "engine/core/Singleton.h"

namespace zandrel {
namespace {

struct CurrentUser : Singleton<CurrentUser> {
    const PlatformUser* user = nullptr;
};

} // namespace

PlatformUser::PlatformUser() {
    CurrentUser::getInstance().user = this;
}

PlatformUser::~PlatformUser() {
    if (current() == this) {
        CurrentUser::getInstance().user = nullptr;
    }
}

const PlatformUser* PlatformUser::current() {
    const auto* slot = CurrentUser::findInstance();
    return slot ? slot->user : nullptr;
}

std::optional<PlatformAccount> PlatformUser::currentAccount() {
    const auto* user = current();
    return user ? user->platformAccount() : std::nullopt;
}

} // namespace zandrel
