#pragma once

#include "engine/widgets/TextInput.h"
#include "features/club/ClubScreen.h"

namespace zandrel {

class Label;
class TextInput;

namespace club {

inline constexpr const char* ownerPaysText = "群主支付";
inline constexpr const char* playersPayText = "玩家支付";

/// The other pay mode; a mode that is neither stays.
std::uint8_t togglePayMode(std::uint8_t mode);
/// The share title of a club: its id, at least six digits.
std::string clubShareTitle(std::uint32_t groupId);

} // namespace club

/// One club: its name, members, owner, id, introduction and pay mode. Anyone shares it and copies its id; its owner
/// also dismisses it, changes its pay mode and rewrites its introduction.
class ClubInfoLayer final : public ClubPopup {
public:
    enum Control {
        BTN_CLOSE = 100,
        IMAGE_BG,
        TAG_MASK,
        BTN_DISMISS,
        BTN_SHARE,
        BTN_PAYMODE,
        BTN_COPY,
        BTN_SAVE,
        BTN_EDIT
    };

    ClubInfoLayer(Node* scene, std::uint32_t groupId, int level);

    void onSubUpdateGroup();

private:
    void ctor() override;
    void onClubOutcome(const ClubOutcome& outcome) override;
    void onButtonClickedEvent(Control control);
    void showPayMode();
    void editOrSave();
    void onIntroductionEvent(InputEvent event);
    void sendIntroduction(const std::string& introduction);
    void dismissClub();
    void share();

    std::uint32_t groupId_;
    /// The club as it was when the screen opened; what the owner changes is sent, and counts once the server says so.
    tagIMGroupItem club_;
    std::uint8_t bPayMode = 0;
    bool isBtnEdit = true;
    bool m_bBeginEdit = false;
    bool typing_ = false;
    bool owner_ = false;
    Node* root_ = nullptr;
    Label* introduction_ = nullptr;
    TextInput* edit_ = nullptr;
};

} // namespace zandrel
