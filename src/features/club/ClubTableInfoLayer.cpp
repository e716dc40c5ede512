/*
 * Shows one club table in a pop-up and lets the player join it or invite others. ctor fills the
 * layout from the stored parameters and binds the buttons, while each player's cell is completed
 * later, when club::showProfileHead gets the profile. join passes the room id to the private-room
 * frame and then drops the club connection; invite sends a title made by tableShareTitle to the
 * SMS share target.
 */
#include "features/club/ClubTableInfoLayer.h"

#include "engine/scene/Label.h"
#include "engine/widgets/ScrollView.h"
#include "foundation/Servers.h"
#include "foundation/Sharing.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "table/privateroom/PriFrame.h"
#include "table/privateroom/PriRoom.h"

#include <fmt/format.h>

namespace zandrel {
namespace club {

std::string tablePayText(const tagPersonalTableInfo& table) {
    // The play mode outranks the pay mode: with cbPlayMode 1 the table reads as free even if
    // cbPayMode is 0.
    if (table.cbPlayMode == 1) {
        return "免费";
    }
    return table.cbPayMode == 0 ? "房主支付" : "AA支付";
}

std::string tableRuleText(const std::optional<std::vector<std::string>>& rules) {
    if (!rules || rules->empty()) {
        return "基本玩法";
    }
    return fmt::format("{}", fmt::join(*rules, ","));
}

std::string tableShareTitle(std::uint32_t groupId, std::uint32_t roomId) {
    // The width is a minimum, so 42 becomes 000042 while 1234567 keeps its seven digits.
    return fmt::format("【亲友圈ID: {:06}】: 房间ID: {:06}", groupId, roomId);
}

} // namespace club

namespace {

constexpr float faceSize = 80;

} // namespace

// `param` is moved into param_ first, and m_tabUserInfo is then copied from param_, not from the
// emptied argument. This relies on param_ being declared before m_tabUserInfo.
ClubTableInfoLayer::ClubTableInfoLayer(Node* scene, ClubTableParam param, int level)
    : ClubPopup(scene, level), param_(std::move(param)), m_tabUserInfo(param_.userinfo) {}

void ClubTableInfoLayer::ctor() {
    setName("ClubTableInfoLayer");
    auto* root = ExternalFun::loadRootCSBNew("club/club_roomInfo1.csb", *this);
    const tagPersonalTableInfo& table = param_.Roominfo;
    root->require<Label>("fz_name")->setText(table.szNickName);
    root->require<Label>("df_score")->setText(std::to_string(table.dwDrawTimeLimit));
    root->require<Label>("feeType")->setText(club::tablePayText(table));
    root->require<Label>("txt_wanfa")->setText(club::tableRuleText(param_.cbRule));
    root->require<Label>("Text_1")->setText(fmt::format("{}/{}", table.wCurSitPlayer, table.wJoinGamePeopleCount));
    root->require<Label>("time1")->setText(table.szCreateTime);
    auto* players = root->require<ListView>("Panel_1");
    for (const std::uint32_t userId : m_tabUserInfo) {
        Widget* cell = players->addItem();
        cell->setName(fmt::format("player_{}", userId));
        // The profile callback keeps these raw pointers. They belong to the same cell as nodeFace,
        // the holder whose lifetime decides whether the callback still runs.
        auto* id = cell->require<Label>("ID");
        auto* name = cell->require<Label>("name");
        // The cell keeps its layout's look until the profile names the player.
        club::showProfileHead(
            *cell->require("nodeFace"), userId,
            {.faceKey = club::FaceKey::CustomFaceID, .size = faceSize, .beforeProfile = false, .name = "head"},
            [id, name](const club::Profile& profile) {
                id->setText(std::to_string(profile.gameId));
                name->setText(profile.head.szNickName);
            });
    }
    bindButtons(*root, {{"btn_close", &ClubTableInfoLayer::close},
                        {"sp_bg", [] {}},
                        {"panel_mask", &ClubTableInfoLayer::close},
                        {"Button_1", &ClubTableInfoLayer::join},
                        {"Button_1_0", &ClubTableInfoLayer::invite}});
    registerEventListenr();
    open(root->require("sp_bg"));
}

void ClubTableInfoLayer::join() {
    PriRoom& manager = PriRoom::getInstance();
    PriFrame* frame = manager.getNetFrame();
    // Without a frame the tap does nothing, and the club connection stays up.
    if (!frame) {
        return;
    }
    frame->onSearchRoom(param_.Roominfo.dwPersonalRoomID);
    // The club home enters this club again after the game, once the club connection has gone.
    manager.m_CurrentClubID = clubFrame().m_nCurrentClub;
    // Comes last, so that the club id is copied before the session is reset.
    clubFrame().reSetAndDisconnect();
}

// The club id in the title is the session's current club, while the room id comes from the table's
// record.
void ClubTableInfoLayer::invite() {
    // The lobby's share chooser spreads the referral link whoever asks, so the table's invitation goes straight to its
    // share target.
    MultiPlatform::getInstance().shareToTarget(
        yl::ThirdParty::SMS,
        [](const std::string& result) {
            // Any result other than the exact text "true" passes without a message.
            if (result == "true") {
                showToast("分享成功", club::toastSeconds);
            }
        },
        club::tableShareTitle(clubFrame().m_nCurrentClub, param_.Roominfo.dwPersonalRoomID),
        "我在亲友圈游戏，等你来参加！", yl::servers().HTTP_URL);
}

} // namespace zandrel
