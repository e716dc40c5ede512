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

std::string storedIdentity() {
    auto identity = store().getString(identityKey);
    if (identity.empty()) {
        identity = ExternalFun::random_alphabet(identityLength);
        store().setString(identityKey, identity);
    }
    return identity;
}

} // namespace

std::string deviceUuid() {
    auto* bridge = NativeBridge::current();
    return bridge ? bridge->getMachineId() : "";
}

std::string machineIdOf(const std::string& uuid) {
    return md5Hex(uuid.empty() ? storedIdentity() : uuid);
}

std::string limitGateToken() {
    return md5Hex(fmt::format("limit-gate/{}", clientConfig().ClientType));
}

} // namespace zandrel
