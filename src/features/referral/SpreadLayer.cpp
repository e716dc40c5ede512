#include "features/referral/SpreadLayer.h"

#include "account/RequestSigner.h"
#include "account/SystemConfig.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Lifetime.h"
#include "engine/io/Json.h"
#include "engine/layout/Timeline.h"
#include "engine/widgets/Texts.h"
#include "features/referral/BindAccountLayer.h"
#include "foundation/Servers.h"
#include "foundation/Settings.h"
#include "foundation/WebRequest.h"
#include "net/SessionManager.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Inputs.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* layoutName = "spread/SpreadLayer.csb";
constexpr double shortToast = 1;
constexpr double longToast = 2;
constexpr int dimmed = 125;
constexpr int claimedOpacity = 200;
constexpr std::size_t entryLength = 6;

Action pulse() {
    return act::forever(
        act::sequence({act::scaleTo(0.1, 1.3F), act::delay(0.1), act::scaleTo(0.2, 1.0F), act::delay(1.2)}));
}

} // namespace

GiftBoxLook giftBoxLook(const SpreadGift& gift, std::int64_t friends) {
    GiftBoxLook look{.invite = fmt::format("{}位好友", gift.SpreadNum)};
    if (friends < gift.SpreadNum) {
        return look;
    }
    look.claimedMark = gift.Flag;
    look.enabled = !gift.Flag;
    look.opacity = gift.Flag ? claimedOpacity : 255;
    look.pulse = !gift.Flag;
    look.frame = !gift.Flag;
    return look;
}

std::optional<GiftBoxClaim> giftBoxClaim(const Json& reply, const SpreadGift& gift) {
    if (!reply.isObject()) {
        return std::nullopt;
    }
    GiftBoxClaim claim{.message = reply["msg"].text().value_or("")};
    const Json& data = reply["data"];
    if (!data.isObject() || !data.has("valid") || data["valid"] == Json(false)) {
        return claim;
    }
    claim.granted = true;
    claim.message.clear();
    if (const auto diamonds = gift.PresentDiamond.value_or(0); diamonds != 0) {
        claim.diamonds = diamonds;
        claim.message = fmt::format("恭喜获得 {} 钻石奖励!", diamonds);
    }
    if (const auto trumpets = gift.PresentPropNum.value_or(0); trumpets != 0) {
        claim.trumpets = trumpets;
        claim.message += fmt::format("恭喜获得 {} 个大喇叭奖励!", trumpets);
    }
    return claim;
}

void SpreadLayer::ctor() {
    session_ = SessionManager::getInstance().createLoginSession<ModifyFrame>(
        std::bind_front(&SpreadLayer::onModifyCallBack, this), this);
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("sp_bg");
    bindControls(*root);

    const SystemConfig& config = processState().tabSystemConfig;
    const auto bindReward = config.BindSpreadPresent.value_or(0);
    Node* tips = root->require("panel_mask_2");
    setText(*tips->require("txt_1"), fmt::format("输入好友的游戏ID, 即可获得{}钻石奖励！", bindReward));
    setText(*tips->require("txt_2"), fmt::format("成功邀请的好友完成约战{}局后, 即成为有效好友, 可获得宝箱奖励!",
                                                 config.EffectiveFriendGame.value_or(0)));
    tips->setVisible(false);

    setText(*panel_->require("txt_invite"), "0");
    for (int number = 1; number <= boxCount; ++number) {
        box(number).setEnabled(false);
        for (const char* prefix : {"sp_havegot_", "sp_boxframe_", "invite_"}) {
            panel_->require(fmt::format("{}{}", prefix, number))->setVisible(false);
        }
    }
    setText(*panel_->require("txt_myCode"), std::to_string(login_.tabAccountInfo.dwGameID));
    setText(*panel_->require("Node_noBlind/txt_bind"), fmt::format("/{}", bindReward));
    showAgent(login_.tabPlusInfo.szSpreaderAccount);
    setText(*panel_->require("Node_blinded/txt_blindCode"), login_.tabPlusInfo.szSpreaderAccount);
    panel_->require<Widget>("Node_noBlind/editbg")->setEnabled(true);
    panel_->require("Node_noBlind")->setVisible(login_.tabPlusInfo.szSpreaderAccount.empty());
    panel_->require("Node_blinded")->setVisible(!login_.tabPlusInfo.szSpreaderAccount.empty());

    const auto timeline = ExternalFun::loadTimeLine(layoutName);
    timeline->runOn(*root);
    timeline->gotoFrameAndPlay(0, true);
    shareLink_ = login_.tabSpreadInfo.sharelink.value_or(yl::servers().HTTP_URL);

    registerEventListenr();
    root->layoutNow();
    scaleTransitionIn(panel_);
}

void SpreadLayer::bindControls(Node& root) {
    const auto guarded = [this](void (SpreadLayer::*action)()) {
        return [this, action] {
            if (takeTap()) {
                (this->*action)();
            }
        };
    };
    auto* tips = root.require<Widget>("panel_mask_2");
    bindButtons(*panel_, {{"btn_close", guarded(&SpreadLayer::close)}});
    bindButtons(root, {{"panel_mask", guarded(&SpreadLayer::close)},
                       {"editbg", guarded(&SpreadLayer::openEntry)},
                       {"btn_tips", [this, tips] {
                            if (takeTap()) {
                                tips->setVisible(true);
                            }
                        }}});
    const auto hideTips = [this, tips] {
        if (takeTap()) {
            tips->setVisible(false);
        }
    };
    bindButton(*tips, hideTips);
    bindButtons(*tips->require("image_tips"), {{"btn_close", hideTips}});
    bindButtons(*panel_, {{"btn_copy",
                           [this] {
                               if (takeTap()) {
                                   MultiPlatform::getInstance().copyToClipboard(shareLink_);
                               }
                           }},
                          {"btn_invite",
                           [this] {
                               if (!takeTap()) {
                                   return;
                               }
                               if (auto* lobby = sceneAs<LobbyHost>()) {
                                   lobby->popTargetShare({}, getLevel() + 1);
                               }
                           }},
                          {"btn_bind", guarded(&SpreadLayer::bind)}});
    for (int number = 1; number <= boxCount; ++number) {
        bindButton(box(number), [this, number] { onBoxClickedEvent(number); });
    }
    // The panel only takes its taps, which still count for the keyboard guard.
    root.require<Widget>("sp_bg")->onClick([this] { takeTap(); });
}

Widget& SpreadLayer::box(int number) const {
    return *panel_->require<Widget>(fmt::format("image_giftbox_{}", number));
}

void SpreadLayer::onTransitionInFinish() {
    entry_ = ExternalFun::replaceEditBox(*panel_->require<TextInput>("Node_noBlind/edit_agent"),
                                         {.maxLen = entryLength, .inputMode = InputMode::Numeric});
    entry_->setPlaceholder("");
    entry_->onEvent([this](InputEvent event) { onEditEvent(event); });
    auto* bindButton = panel_->require<Widget>("Node_noBlind/btn_bind");
    if (const std::string referrer = login_.tabPlusInfo.szSpreaderAccount; !referrer.empty()) {
        entry_->setEnabled(false);
        entry_->setPlaceholder(referrer);
        showAgent(referrer);
        bindButton->setOpacity(dimmed);
        bindButton->setEnabled(false);
    } else {
        showAgent("");
    }
    panel_->require("Node_noBlind")->setVisible(login_.tabPlusInfo.szSpreaderAccount.empty());
    panel_->require("Node_blinded")->setVisible(!login_.tabPlusInfo.szSpreaderAccount.empty());
    panel_->require<Widget>("Node_noBlind/editbg")->setEnabled(login_.tabPlusInfo.szSpreaderAccount.empty());

    const SpreadInfo& info = login_.tabSpreadInfo;
    shareLink_ = info.sharelink.value_or(yl::servers().HTTP_URL);
    friends_ = info.friendcount;
    setText(*panel_->require("txt_invite"), std::to_string(friends_));
    if (!info.list.empty()) {
        gifts_ = info.list;
        refreshGiftBox();
    }
    if (!login_.tabPlusInfo.bQueryInfo) {
        showPopWait();
        session_->onQueryUserInfo();
    }
}

void SpreadLayer::onExit() {
    if (session_->onConnectionIsActive()) {
        session_->onCloseSocket();
    }
    session_->onClean();
    session_->unsubscribe();
}

bool SpreadLayer::takeTap() {
    // On a phone the tap that closes the keyboard does not also press a control.
    if (settings().platform != Platform::Desktop && typing_) {
        typing_ = false;
        return false;
    }
    return true;
}

void SpreadLayer::close() {
    finishRemoval();
}

// The referrer

void SpreadLayer::openEntry() {
    if (entry_ == nullptr || !entry_->isEnabled()) {
        return;
    }
    panel_->require<Widget>("Node_noBlind/editbg")->setEnabled(false);
    entry_->beginEditing();
}

void SpreadLayer::showAgent(const std::string& text) {
    setText(*panel_->require("Node_noBlind/txt_agent"), text);
    panel_->require("Node_noBlind/txt_hint")->setVisible(text.empty());
}

void SpreadLayer::onEditEvent(InputEvent event) {
    switch (event) {
    case InputEvent::Began: typing_ = !entry_->text().empty(); break;
    case InputEvent::Changed:
        typing_ = !entry_->text().empty();
        showAgent(std::string(entry_->text()));
        break;
    case InputEvent::Return:
    case InputEvent::Ended:
        // A keyboard closed without its return key ends the entry too, or the box could not be opened again.
        showAgent(std::string(entry_->text()));
        panel_->require<Widget>("Node_noBlind/editbg")->setEnabled(login_.tabPlusInfo.szSpreaderAccount.empty());
        break;
    }
}

void SpreadLayer::bind() {
    if (entry_ == nullptr) {
        return;
    }
    const auto check = checkReferrerId(entry_->text(), login_.tabAccountInfo.dwGameID);
    if (!check.gameId) {
        showToast(std::string(check.refusal), shortToast);
        return;
    }
    showPopWait();
    session_->onBindSpreader(*check.gameId);
}

void SpreadLayer::onModifyCallBack(const ProfileOutcome& outcome) {
    if (std::holds_alternative<SessionClosed>(outcome)) {
        return;
    }
    dismissPopWait();
    const std::string text = std::visit(Overloaded{[](const SpreaderBound& bound) { return bound.text; },
                                                   [](const OperateOutcome& answer) { return answer.text; },
                                                   [](const SessionFailed& failed) { return failed.text; },
                                                   [](const auto&) { return std::string(); }},
                                        outcome);
    if (!text.empty()) {
        showToast(text, longToast);
    }
    if (std::holds_alternative<SpreaderBound>(outcome) || std::holds_alternative<ProfileRead>(outcome)) {
        showBinding();
    }
}

void SpreadLayer::showBinding() {
    const std::string referrer = login_.tabPlusInfo.szSpreaderAccount;
    panel_->require<Widget>("Node_noBlind/editbg")->setEnabled(referrer.empty());
    if (referrer.empty()) {
        return;
    }
    if (entry_ != nullptr) {
        entry_->setPlaceholder(referrer);
        entry_->setEnabled(false);
    }
    showAgent(referrer);
    auto* bindButton = panel_->require<Widget>("Node_noBlind/btn_bind");
    bindButton->setOpacity(dimmed);
    bindButton->setEnabled(false);
    setText(*panel_->require("Node_blinded/txt_blindCode"), referrer);
    panel_->require("Node_noBlind")->setVisible(false);
    panel_->require("Node_blinded")->setVisible(true);
}

// The gift boxes

void SpreadLayer::refreshGiftBox() {
    for (std::size_t k = 0; k < gifts_.size() && k < boxCount; ++k) {
        const int number = static_cast<int>(k + 1);
        const GiftBoxLook look = giftBoxLook(gifts_[k], friends_);
        Widget& gift = box(number);
        gift.setVisible(true);
        gift.setEnabled(look.enabled);
        gift.setOpacity(look.opacity);
        Node* invite = panel_->require(fmt::format("invite_{}", number));
        setText(*invite, look.invite);
        invite->setVisible(true);
        if (friends_ < gifts_[k].SpreadNum) {
            continue;
        }
        panel_->require(fmt::format("sp_havegot_{}", number))->setVisible(look.claimedMark);
        panel_->require(fmt::format("sp_boxframe_{}", number))->setVisible(look.frame);
        gift.stopAllActions();
        gift.setScale(1);
        if (look.pulse) {
            gift.runAction(pulse());
        }
    }
}

void SpreadLayer::onBoxClickedEvent(int number) {
    if (!takeTap()) {
        return;
    }
    const auto index = static_cast<std::size_t>(number - 1);
    if (index >= gifts_.size() || !gifts_[index].ConfigID) {
        return;
    }
    const SpreadGift& gift = gifts_[index];
    if (friends_ < gift.SpreadNum) {
        showToast(fmt::format("游戏推广好友未达到{}人, 无法领取奖励!", gift.SpreadNum), shortToast);
        return;
    }
    showPopWait();
    const std::int64_t configId = *gift.ConfigID;
    const std::string query =
        fmt::format("action=receivespreadaward&{}&configid={}", requestSigner().urlUserIdSignParam(), configId);
    // The amounts are the box's own, so a reply that comes after the screen has gone changes nothing.
    appdf::onHttpJsionTable(yl::servers().HTTP_URL + yl::WEB_API_PATH, "GET", query,
                            whileAlive(*this, [this, configId](const std::optional<Json>& reply, const auto&) {
                                onBoxClaimed(reply, configId);
                            }));
}

void SpreadLayer::onBoxClaimed(const std::optional<Json>& reply, std::int64_t configId) {
    dismissPopWait();
    const auto found = std::ranges::find(gifts_, std::optional(configId), &SpreadGift::ConfigID);
    if (!reply || found == gifts_.end()) {
        return;
    }
    const auto claim = giftBoxClaim(*reply, *found);
    if (!claim) {
        return;
    }
    if (claim->granted) {
        login_.tabAccountInfo.lDiamond += claim->diamonds;
        login_.nLargeTrumpetCount += claim->trumpets;
        found->Flag = true;
        refreshGiftBox();
    }
    if (!claim->message.empty()) {
        showToast(claim->message, longToast);
    }
}

} // namespace zandrel
