#pragma once

#include "platform/BareHost.h"

#include <sys/types.h>

namespace zandrel {

/// The native host on Linux: a phone without outside services whose browser and clipboard are the desktop's.
/// The runtime's Window follows the stage's turns and announces the background by itself.
class DesktopHost final : public BareHost {
private:
    bool openLink(const std::string& url) override;
    [[nodiscard]] std::string clipboard() const override;
    bool setClipboard(const std::string& text) override;

    /// Browser launchers not yet waited for.
    std::vector<pid_t> launchers_;
};

} // namespace zandrel
