#include "app/DesktopHost.h"

#include "engine/backend/Window.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Stage.h"
#include "foundation/ZOrders.h"
#include "ui/LinkDialog.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zandrel {
namespace {

constexpr double watchSeconds = 0.25;
/// An opener that finds no browser says so at once. One still running after this has started one, which may stay in
/// the foreground for as long as the page is open.
constexpr double failureSeconds = 15;
/// Over the pop-ups and under the touch filter.
constexpr int dialogZOrder = yl::ZORDER::Z_INVITE_DLG - 1;

} // namespace

bool DesktopHost::openLink(const std::string& url) {
    const double now = runtime().clock().monotonic();
    std::erase_if(launches_, [now](const Launch& launch) {
        return now - launch.startedAt >= failureSeconds && waitpid(launch.process, nullptr, WNOHANG) != 0;
    });

    // The link is one argument and meets no shell. The browser must not inherit the game's sockets.
    std::string program = opener_;
    std::string link = url;
    const std::array<char*, 3> arguments{program.data(), link.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t launcher = 0;
    const int error = posix_spawnp(&launcher, program.c_str(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    if (error != 0) {
        log::warn("cannot start {}: {}", program, std::strerror(error));
        offerLink(url);
        return false;
    }
    launches_.push_back({launcher, url, now});
    if (!watch_.isActive()) {
        watch_ = scheduler().every(watchSeconds, [this] { watchLaunches(); });
    }
    return true;
}

void DesktopHost::watchLaunches() {
    const double now = runtime().clock().monotonic();
    std::vector<std::string> failed;
    std::erase_if(launches_, [&](const Launch& launch) {
        int status = 0;
        if (waitpid(launch.process, &status, WNOHANG) == 0) {
            return false;
        }
        if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && now - launch.startedAt < failureSeconds) {
            failed.push_back(launch.url);
        }
        return true;
    });
    // Those still running late are no longer watched for a failure; the next link reaps them.
    if (std::ranges::all_of(launches_,
                            [&](const Launch& launch) { return now - launch.startedAt >= failureSeconds; })) {
        watch_.cancel();
    }
    for (const auto& url : failed) {
        offerLink(url);
    }
}

void DesktopHost::offerLink(const std::string& url) {
    if (auto* scene = stage().runningScene()) {
        scene->addChild(create<LinkDialog>(url, [this](const std::string& text) { return setClipboard(text); }),
                        dialogZOrder);
    }
}

// Without a window, as in a run with no display, the clipboard is the host's own.
std::string DesktopHost::clipboard() const {
    const auto* window = runtime().find<Window>();
    return window ? window->clipboardText() : BareHost::clipboard();
}

bool DesktopHost::setClipboard(const std::string& text) {
    auto* window = runtime().find<Window>();
    if (!window) {
        return BareHost::setClipboard(text);
    }
    window->setClipboardText(text);
    return true;
}

} // namespace zandrel
