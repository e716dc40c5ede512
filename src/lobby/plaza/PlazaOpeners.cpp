/*
 * Opens the pop-ups and the room list for the lobby's main layer through the host given at
 * construction. Most go by a registered module, while the introduction, the reward animation and
 * the room list are created here and handed to the host directly. Requests to bind a withdrawal
 * phone are rationed by the daily gates, and the two verification methods report back to their
 * caller.
 */
#include "lobby/plaza/PlazaOpeners.h"

#include "account/DailyGates.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/ClientConfig.h"
#include "foundation/LobbyValues.h"
#include "foundation/Money.h"
#include "foundation/PopupIds.h"
#include "lobby/plaza/PlazaHost.h"
#include "lobby/plaza/Wallet.h"
#include "lobby/rooms/RoomLayer.h"
#include "platform/FunctionName.h"
#include "platform/MultiPlatform.h"
#include "ui/JinbiAnimaLayer.h"
#include "ui/PlazaIntroductionLayer.h"
#include "ui/popups/AddMoneyLayer.h"
#include "ui/popups/AfterCloseParam.h"
#include "ui/popups/BandingLayer.h"
#include "ui/popups/BankInfoLayer.h"
#include "ui/popups/BonusTranseer.h"
#include "ui/popups/GuideParam.h"
#include "ui/popups/MillionsAgentLayer.h"
#include "ui/popups/MyBalanceLayer.h"
#include "ui/popups/PlazaAdLayer.h"
#include "ui/popups/RechargeActivityLayer.h"
#include "ui/popups/ServiceLayer.h"
#include "ui/popups/SettingLayer.h"
#include "ui/popups/ShopAssistLayer.h"
#include "ui/popups/SignInLayer.h"
#include "ui/popups/SupportLayer.h"
#include "ui/popups/TaskLayer.h"
#include "ui/popups/VerifyPhoneLayer.h"
#include "ui/popups/VideoCodeEditLayer.h"
#include "ui/popups/VideoMarkListLayer.h"

namespace zandrel {
namespace {

constexpr int lowestLevel = TransitionLayer::LOWEST_LEVEL;
constexpr int secondLevel = TransitionLayer::SECOND_LEVEL;

} // namespace

void PlazaOpeners::popShopLayer(std::optional<std::int64_t> amount) {
    if (clientConfig().isCashOpen()) {
        host_.open(popups::AddMoneyLayer, AddMoneyParam{.preferedPrice = amount}, lowestLevel);
    }
}

void PlazaOpeners::popMyBalanceLayer(bool force) {
    // All four conditions must hold for the binding to be asked for first. `popBanding` takes one
    // from today's count, so once the gate says that no more are due, the next call goes straight
    // to the balance.
    if (!force && needsWithdrawBinding() && !dailyGates().clickedBindingLayerOTPToday() &&
        dailyGates().needTodayShowBindingLayer()) {
        popBanding(BandingParam::Type::Withdrawal);
    } else {
        host_.open(popups::MyBalanceLayer, lowestLevel);
    }
}

void PlazaOpeners::popBanding(BandingParam::Type type, std::function<void(bool)> onResult) {
    // Counted before the pop-up opens, whatever the type and whether or not it appears.
    // `openVerifyPhone` opens the same pop-up directly and so uses up no showing.
    dailyGates().subTodayShowBindingLayerCount();
    host_.open(popups::BandingLayer, BandingParam{type, std::move(onResult)}, lowestLevel);
}

void PlazaOpeners::popBonusTranseerLayer() {
    host_.open(popups::BonusTranseer, secondLevel);
}

void PlazaOpeners::popBankLayer() {
    host_.open(popups::BankInfoLayer, secondLevel);
}

void PlazaOpeners::popDailyBonus(std::optional<yl::Guid_Type> guideType) {
    host_.open(popups::SignInLayer, GuideParam{guideType}, secondLevel);
}

void PlazaOpeners::popTaskLayer(bool isInGameShow) {
    host_.open(popups::TaskLayer, TaskParam{isInGameShow}, lowestLevel);
}

void PlazaOpeners::popMillionsAgentLayer() {
    // Where the platform lists this function, its own screen opens for the user's id; elsewhere
    // the lobby's pop-up does.
    if (FunctionName::getInstance().has("openFissionSdk")) {
        MultiPlatform::getInstance().openFissionSdk(loginState().tabAccountInfo.dwUserID);
    } else {
        host_.open(popups::MillionsAgentLayer, secondLevel);
    }
}

void PlazaOpeners::popMessageLayer() {
    host_.open(popups::ServiceLayer, lowestLevel);
}

void PlazaOpeners::popSupportLayer() {
    host_.open(popups::SupportLayer, lowestLevel);
}

void PlazaOpeners::popAssistLayer() {
    constexpr int drawnAbove = 100;
    // Null when no feature has registered the pop-up, and then there is nothing to raise.
    if (auto* agents = host_.open(popups::ShopAssistLayer, lowestLevel)) {
        agents->setZOrder(drawnAbove);
    }
}

void PlazaOpeners::popSet() {
    host_.open(popups::SettingLayer, secondLevel);
}

void PlazaOpeners::popAdward() {
    host_.open(popups::PlazaAdLayer, secondLevel);
    // Set even if nothing was opened, as the result of `open` is not read.
    dailyGates().setTodayNoAdNotice(true);
}

void PlazaOpeners::popMark() {
    host_.open(popups::VideoMarkListLayer, secondLevel);
}

void PlazaOpeners::popRechargeActivity() {
    host_.open(popups::RechargeActivityLayer, AfterCloseParam{}, secondLevel);
}

void PlazaOpeners::popVideoCodeEdit(std::string code) {
    host_.open(popups::VideoCodeEditLayer, std::move(code), secondLevel);
}

void PlazaOpeners::popIntroduction(std::optional<int> showType) {
    // The optional number is passed on as the layer's level; without one it is the second level.
    host_.showPopup(create<PlazaIntroductionLayer>(&host_.sceneNode(), showType.value_or(secondLevel)));
}

void PlazaOpeners::popJinbiAnimaLayer(Money amount, RewardAnimation type, std::function<void()> callback) {
    const auto overlay = create<JinbiAnimaLayer>(&host_.sceneNode(), secondLevel, std::move(callback), type);
    // The amount is set before the overlay goes to the host, so it is in place when the overlay
    // appears.
    overlay->setGoldNum(amount);
    host_.showPopup(overlay);
}

void PlazaOpeners::enterRoomList() {
    const auto rooms = create<RoomLayer>(host_);
    // `TileDownloads::openRoomList` finds the open room list by this name and casts it to
    // `RoomLayer`, so name and type have to stay paired.
    rooms->setName(yl::PLAZA_ROOMLIST_LAYER);
    host_.showPopup(rooms);
}

bool PlazaOpeners::openVerifyPhone() {
    // A registered mobile number means that there is nothing to verify. Otherwise the answer is
    // true even if no pop-up could be opened: it speaks of the account, not of the screen.
    if (!loginState().tabAccountInfo.szRegisterMobile.empty()) {
        return false;
    }
    auto* binding = host_.open(popups::BandingLayer, BandingParam{}, lowestLevel);
    if (binding && host_.findPopup(popups::MillionsAgentLayer.name)) {
        // The referral screen is read with the phone held upright.
        binding->setScale(0.7F);
        binding->setRotation(-90);
    }
    return true;
}

bool PlazaOpeners::openVerifyFacebook() {
    const auto mode = loginState().tabAccountInfo.cbLogonMode;
    // An account logged in by phone or Facebook counts as verified already; the other login modes
    // open the pop-up.
    if (mode == yl::enLogonMode_phone || mode == yl::enLogonMode_facebook) {
        return false;
    }
    host_.open(popups::VerifyPhoneLayer, secondLevel);
    return true;
}

} // namespace zandrel
