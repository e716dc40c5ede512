#pragma once

#include "engine/core/Subscription.h"
#include "platform/BareHost.h"

#include <sys/types.h>

namespace zandrel {

/// The native host on Linux: a phone without outside services whose browser and clipboard are the desktop's.
/// The runtime's Window follows the stage's turns and announces the background by itself.
class DesktopHost final : public BareHost {
public:
    /// `opener` is the program that opens the link given as its one argument.
    explicit DesktopHost(std::string opener = "xdg-open") : opener_(std::move(opener)) {}

private:
    /// An opener that has not yet been waited for.
    struct Launch {
        pid_t process;
        std::string url;
        double startedAt;
    };

    bool openLink(const std::string& url) override;
    [[nodiscard]] std::string clipboard() const override;
    bool setClipboard(const std::string& text) override;

    /// Waits for the openers without blocking, and offers the link of each that failed to the player.
    void watchLaunches();
    void offerLink(const std::string& url);

    std::string opener_;
    std::vector<Launch> launches_;
    Subscription watch_;
};

} // namespace zandrel
