#pragma once

#include "engine/scene/Node.h"

namespace zandrel {

class Label;
class LoadingBar;

/// What the welcome scene shows: the logo, the maker's line and, during an update, the progress.
class WelcomeView final : public Node {
public:
    void showProgress(bool shown);
    void setPercent(int percent);
    /// Covers the screen while the limit gate decides, if the build has a picture for that.
    void showGateCover(bool shown);

private:
    void ctor() override;

    Node* root_ = nullptr;
    LoadingBar* bar_ = nullptr;
    Label* percent_ = nullptr;
    Node* spark_ = nullptr;
};

} // namespace zandrel
