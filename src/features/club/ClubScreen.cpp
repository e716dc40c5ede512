/*
 * Gives the club screens their shared helpers and ties a club pop-up to the club session.
 * showProfileHead signs a request for a user's profile, passes the reply through readProfile and
 * draws the avatar with placeHead, which may run twice for one call: first from the user id alone,
 * then from the profile. A pop-up registers as the session's view with claimView and gives that up
 * in onExit.
 */
#include "features/club/ClubScreen.h"

#include "account/JsonFields.h"
#include "account/RequestSigner.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Lifetime.h"
#include "engine/widgets/Widget.h"
#include "foundation/Servers.h"
#include "foundation/WebRequest.h"
#include "ui/avatar/PopupInfoHead.h"

#include <fmt/format.h>

namespace zandrel {
namespace club {

std::uint32_t playerId() {
    return loginState().tabAccountInfo.dwUserID;
}

bool isOwner(const tagIMGroupProperty& club) {
    return club.dwCreaterID == playerId();
}

std::string shortTime(const SYSTEMTIME& time) {
    return fmt::format("{}.{} {}:{}", time.wMonth, time.wDay, time.wHour, time.wMinute);
}

// The control ends up enabled after the delay, whatever its state was before the call.
void lockButton(Widget& control) {
    control.setEnabled(false);
    control.after(buttonLockSeconds, [&control] { control.setEnabled(true); });
}

namespace {

void placeHead(Node& holder, const HeadInfo& info, const ProfileHead& style) {
    // The old avatar goes first, so that the redraw with the profile does not stack a second one
    // on it.
    holder.removeChildByName(style.name);
    auto head = PopupInfoHead::createNormal(info, style.size);
    head->enableInfoPop(false);
    head->setName(style.name);
    // The avatar is anchored at its centre, and stands at the centre of its holder.
    const Size room = holder.size();
    // Each axis falls back on its own: in a holder without a width, an avatar of size 80 stands at
    // x = 40.
    head->setPosition(room.width > 0 ? room.width / 2 : style.size / 2,
                      room.height > 0 ? room.height / 2 : style.size / 2);
    holder.addChild(std::move(head));
}

} // namespace

std::optional<Profile> readProfile(const std::optional<Json>& reply, std::uint32_t userId, FaceKey faceKey) {
    if (!reply || !(*reply)["data"].isObject()) {
        return std::nullopt;
    }
    const Json& data = (*reply)["data"];
    const Json& valid = data["valid"];
    if (valid.isNull() || valid.boolean() == std::optional(false)) {
        return std::nullopt;
    }
    const Json& faceId = data[faceKey == FaceKey::CustomFaceID ? "CustomFaceID" : "CustomID"];
    // Clamped before the narrowing cast, which would otherwise wrap: -1 becomes 0, and 5000000000
    // becomes 4294967295.
    return Profile{.head = {.dwUserID = userId,
                            .dwCustomID = static_cast<std::uint32_t>(
                                std::clamp<std::int64_t>(json_fields::longOf(faceId), 0, UINT32_MAX)),
                            .szNickName = json_fields::textOf(data["NickName"])},
                   .gameId = static_cast<std::uint32_t>(
                       std::clamp<std::int64_t>(json_fields::longOf(data["GameID"]), 0, UINT32_MAX))};
}

void showProfileHead(Node& holder, std::uint32_t userId, const ProfileHead& style,
                     std::function<void(const Profile&)> onProfile) {
    if (style.beforeProfile) {
        placeHead(holder, HeadInfo{.dwUserID = userId}, style);
    }
    const Signature signature = RequestSigner::useridSign(userId);
    appdf::onHttpJsionTable(
        yl::servers().HTTP_URL + yl::WEB_API_PATH, "GET",
        fmt::format("action=GetUserInfo&userid={}&time={}&sign={}", userId, signature.time, signature.sign),
        whileAlive(holder, [&holder, userId, style, onProfile = std::move(onProfile)](
                               const std::optional<Json>& reply, const std::optional<std::string>&) {
            // An invalid reply returns before placeHead, so the avatar of the user id alone, if
            // there is one, stays.
            const auto profile = readProfile(reply, userId, style.faceKey);
            if (!profile) {
                return;
            }
            placeHead(holder, profile->head, style);
            if (onProfile) {
                onProfile(*profile);
            }
        }));
}

} // namespace club

void ClubPopup::claimView() {
    // The callback captures `this`, which is why onExit has to release the view.
    clubFrame().setViewFrame(this, [this](const ClubOutcome& outcome) { onClubOutcome(outcome); });
}

void ClubPopup::onExit() {
    clubFrame().releaseView(this);
    PopupLayer::onExit();
}

} // namespace zandrel
