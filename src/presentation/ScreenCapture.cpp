/*
 * Hands a capture to the installed service; without one, `done` is called before captureScreen
 * returns, so it must not be empty.
 */
#include "presentation/ScreenCapture.h"

#include "engine/core/Runtime.h"

namespace zandrel {

void captureScreen(Rect pixels, const std::string& fileName, ScreenCapture::Done done) {
    if (auto* capturer = runtime().find<ScreenCapture>()) {
        capturer->capture(pixels, fileName, std::move(done));
    } else {
        done(false, {});
    }
}

} // namespace zandrel
