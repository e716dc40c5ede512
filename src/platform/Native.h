#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Singleton.h"
#include "platform/NativeHost.h"

#include <memory>

namespace zandrel {

/// The client's link with its native host, in both directions.
class Native : public Singleton<Native> {
public:
    void attach(std::shared_ptr<NativeHost> host) { host_ = std::move(host); }
    /// Never throws: with no host, or a host that throws, the call fails and the reason is logged.
    NativeResult call(const NativeCall& call);

    // The host raises these unasked; the welcome and login scenes listen.
    Signal<const std::string&> g_NativeToast;
    Signal<const std::string&> g_takeScreenShot;
    /// "ios_openurl" announces that iOS opened the app through a link.
    Signal<const std::string&> g_SystemInfo;
    /// The install's attribution, with "af_status" "Organic" or "Non-organic".
    Signal<const NativeTable&> JdataCallback;

private:
    std::shared_ptr<NativeHost> host_;
};

} // namespace zandrel
