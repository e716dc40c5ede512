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
        openPopup(host_, popups::AddMoneyLayer, AddMoneyParam{.preferedPrice = amount}, lowestLevel);
    }
}

void PlazaOpeners::popMyBalanceLayer(bool force) {
    if (!force && needsWithdrawBinding() && !dailyGates().clickedBindingLayerOTPToday() &&
        dailyGates().needTodayShowBindingLayer()) {
        popBanding(BandingParam::Type::Withdrawal);
    } else {
        openPopup(host_, popups::MyBalanceLayer, lowestLevel);
    }
}

void PlazaOpeners::popBanding(BandingParam::Type type, std::function<void(bool)> onResult) {
    dailyGates().subTodayShowBindingLayerCount();
    openPopup(host_, popups::BandingLayer, BandingParam{type, std::move(onResult)}, lowestLevel);
}

void PlazaOpeners::popBonusTranseerLayer() {
    openPopup(host_, popups::BonusTranseer, secondLevel);
}

void PlazaOpeners::popBankLayer() {
    openPopup(host_, popups::BankInfoLayer, secondLevel);
}

void PlazaOpeners::popDailyBonus(std::optional<yl::Guid_Type> guideType) {
    openPopup(host_, popups::SignInLayer, GuideParam{guideType}, secondLevel);
}

void PlazaOpeners::popTaskLayer(bool isInGameShow) {
    openPopup(host_, popups::TaskLayer, TaskParam{isInGameShow}, lowestLevel);
}

void PlazaOpeners::popMillionsAgentLayer() {
    if (FunctionName::getInstance().has("openFissionSdk")) {
        MultiPlatform::getInstance().openFissionSdk(loginState().tabAccountInfo.dwUserID);
    } else {
        openPopup(host_, popups::MillionsAgentLayer, secondLevel);
    }
}

void PlazaOpeners::popMessageLayer() {
    openPopup(host_, popups::ServiceLayer, lowestLevel);
}

void PlazaOpeners::popSupportLayer() {
    openPopup(host_, popups::SupportLayer, lowestLevel);
}

void PlazaOpeners::popAssistLayer() {
    constexpr int drawnAbove = 100;
    if (auto* agents = openPopup(host_, popups::ShopAssistLayer, lowestLevel)) {
        agents->setZOrder(drawnAbove);
    }
}

void PlazaOpeners::popSet() {
    openPopup(host_, popups::SettingLayer, secondLevel);
}

void PlazaOpeners::popAdward() {
    openPopup(host_, popups::PlazaAdLayer, secondLevel);
    dailyGates().setTodayNoAdNotice(true);
}

void PlazaOpeners::popMark() {
    openPopup(host_, popups::VideoMarkListLayer, secondLevel);
}

void PlazaOpeners::popRechargeActivity() {
    openPopup(host_, popups::RechargeActivityLayer, AfterCloseParam{}, secondLevel);
}

void PlazaOpeners::popVideoCodeEdit(std::string code) {
    openPopup(host_, popups::VideoCodeEditLayer, std::move(code), secondLevel);
}

void PlazaOpeners::popIntroduction(std::optional<int> showType) {
    host_.showPopup(create<PlazaIntroductionLayer>(&host_.sceneNode(), showType.value_or(secondLevel)));
}

void PlazaOpeners::popJinbiAnimaLayer(Money amount, RewardAnimation type, std::function<void()> callback) {
    const auto overlay = create<JinbiAnimaLayer>(&host_.sceneNode(), secondLevel, std::move(callback), type);
    overlay->setGoldNum(amount);
    host_.showPopup(overlay);
}

void PlazaOpeners::enterRoomList() {
    const auto rooms = create<RoomLayer>(host_);
    rooms->setName(yl::PLAZA_ROOMLIST_LAYER);
    host_.showPopup(rooms);
}

bool PlazaOpeners::openVerifyPhone() {
    if (!loginState().tabAccountInfo.szRegisterMobile.empty()) {
        return false;
    }
    auto* binding = openPopup(host_, popups::BandingLayer, BandingParam{}, lowestLevel);
    if (binding && host_.findPopup(popups::MillionsAgentLayer.name)) {
        // The referral screen is read with the phone held upright.
        binding->setScale(0.7F);
        binding->setRotation(-90);
    }
    return true;
}

bool PlazaOpeners::openVerifyFacebook() {
    const auto mode = loginState().tabAccountInfo.cbLogonMode;
    if (mode == yl::enLogonMode_phone || mode == yl::enLogonMode_facebook) {
        return false;
    }
    openPopup(host_, popups::VerifyPhoneLayer, secondLevel);
    return true;
}

} // namespace zandrel
