#pragma once

namespace zandrel {

/// Making one gives the client fresh managers: every connection and web request of the old ones is ended first. The
/// user record and the servers' addresses keep their state.
class GlobalMoudle {
public:
    GlobalMoudle();

private:
    static void cleanGlobalMoudle();
    static void loadGlobalMoudle();
    static void loadModuleFinish();
};

/// Runs once, before the first login scene is built: the managers, the native host's hooks and the shared sheet.
void loadClientGlobals();

} // namespace zandrel
