#pragma once

// Nothing in this build opens the referrer's binding on its own: the referral centre, which nothing opens either, binds
// a referrer on its own panel. What would is a control that opens popups::BindAccountLayer through the lobby scene.

#include "account/ModifyFrame.h"
#include "ui/TransitionLayer.h"

#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

class TextInput;

/// The game id of a referrer as typed, or the refusal to show. Dots are dropped first.
struct ReferrerCheck {
    std::optional<std::uint32_t> gameId;
    std::string_view refusal;
};
ReferrerCheck checkReferrerId(std::string_view typed, std::uint32_t ownGameId);

/// Binds the friend who brought the player, once, for diamonds. Any answer closes it. Its texts are fixed and the
/// same in every language.
class BindAccountLayer : public TransitionLayer {
public:
    BindAccountLayer(Node* scene, int level) : TransitionLayer(scene, level) {}

    void animationRemove() override { close(); }

private:
    void ctor() override;
    void onTransitionInBegin() override { sendShowEvent(); }
    void onTransitionInFinish() override;
    void onTransitionOutBegin() override { sendHideEvent(); }
    void onTransitionOutFinish() override { finishRemoval(); }
    void onExit() override;

    bool takeTap();
    void close();
    void bind();
    void onModifyCallBack(const ProfileOutcome& outcome);

    std::shared_ptr<ModifyFrame> modifyFrame_;
    Node* panel_ = nullptr;
    TextInput* entry_ = nullptr;
    bool typing_ = false;
    bool closing_ = false;
};

} // namespace zandrel
