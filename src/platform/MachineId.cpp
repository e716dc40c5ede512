#include "platform/MachineId.h"

#include "engine/io/Digest.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/ClientConfig.h"
#include "foundation/Generators.h"
#include "platform/NativeBridge.h"

namespace zandrel {
namespace {

constexpr std::string_view identityKey = "maccode";
constexpr int identityLength = 32;

/// One that the disk refuses stays in memory, so that the id holds until the end, and is offered to the disk again.
std::string storedIdentity() {
    auto identity = store().getString(identityKey);
    if (identity.empty()) {
        identity = ExternalFun::random_alphabet(identityLength);
    }
    if (!store().isSaved(identityKey)) {
        store().setString(identityKey, identity);
    }
    return identity;
}

/// The host says "null" for a UUID it does not have.
std::string hostUuid() {
    const auto uuid = deviceUuid();
    return uuid == "null" ? "" : uuid;
}

} // namespace

std::string deviceUuid() {
    auto* bridge = NativeBridge::current();
    return bridge ? bridge->getMachineId() : "";
}

std::string machineIdOf(const std::string& uuid) {
    return md5Hex(uuid.empty() ? storedIdentity() : uuid);
}

bool isMachineIdKept() {
    if (!hostUuid().empty()) {
        return true;
    }
    storedIdentity();
    return store().isSaved(identityKey);
}

std::string limitGateToken() {
    return md5Hex(fmt::format("limit-gate/{}", clientConfig().ClientType));
}

} // namespace zandrel
