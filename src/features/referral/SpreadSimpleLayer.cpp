#include "features/referral/SpreadSimpleLayer.h"

#include "account/GlobalUserItem.h"
#include "account/RequestSigner.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Lifetime.h"
#include "engine/io/Json.h"
#include "engine/widgets/Texts.h"
#include "foundation/PlainText.h"
#include "foundation/Servers.h"
#include "foundation/Sharing.h"
#include "foundation/WebRequest.h"
#include "platform/MultiPlatform.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Toast.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

constexpr const char* layoutName = "spread/SpreadLayer_simple.csb";
constexpr double toastSeconds = 2;
/// The two targets, from the first share button.
constexpr std::array shareTargets{yl::ThirdParty::WHATSAPP, yl::ThirdParty::FACEBOOK};

std::string signedQuery(std::string_view action) {
    const auto userId = loginState().tabAccountInfo.dwUserID;
    const Signature signature = RequestSigner::useridSign(userId);
    return fmt::format("action={}&userid={}&time={}&sign={}", action, userId, signature.time, signature.sign);
}

std::string webApi() {
    return yl::servers().HTTP_URL + yl::WEB_API_PATH;
}

void applyShareReward(const Json& reply) {
    const Json& data = reply["data"];
    if (!data.isObject() || data["rs"].integer() != 1) {
        return;
    }
    const std::int64_t diamonds = data["TimeShareDiamond"].integer().value_or(0);
    const Money gold = data["TimeShareGold"].integer().value_or(0);
    showToast(shareRewardText(diamonds, gold), toastSeconds);
    AccountInfo& account = loginState().tabAccountInfo;
    account.lDiamond += diamonds;
    user().setUserScore(account.lUserScore + gold);
}

} // namespace

std::string shareRewardText(std::int64_t diamonds, Money gold) {
    std::string text = "恭喜您获得 ";
    if (diamonds > 0) {
        text += fmt::format("{}钻石 ", diamonds);
    }
    if (gold > 0) {
        text += fmt::format("{}金币 ", gold);
    }
    return text + "的分享奖励!";
}

void SpreadSimpleLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(layoutName, *this);
    panel_ = root->require("sp_bg");
    bindButtons(*root, {{"btn_close", [this] { scaleTransitionOut(panel_); }},
                        {"panel_mask", [this] { scaleTransitionOut(panel_); }},
                        {"btn_share1", [this] { share(0); }},
                        {"btn_share2", [this] { share(1); }}});
    shareLink_ = yl::servers().HTTP_URL;
    onShowShareRewards();
    root->layoutNow();
    scaleTransitionIn(panel_);
}

void SpreadSimpleLayer::onShowShareRewards() {
    appdf::onHttpJsionTable(webApi(), "GET", signedQuery("getsharereward"),
                            whileAlive(*this, [this](const std::optional<Json>& reply, const auto&) {
                                if (reply) {
                                    showOffer(*reply);
                                }
                            }));
}

void SpreadSimpleLayer::showOffer(const Json& reply) {
    const Json& data = reply["data"];
    if (!data.isObject() || data["list"].size() == 0) {
        return;
    }
    const Money gold = data["list"][0]["TimeShareGold"].integer().value_or(0);
    panel_->require("Sprite_2")->setVisible(gold > 0);
    panel_->require("Text_3")->setVisible(gold != 0);
    if (gold > 0) {
        setText(*panel_->require("Text_3_0"), "₹" + plainAmount(gold));
    }
}

void SpreadSimpleLayer::share(int target) {
    // Whatever the phone says of the share, the server decides whether it pays.
    MultiPlatform::getInstance().shareToTarget(shareTargets.at(static_cast<std::size_t>(target)),
                                               whileAlive(*this, [this](const std::string&) { onGetShareRewards(); }),
                                               yl::SocialShare::title, yl::SocialShare::content, shareLink_);
}

void SpreadSimpleLayer::onGetShareRewards() {
    // A late answer still pays: the money is the player's, whether the pop-up shows or not.
    appdf::onHttpJsionTable(webApi(), "GET", signedQuery("sharetimesreward"),
                            [](const std::optional<Json>& reply, const auto&) {
                                if (reply) {
                                    applyShareReward(*reply);
                                }
                            });
}

} // namespace zandrel
