#include "app/DesktopHost.h"

#include "engine/backend/Window.h"
#include "engine/core/Runtime.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zandrel {

bool DesktopHost::openLink(const std::string& url) {
    std::erase_if(launchers_, [](pid_t launcher) { return waitpid(launcher, nullptr, WNOHANG) != 0; });

    // The link is one argument and meets no shell. The browser must not inherit the game's sockets.
    std::string program = "xdg-open";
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
        return false;
    }
    launchers_.push_back(launcher);
    return true;
}

std::string DesktopHost::clipboard() const {
    return runtime().get<Window>().clipboardText();
}

bool DesktopHost::setClipboard(const std::string& text) {
    runtime().get<Window>().setClipboardText(text);
    return true;
}

} // namespace zandrel
