/*
 * Decides for each lobby pop-up whether it may open, at which level and by whom. Requests from
 * notices enter through one switch, which first skips pop-ups that this build does not provide;
 * direct calls go straight to the single openers. Several openers hand over to the main layer
 * while it is shown and otherwise open the pop-up on the scene. The steps after a game form a
 * chain: the identity guide and the reward each call the chain again when they close.
 */
#include "lobby/PopupOpeners.h"

#include "account/DailyGates.h"
#include "account/GlobalUserItem.h"
#include "account/PayOrders.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "foundation/AppContext.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/LobbyValues.h"
#include "foundation/PopupIds.h"
#include "lobby/ClientScene.h"
#include "lobby/plaza/PlazaLayer.h"
#include "ui/PlazaIntroductionLayer.h"
#include "ui/PopupChain.h"
#include "ui/QueryInfoDialog.h"
#include "ui/popups/ActivityLayer.h"
#include "ui/popups/AddMoneyLayer.h"
#include "ui/popups/BandingLayer.h"
#include "ui/popups/BankruptcyLayer.h"
#include "ui/popups/BankruptcyLotteryLayer.h"
#include "ui/popups/BonusTranseer.h"
#include "ui/popups/BrokenRewardLayer.h"
#include "ui/popups/CouponLayer.h"
#include "ui/popups/FirstChargeLayer.h"
#include "ui/popups/GameUpdater.h"
#include "ui/popups/IdentifyLayer.h"
#include "ui/popups/MailLayer.h"
#include "ui/popups/MyBalanceLayer.h"
#include "ui/popups/RechargeActivityLayer.h"
#include "ui/popups/RewardLayer.h"
#include "ui/popups/SettingLayer.h"
#include "ui/popups/SignInLayer.h"
#include "ui/popups/TaskLayer.h"
#include "ui/popups/VIPGiftLayer.h"
#include "ui/popups/VIPLayer.h"
#include "ui/popups/WatchTaskQueryLayer.h"

#include <algorithm>

namespace zandrel {
namespace {

using yl::POP_LAYER;

constexpr int lowestLevel = TransitionLayer::LOWEST_LEVEL;
constexpr int secondLevel = TransitionLayer::SECOND_LEVEL;
// PopupStack adds a pop-up at order 0 unless told otherwise, so this keeps the bankruptcy offer
// above the ordinary ones.
constexpr int bankruptcyZOrder = 1000;
// The page of the activity pop-up that a TG_LINK request opens.
constexpr int groupActivityPage = 1;
/// The games that can be watched, in the order they are offered.
constexpr std::array watchKinds{65, 58, 59};

/// False for a pop-up of the two chains that no feature of this build provides, which would never close to go on.
bool isProvided(POP_LAYER popup) {
    switch (popup) {
    case POP_LAYER::SIGN: return modules().has(popups::SignInLayer);
    case POP_LAYER::SHOW_VIP_GIFT: return modules().has(popups::VIPGiftLayer);
    case POP_LAYER::SURPRISE: return modules().has(popups::FirstChargeLayer);
    case POP_LAYER::MAIL: return modules().has(popups::MailLayer);
    case POP_LAYER::BONUS_TRANSEER: return modules().has(popups::BonusTranseer);
    case POP_LAYER::RECHARGE_ACTIVITY: return modules().has(popups::RechargeActivityLayer);
    case POP_LAYER::BANKRUPTCY: return modules().has(popups::BankruptcyLayer);
    case POP_LAYER::GUIDE_TO_TASK: return modules().has(popups::TaskLayer);
    case POP_LAYER::TG_LINK: return modules().has(popups::ActivityLayer);
    default: return true;
    }
}

} // namespace

void PopupOpeners::open(const PopLayerRequest& request) {
    if (!isProvided(request.popLayer)) {
        // The chain normally goes on when a pop-up closes. One that cannot open never closes, so
        // the chain is moved on by hand.
        continueChainAfter(request.popLayer);
        return;
    }
    switch (request.popLayer) {
    case POP_LAYER::ADDCASH: popShopLayer(LobbyHost::ADDCASH_TYPE, request.preferredPrice); break;
    case POP_LAYER::SURPRISE: popFristpay(); break;
    case POP_LAYER::VIP: popVIP(request.GuidType); break;
    case POP_LAYER::GUIDE_TO_TASK: scene_.open(popups::TaskLayer, {}, lowestLevel); break;
    case POP_LAYER::GUIDE_TO_WATCH: GuideToWatch(); break;
    case POP_LAYER::ACIVITY: popActivity(request.index); break;
    case POP_LAYER::COUPON: scene_.open(popups::CouponLayer, {request.GuidType}, secondLevel); break;
    case POP_LAYER::INTRODUCTION: popIntroduction(request.itype); break;
    case POP_LAYER::SETTING: scene_.open(popups::SettingLayer, secondLevel); break;
    case POP_LAYER::SHARE: scene_.popTargetShare(); break;
    case POP_LAYER::BINDING: popBanding(BandingParam::Type::Withdrawal); break;
    case POP_LAYER::BANKRUPTCY: popBankruptcyLayer(request.afterCloseCb); break;
    case POP_LAYER::SHOW_VIP_GIFT: popVipGift(); break;
    case POP_LAYER::RECHARGE_ACTIVITY: popRechargeActivity(request.afterCloseCb); break;
    case POP_LAYER::MAIL: popMail(); break;
    case POP_LAYER::BASE_ENSURE: scene_.QueryBaseEnsure(); break;
    case POP_LAYER::TG_LINK: popActivity(groupActivityPage); break;
    case POP_LAYER::BANKRUPTCY_LOTTERY:
        scene_.open(popups::BankruptcyLotteryLayer, request.date.value_or(BankruptcyLotteryOffer{}), secondLevel);
        break;
    default: openInMainLayer(request); break;
    }
}

// These pop-ups exist only as part of the main layer. Without it the request is dropped, and
// nothing opens on the scene in its place.
void PopupOpeners::openInMainLayer(const PopLayerRequest& request) {
    PlazaLayer* plaza = scene_.mainLayer();
    if (!plaza) {
        return;
    }
    switch (request.popLayer) {
    case POP_LAYER::SIGN: plaza->popDailyBonus(request.GuidType); break;
    case POP_LAYER::WITHDRAW: plaza->popMyBalanceLayer(request.force); break;
    case POP_LAYER::BONUS_TRANSEER: plaza->popBonusTranseerLayer(); break;
    default: break;
    }
}

// While the main layer is shown it gets the amount alone; the shop type, the broken flag and the
// mall switch matter only on the path below, where the scene opens the shop.
void PopupOpeners::popShopLayer(int shopType, std::optional<std::int64_t> amount, bool broken) {
    if (PlazaLayer* plaza = scene_.mainLayer()) {
        plaza->popShopLayer(amount);
        return;
    }
    if (processState().tabSystemConfig.IsOpenMall != yl::ENABLE_VALUE) {
        return;
    }
    if (shopType == LobbyHost::ADDCASH_TYPE || shopType == LobbyHost::FAST_PAY_TYPE) {
        // An amount also marks the quick entry from a game: 500 gives a preferred price of 500
        // with gameFastEntry true, and no amount gives false.
        scene_.open(popups::AddMoneyLayer,
                    {.preferedPrice = amount, .gameFastEntry = amount.has_value(), .brokenTag = broken}, lowestLevel);
    } else {
        scene_.open(popups::MyBalanceLayer, lowestLevel);
    }
}

void PopupOpeners::popFristpay() {
    if (clientConfig().isCashOpen()) {
        scene_.open(popups::FirstChargeLayer, secondLevel);
    }
}

void PopupOpeners::popAdvanceGift() {
    if (clientConfig().isCashOpen()) {
        scene_.addPopLayer(modules().create(popups::FirstChargeLayer, &scene_, secondLevel));
    }
}

// At most one such offer is open at a time. When the call returns early, because cash is off or
// the offer is already shown, afterClose is not run, so a caller must not rely on it.
void PopupOpeners::popBankruptcyLayer(std::function<void()> afterClose) {
    if (!clientConfig().isCashOpen() || scene_.getPopLayer(popups::BankruptcyLayer.name)) {
        return;
    }
    // The opener may give back null, so the order is set only on a pop-up that really opened.
    if (Node* offer = scene_.open(popups::BankruptcyLayer, {std::move(afterClose)}, lowestLevel)) {
        offer->setZOrder(bankruptcyZOrder);
    }
}

void PopupOpeners::popBankRuptcyReward(int takeCount, Money reliefAmount) {
    scene_.open(popups::BrokenRewardLayer, {takeCount, reliefAmount}, lowestLevel);
}

void PopupOpeners::popRechargeActivity(std::function<void()> afterClose) {
    // A second request while the pop-up is open is ignored, and its afterClose is dropped with it.
    if (!scene_.getPopLayer(popups::RechargeActivityLayer.name)) {
        scene_.open(popups::RechargeActivityLayer, {std::move(afterClose)}, secondLevel);
    }
}

void PopupOpeners::popPayConfirm(std::string payParams) {
    // The dialog outlives this call, so the order's parameters are moved into the closure instead
    // of being referred to.
    const auto dialog = create<QueryInfoDialog>(tr("order_wait"), [payParams = std::move(payParams)](bool payAgain) {
        if (payAgain) {
            ExternalFun::goToPay(payParams);
        } else {
            sendUserInfo(yl::CLIENT_MSG_BROKEN_CLOSE);
        }
    });
    // This name is how the dialog is found and removed when a transfer notice or a score refresh
    // arrives. Changing it in one place only would leave the dialog open after the payment.
    dialog->setName(payConfirmName);
    scene_.addPopLayer(dialog);
    dialog->initTimer();
}

void PopupOpeners::popVIP(std::optional<yl::Guid_Type> guideType) {
    scene_.open(popups::VIPLayer, {guideType}, lowestLevel);
}

void PopupOpeners::popVipGift() {
    scene_.open(popups::VIPGiftLayer, secondLevel);
}

void PopupOpeners::popActivity(std::optional<int> index) {
    scene_.open(popups::ActivityLayer, {index}, lowestLevel);
}

void PopupOpeners::popMail() {
    scene_.open(popups::MailLayer, lowestLevel);
}

void PopupOpeners::popTaskLayer(bool inGame) {
    if (PlazaLayer* plaza = scene_.mainLayer()) {
        plaza->popTaskLayer(inGame);
    } else {
        scene_.open(popups::TaskLayer, {inGame}, lowestLevel);
    }
}

void PopupOpeners::popBanding(BandingParam::Type type) {
    // Runs on each request, whichever of the two below opens the pop-up.
    dailyGates().subTodayShowBindingLayerCount();
    if (PlazaLayer* plaza = scene_.mainLayer()) {
        plaza->popBanding(type);
    } else {
        scene_.open(popups::BandingLayer, {.type = type}, lowestLevel);
    }
}

void PopupOpeners::popIntroduction(std::optional<int> showType) {
    if (PlazaLayer* plaza = scene_.mainLayer()) {
        plaza->popIntroduction(showType);
    } else {
        scene_.addPopLayer(create<PlazaIntroductionLayer>(&scene_, showType.value_or(secondLevel)));
    }
}

void PopupOpeners::popQuitDialog() {
    const auto dialog = create<QueryInfoDialog>(tr("exit_game_tip2"), [](bool quit) {
        if (quit) {
            runtime().quit();
        }
    });
    dialog->setName("QuitDialog");
    scene_.addPopLayer(dialog);
}

// True only when the updater has opened. An unknown game, an empty callback or a pop-up that does
// not open gives false, and the callback is then not run by this method. The updater is placed one
// level above the topmost pop-up.
bool PopupOpeners::singleGameUpdate(int kindId, std::function<void()> callback) {
    const GameEntry* game = app().findGame(kindId);
    return game && callback && scene_.open(popups::GameUpdater, {*game, std::move(callback)}, scene_.getPopLevel());
}

void PopupOpeners::startGuider() {
    if (PlazaLayer* plaza = scene_.mainLayer()) {
        plaza->StartGuider(loginState().tabAccountInfo.cbRegister == 1);
    }
}

// The order of watchKinds decides, not the order of the player's tasks. With tasks in progress for
// games 58 and 65, the one for 65 is offered, as 65 comes first in the array. Finished tasks and
// other task types are passed over, and if none fits nothing opens.
void PopupOpeners::GuideToWatch() {
    const auto& tasks = loginState().tabUserTasks;
    for (const int kind : watchKinds) {
        const auto task = std::ranges::find_if(tasks, [kind](const UserTask& each) {
            return each.TaskType == UserTask::watchType && each.TaskStatus == UserTask::inProgress &&
                   each.KindID == kind;
        });
        if (task != tasks.end()) {
            const GameEntry* game = app().findGame(kind);
            // The task can name a game that the app does not list, in which case the dialog gets
            // an empty type.
            scene_.open(popups::WatchTaskQueryLayer, {*task, game ? game->_Type : ""}, secondLevel);
            return;
        }
    }
}

// One step of a chain that calls itself through remove listeners. With the guide due and three
// entries in tabRewardList alone, the first call shows the guide, its closing shows the first
// reward, and the closing of that reward finds every list empty and ends the chain.
void PopupOpeners::popReward() {
    GlobalUserItem& record = user();
    if (record.bEnableIdentify && !identifyShown_ && !record.isIdentifyGuide() && !record.isRealAuth()) {
        // Set before the guide opens, because its closing calls popReward again. Without the flag
        // the end of the chain would depend on the player's record alone.
        identifyShown_ = true;
        popIdentify();
        record.setTodayGuide();
        return;
    }
    LoginState& state = loginState();
    if (state.tabWeathRewardList.empty() && state.tabWinTimesRewardList.empty() && !state.tabRewardList.empty()) {
        // One reward a step: those after the first are dropped, and the next step runs when this one closes.
        RewardEntry entry = state.tabRewardList.front();
        // The entry was copied out above, since clearing the list destroys its front element.
        state.tabRewardList.clear();
        if (TransitionLayer* reward = scene_.open(popups::RewardLayer, std::move(entry), scene_.getPopLevel())) {
            reward->setRemoveListener([this] { popReward(); });
        }
        return;
    }
    // Reached when there is no reward to show or when one of these two lists has entries. In the
    // second case tabRewardList is left as it is for the next call.
    state.tabWeathRewardList.clear();
    state.tabWinTimesRewardList.clear();
}

// Closing the guide goes on to the reward step, also when the guide was opened from the plaza and
// not by popReward.
void PopupOpeners::popIdentify() {
    if (TransitionLayer* guide = scene_.open(popups::IdentifyLayer, scene_.getPopLevel())) {
        guide->setRemoveListener([this] { popReward(); });
    }
}

} // namespace zandrel
