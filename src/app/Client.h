#pragma once

#include "engine/backend/Window.h"
#include "engine/core/Runtime.h"
#include "engine/io/Disk.h"
#include "engine/io/ParsedFiles.h"
#include "foundation/Settings.h"
#include "platform/NativeHost.h"

namespace zandrel {

struct ClientOptions {
    Settings settings;
    /// The writable folder; a temporary one when empty.
    Path dataFolder;
    std::uint64_t seed = 1;
    /// Without a window, the client has no display and no sound.
    std::optional<WindowOptions> window;
    /// Without a host, every native call fails.
    std::shared_ptr<NativeHost> host;
    /// Hears every reported error, from the first line of the start to the last of the end.
    std::function<void(std::string_view)> onError;
    /// What was read and parsed from the resources, when it is kept from an earlier run; a run of its own otherwise.
    std::shared_ptr<ParsedFiles> parsedFiles;
};

/// One run of the whole application. One exists at a time; a process may make one after another.
class Client {
public:
    /// Sets up the engine and the registries, with no scene yet. Throws std::runtime_error with one line for the
    /// player when the writable folder, the package or the display cannot be used.
    Client(const Clock& clock, ClientOptions options);

    /// Runs the application object, which enters the first scene.
    void start();

private:
    Runtime runtime_;
};

} // namespace zandrel
