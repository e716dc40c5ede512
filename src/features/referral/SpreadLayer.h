#pragma once

// Nothing in this build opens the referral centre: the lobby has no control for it. What would is a control that
// opens popups::SpreadLayer through the lobby scene, as the referral feature registers it.

#include "account/ModifyFrame.h"
#include "account/UserDetails.h"
#include "account/UserParts.h"
#include "engine/widgets/TextInput.h"
#include "ui/TransitionLayer.h"

#include <optional>
#include <string>
#include <vector>

namespace zandrel {

class Json;

/// How a gift box looks for so many valid friends.
struct GiftBoxLook {
    bool enabled = true;
    bool claimedMark = false;
    bool frame = false;
    bool pulse = false;
    int opacity = 255;
    std::string invite; ///< The friends it needs.
};
GiftBoxLook giftBoxLook(const SpreadGift& gift, std::int64_t friends);

/// What a claim's reply gave, from the box's own figures, and the toast that says so.
struct GiftBoxClaim {
    bool granted = false;
    std::int64_t diamonds = 0;
    std::int64_t trumpets = 0;
    std::string message;
};
/// Null when the reply is no record.
std::optional<GiftBoxClaim> giftBoxClaim(const Json& reply, const SpreadGift& gift);

/// The referral centre: the player's own code, the valid friends brought in, gift boxes that open at friend counts,
/// and the referrer to bind once. Its texts are fixed and the same in every language.
class SpreadLayer final : public TransitionLayer {
public:
    static constexpr int boxCount = 5;

    /// Works on the login's part of the user record, which the pop-up that the registry makes takes from the record.
    explicit SpreadLayer(Node* scene = nullptr, int level = SECOND_LEVEL) : SpreadLayer(scene, level, loginState()) {}
    SpreadLayer(Node* scene, int level, LoginState& login) : TransitionLayer(scene, level), login_(login) {}

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onExit() override;
    void onOtherShowEvent() override { setVisible(false); }
    void onOtherHideEvent() override { setVisible(true); }

    void bindControls(Node& root);
    /// The keyboard guard: false for the tap that only closed the keyboard.
    bool takeTap();
    void close();
    void openEntry();
    /// The entry's visible face, with a hint while it is empty.
    void showAgent(const std::string& text);
    void onEditEvent(InputEvent event);
    void bind();
    void showBinding();
    void onModifyCallBack(const ProfileOutcome& outcome);
    void refreshGiftBox();
    void onBoxClickedEvent(int box);
    void onBoxClaimed(const std::optional<Json>& reply, std::int64_t configId);
    [[nodiscard]] Widget& box(int number) const;

    /// The account's game id, the referrer, the referral's figures and link, the diamonds and trumpets claimed.
    LoginState& login_;
    std::shared_ptr<ModifyFrame> session_;
    Node* panel_ = nullptr;
    TextInput* entry_ = nullptr; ///< Null until the opening has finished.
    std::string shareLink_;
    std::int64_t friends_ = 0;
    std::vector<SpreadGift> gifts_;
    bool typing_ = false;
};

} // namespace zandrel
