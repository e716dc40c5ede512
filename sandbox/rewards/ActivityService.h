#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

/// The catalog's "activities" for the activity board, with the banners that it downloads from "/activity/".
class ActivityService : public Module {
public:
    explicit ActivityService(Sandbox& sandbox);

    /// As the board takes them: a banner address that the catalog gives from "/" is one of this server's.
    Json activities() const;

private:
    Sandbox& sandbox_;
};

} // namespace zandrel::sandbox
