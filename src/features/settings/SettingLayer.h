#pragma once

#include "account/UserParts.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

/// Music, sound effects, vibration and language. Every change takes effect, and is stored, at once.
class SettingLayer : public TransitionLayer {
public:
    using TransitionLayer::TransitionLayer;

    void animationRemove() override { scaleTransitionOut(panel_); }

private:
    void ctor() override;
    void onExit() override;
    void onTransitionOutFinish() override { finishRemoval(); }

    void close();
    void chooseLanguage(bool english);
    void updateLanguageView(bool english);

    DeviceSettings& settings_ = deviceSettings();
    Node* panel_ = nullptr;
};

} // namespace zandrel
