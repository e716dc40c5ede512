#pragma once

#include "features/club/ClubScreen.h"

namespace zandrel {

class ListView;

/// The owner's review of the applications to join the club on show: approve or refuse one, or all of them.
class ClubApplyMsgLayer final : public ClubPopup {
public:
    enum Control { BTN_CLOSE = 100, IMAGE_BG, TAG_MASK, BTN_PASSALL, BTN_DELETEALL, BTN_PASS, BTN_DELETE };

    ClubApplyMsgLayer(Node* scene, int level);

    void onSubApplyMessageList();
    /// The pending applications to the session's current club, in the session's order.
    static std::vector<tagIMApplyMessage> applicationsToCurrentClub();

private:
    void ctor() override;
    void onClubOutcome(const ClubOutcome& outcome) override;
    void onTransitionOutBegin() override;
    void onButtonClickedEvent(Control control);
    void drawList();
    /// Whether the touch that a row's button reports was a tap on it.
    [[nodiscard]] bool isTap(const Widget& button) const;
    void answer(const tagIMApplyMessage& message, std::uint8_t status);

    std::vector<tagIMApplyMessage> applications_;
    Node* root_ = nullptr;
    ListView* list_ = nullptr;
};

} // namespace zandrel
