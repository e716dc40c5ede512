#pragma once

#include "features/club/ClubScreen.h"

#include <optional>
#include <variant>

namespace zandrel {

class TextInput;

namespace club {

inline constexpr const char* namePlaceholder = "请输入亲友圈名字";
inline constexpr const char* introductionPlaceholder = "请输入亲友圈描述";
/// A club's name takes six Chinese characters, or twelve letters.
inline constexpr std::size_t nameMaxBytes = 18;
inline constexpr std::size_t nameMaxCharacters = 12;
inline constexpr std::size_t introductionMaxCharacters = 64;

struct CreateRefused {
    std::string text; ///< For a toast, as it stands.
};

/// Checks the form's texts and builds the creation request, or says why not. `ownerPays` chooses the pay type.
std::variant<CreateRefused, ClubCreateRequest> checkCreateForm(const std::string& name, const std::string& introduction,
                                                               bool ownerPays);

} // namespace club

/// The form on which a player creates a club: its name, its introduction and who pays for its tables.
class ClubCreateLayer final : public ClubPopup {
public:
    enum Control { BTN_CLOSE = 100, IMAGE_BG, TAG_MASK, BTN_CREATE, CBT_PAYHOLDER, CBT_PAYAA };

    ClubCreateLayer(Node* scene, int level);

    void onSubCreateGroupSuccess();

private:
    void ctor() override;
    void onClubOutcome(const ClubOutcome& outcome) override;
    void onButtonClickedEvent(Control control);
    void selectPayType(bool ownerPays);
    void createClub();

    TextInput* name_ = nullptr;
    TextInput* introduction_ = nullptr;
    bool ownerPays_ = true;
    /// Set while a field is being edited: the next tap on close or the mask only ends it.
    bool editing_ = false;
};

} // namespace zandrel
