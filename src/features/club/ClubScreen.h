#pragma once

#include "features/club/ClubFrame.h"
#include "foundation/ResourceNames.h"
#include "ui/LobbyHost.h"
#include "ui/PopupLayer.h"
#include "ui/avatar/HeadInfo.h"

#include <optional>

namespace zandrel {

class Json;
class Widget;

namespace yl::csbName {
inline constexpr const char* ClubMainLayer = "club/club_MainLayer.csb";
inline constexpr const char* ClubCreateLayer = "club/club_CreateLayer.csb";
inline constexpr const char* ClubGameListLayer = "club/club_GameListLayer.csb";
inline constexpr const char* ClubAddClub = "club/club_addClub.csb";
inline constexpr const char* ClubMyApplyMsgLayer = "club/club_MyApplyMsgLayer.csb";
inline constexpr const char* ClubApplyMsgLayer = "club/club_ApplyMsgLayer.csb";
inline constexpr const char* ClubInfoLayer = "club/club_InfoLayer.csb";
inline constexpr const char* ClubDiamondLayer = "club/club_DiamondLayer.csb";
inline constexpr const char* ClubMemberLayer = "club/club_MemberLayer.csb";
inline constexpr const char* ClubHelpLayer = "club/club_HelpLayer.csb";
inline constexpr const char* ClubRuleTip = "club/club_RuleTip.csb";
} // namespace yl::csbName

namespace club {

/// How long a tapped club control stays deaf, so that one tap sends one request.
inline constexpr double buttonLockSeconds = 2.5;
inline constexpr double toastSeconds = 2;

/// The player's own user id.
std::uint32_t playerId();
/// True when the player created the club.
bool isOwner(const tagIMGroupProperty& club);
/// Month, day, hour and minute as the club screens write them: "5.7 9:5".
std::string shortTime(const SYSTEMTIME& time);
/// Disables the control for `buttonLockSeconds`.
void lockButton(Widget& control);

/// The profile key that names a user's uploaded picture. The club's profile replies carry two, and each screen reads
/// its own.
enum class FaceKey { CustomID, CustomFaceID };

/// What a valid public profile tells of its user.
struct Profile {
    HeadInfo head;
    std::uint32_t gameId = 0;
};

/// The profile in a "GetUserInfo" reply, with the picture id from `faceKey`; none unless `data` is an object whose
/// `valid` is present and not false.
std::optional<Profile> readProfile(const std::optional<Json>& reply, std::uint32_t userId, FaceKey faceKey);

/// How a screen shows a member's avatar.
struct ProfileHead {
    FaceKey faceKey = FaceKey::CustomID;
    float size = 0;              ///< Of the avatar itself.
    bool beforeProfile = true;   ///< An avatar of the user id alone stands until the profile comes; else none.
    std::string name = "_head_"; ///< The avatar's node name in its holder.
};

/// Places the avatar of `userId` at the centre of `holder`, and asks the web API for the user's public profile to
/// draw it again. A reply that comes after the holder has gone, its row rebuilt, changes nothing. `onProfile` hears a
/// valid profile, while the holder lasts.
void showProfileHead(Node& holder, std::uint32_t userId, const ProfileHead& style,
                     std::function<void(const Profile&)> onProfile = {});

} // namespace club

/// A club pop-up: it hears the club session while it is the session's view, and lets go of the session when it
/// leaves the scene, so that no reply reaches a screen that has gone.
class ClubPopup : public PopupLayer {
public:
    using PopupLayer::PopupLayer;

    /// The lobby that shows the screen; null where none does.
    [[nodiscard]] LobbyHost* lobby() const { return sceneAs<LobbyHost>(); }

protected:
    /// Makes this screen the one that hears the session's replies.
    void claimView();
    virtual void onClubOutcome(const ClubOutcome& /*outcome*/) {}
    void onExit() override;

    /// Opens another club screen over the lobby's pop-ups. Null without a lobby.
    template <typename T, typename... Args>
    T* openOver(Args&&... args) {
        auto* lobby = sceneAs<LobbyHost>();
        if (!lobby) {
            return nullptr;
        }
        auto screen = create<T>(&lobby->sceneNode(), std::forward<Args>(args)...);
        T* shown = screen.get();
        lobby->addPopLayer(std::move(screen));
        return shown;
    }
};

} // namespace zandrel
