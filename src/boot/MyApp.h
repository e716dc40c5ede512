#pragma once

#include "boot/AppBase.h"
#include "update/Version.h"

namespace zandrel {

/// The application object, which the rest of the client knows as app().
class MyApp final : public AppBase {
public:
    /// Sets the search paths, installs the application object and enters the first scene.
    static void launch();

    explicit MyApp(AppConfigs configs = {});

    Version& getVersionMgr() override { return version_; }

private:
    Version version_;
    /// What the native host and the files may call unasked.
    std::vector<Subscription> nativeCallbacks_;
};

} // namespace zandrel
