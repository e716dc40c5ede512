#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The pictures that players have uploaded as their faces. It draws them itself.
class FaceService : public Module {
public:
    explicit FaceService(Sandbox& sandbox);

private:
    Json faceOf(const WebCall& call);

    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
