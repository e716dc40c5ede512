#pragma once

#include "features/club/ClubScreen.h"

namespace zandrel {

class Label;
class ListView;

/// The entry of the clubs: it logs in to the club server and shows the clubs the player created and those the player
/// joined, side by side on cards. A card enters its club; the buttons create, find and join clubs.
class ClubMain final : public TransitionLayer {
public:
    enum Control {
        BTN_CLOSE = 100,
        IMAGE_BG,
        TAG_MASK,
        BTN_MSG,
        BTN_HELP,
        BTN_CREATE,
        IMAGE_EDIT,
        BTN_JOIN,
        CBT_MYCLUB,
        CBT_JOINCLUB
    };

    /// The layer stack builds it from the lobby scene.
    explicit ClubMain(Node* scene);

    void onRefreshInfo() override;
    /// The clubs of the selected tab, in the session's order.
    [[nodiscard]] const std::vector<tagIMGroupProperty>& shownClubs() const { return m_tabClubInfo; }

private:
    void ctor() override;
    void onTransitionInFinish() override { onRefreshInfo(); }
    void onTransitionOutFinish() override { removeFromParent(); }
    void onExit() override;

    void claimView();
    void onClubOutcome(const ClubOutcome& outcome);
    void onButtonClickedEvent(Control control);
    void onSelectedEvent(Control tab);
    void enterClub(const tagIMGroupProperty& club, Widget& control);
    void openClubRoom();
    void leave();

    Control m_nSelectBox = CBT_MYCLUB;
    std::vector<tagIMGroupProperty> m_tabClubInfo;
    Node* root_ = nullptr;
    ListView* list_ = nullptr;
    Label* count_ = nullptr;
};

} // namespace zandrel
