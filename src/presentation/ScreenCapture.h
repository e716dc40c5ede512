#pragma once

#include "engine/scene/Geometry.h"

#include <filesystem>
#include <functional>
#include <string>

namespace zandrel {

/// Saves a rectangle of what the screen shows as a picture file. A host that can installs one as a service of the
/// runtime; without one, every capture fails.
class ScreenCapture {
public:
    /// `path` is where the picture went.
    using Done = std::function<void(bool saved, const std::string& path)>;

    virtual ~ScreenCapture() = default;
    /// `pixels` counts from the top left corner of the frame. The file is named relative to the writable folder.
    virtual void capture(Rect pixels, const std::string& fileName, Done done) = 0;
};

/// Through the installed service; it answers on a later turn of the loop, or at once with a failure.
void captureScreen(Rect pixels, const std::string& fileName, ScreenCapture::Done done);

} // namespace zandrel
