#pragma once

#include "features/club/ClubScreen.h"

namespace zandrel {

class Label;
class ListView;

namespace club {

/// The club id as typed on the keypad: a number, not a text of digits.
class TypedClubId {
public:
    /// A number above this takes no further digit.
    static constexpr std::uint64_t largestGrowing = 100000;

    void push(int digit);
    void removeLast() { value_ /= 10; }
    void clear() { value_ = 0; }
    [[nodiscard]] std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0;
};

/// True when the player's applications hold one to the club that is pending or was agreed.
bool isClubHaveApply(const std::vector<tagIMApplyMessage>& applications, std::uint32_t groupId);
/// Applied clubs first, then the others; each by members, fewest first.
void sortForJoining(std::vector<tagIMGroupProperty>& clubs, const std::vector<tagIMApplyMessage>& applications);

} // namespace club

/// Finds clubs, recommended or by the id typed on a keypad, and sends applications to join them.
class ClubJionLayer final : public ClubPopup {
public:
    enum Control { BTN_CLOSE = 100, IMAGE_BG, TAG_MASK, IMAGE_EDIT, BTN_SERCH, BTN_BACK, BTN_DELETE, BTN_ARROW };

    /// The search that asks for the clubs the server recommends.
    static constexpr std::uint32_t recommended = 0xFFFFFFFF;

    ClubJionLayer(Node* scene, int level);

    void animationRemove() override { removeAtOnce(); }
    [[nodiscard]] const std::vector<tagIMGroupProperty>& clubs() const { return m_tabClubList; }

private:
    void ctor() override;
    void onClubOutcome(const ClubOutcome& outcome) override;
    void onTransitionOutFinish() override { removeFromParent(); }
    void onButtonClickedEvent(Control control);
    void onDigit(int digit);
    void showTyped();
    void search(std::uint32_t groupId);
    void showKeypad(bool shown);
    void onSubSerchGroupResult(const std::vector<tagIMGroupProperty>& found);
    void drawList();
    void apply(std::uint32_t groupId);
    [[nodiscard]] std::string joinedTips() const;

    std::vector<tagIMGroupProperty> m_tabClubList;
    club::TypedClubId m_inputNum;
    bool bIsShowKeyBoard = false;
    bool bIsHaveJoin = false;
    Node* root_ = nullptr;
    ListView* list_ = nullptr;
    Label* tips_ = nullptr;
};

} // namespace zandrel
