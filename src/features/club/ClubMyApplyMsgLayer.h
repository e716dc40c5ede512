#pragma once

#include "features/club/ClubScreen.h"

namespace zandrel {

class ListView;

/// The player's own applications to clubs, with their state: a pending one can be revoked, an answered one deleted.
class ClubMyApplyMsgLayer final : public ClubPopup {
public:
    enum Control { BTN_CLOSE = 100, IMAGE_BG, TAG_MASK, BTN_RETURNALL, BTN_REMOVEALL, BTN_RETURN, BTN_REMOVE };

    ClubMyApplyMsgLayer(Node* scene, int level);

    void animationRemove() override { removeAtOnce(); }

private:
    void ctor() override;
    void onClubOutcome(const ClubOutcome& outcome) override;
    void onTransitionOutFinish() override { removeFromParent(); }
    void onButtonClickedEvent(Control control);
    void refresh();
    void drawList();
    /// Sends one delete request for every application that `wanted` picks, in list order.
    void deleteEach(const std::function<bool(const tagIMApplyMessage&)>& wanted);
    void deleteMessage(std::uint32_t messageId);

    std::vector<tagIMApplyMessage> m_tabMsg;
    Node* root_ = nullptr;
    ListView* list_ = nullptr;
};

} // namespace zandrel
