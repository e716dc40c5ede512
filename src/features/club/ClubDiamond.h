/*
 * Declares the popup that puts diamonds into one club or takes them out; it keeps the widgets and
 * the club's id, and leaves checks and waiting state to its ClubDiamondTransfer.
 */
#pragma once

#include "features/club/ClubDiamondTransfer.h"
#include "features/club/ClubScreen.h"

namespace zandrel {

class Label;
class TextInput;

/// The owner moves diamonds between the player's own stock and the club's.
class ClubDiamond final : public ClubPopup {
public:
    enum Control { BTN_CLOSE = 100, IMAGE_BG, TAG_MASK, BTN_CUN, BTN_QU };

    ClubDiamond(Node* scene, std::uint32_t groupId, int level);

private:
    void ctor() override;
    void onClubOutcome(const ClubOutcome& outcome) override;
    void onButtonClickedEvent(Control control);
    void transfer(ClubDiamondTransfer::Direction direction);

    std::uint32_t groupId_;
    ClubDiamondTransfer transfer_;
    // Null until ctor() has found it in the layout.
    Label* clubDiamonds_ = nullptr;
    Label* playerDiamonds_ = nullptr;
    TextInput* amount_ = nullptr;
};

} // namespace zandrel
