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

void lockButton(Widget& control) {
    control.setEnabled(false);
    control.after(buttonLockSeconds, [&control] { control.setEnabled(true); });
}

namespace {

constexpr const char* headName = "_head_";

void placeHead(Node& holder, const HeadInfo& info, float size) {
    holder.removeChildByName(headName);
    auto head = PopupInfoHead::createNormal(info, size - 1);
    head->enableInfoPop(false);
    head->setName(headName);
    // The holder is the avatar's place, as large as it is; the avatar is anchored at its centre.
    head->setPosition(size / 2, size / 2);
    holder.addChild(std::move(head));
}

} // namespace

void showProfileHead(Node& holder, std::uint32_t userId, float size,
                     std::function<void(const std::string& nickName, std::uint32_t gameId)> onProfile) {
    placeHead(holder, HeadInfo{.dwUserID = userId}, size);
    const Signature signature = RequestSigner::useridSign(userId);
    appdf::onHttpJsionTable(
        yl::servers().HTTP_URL + yl::WEB_API_PATH, "GET",
        fmt::format("action=GetUserInfo&userid={}&time={}&sign={}", userId, signature.time, signature.sign),
        whileAlive(holder, [&holder, userId, size, onProfile = std::move(onProfile)](
                               const std::optional<Json>& reply, const std::optional<std::string>&) {
            if (!reply || !(*reply)["data"].isObject()) {
                return;
            }
            const Json& data = (*reply)["data"];
            HeadInfo info{.dwUserID = userId};
            const Json& valid = data["valid"];
            if (!valid.isNull() && valid.boolean() != std::optional(false)) {
                info.szNickName = json_fields::textOf(data["NickName"]);
                info.dwCustomID = static_cast<std::uint32_t>(json_fields::longOf(data["CustomID"]));
                placeHead(holder, info, size);
                if (onProfile) {
                    onProfile(info.szNickName, static_cast<std::uint32_t>(json_fields::longOf(data["GameID"])));
                }
                return;
            }
            placeHead(holder, info, size);
        }));
}

} // namespace club

void ClubPopup::claimView() {
    clubFrame().setViewFrame(this, [this](const ClubOutcome& outcome) { onClubOutcome(outcome); });
}

void ClubPopup::onExit() {
    clubFrame().releaseView(this);
    PopupLayer::onExit();
}

} // namespace zandrel
