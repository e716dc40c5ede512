/*
 * Chooses what a player sees after leaving a game: another game for some newcomers, a chain of
 * pop-ups for everyone else. The chain's state is the callback map in the process state, keyed by
 * pop-up id. A step erases the entry that led to it, then either stores its successor and asks for
 * a pop-up or calls the successor directly. The bankruptcy branch joins the same chain by storing
 * `taskStep`.
 */
#include "table/BackFromGame.h"

#include "account/DailyGates.h"
#include "account/PlayerStanding.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/RewardKinds.h"
#include "table/ThreeCardGames.h"

namespace zandrel {

using yl::POP_LAYER;

namespace {

constexpr int newcomerTgr = 5;
constexpr int threeCardKind = 62;
constexpr int threeCardMode = 2;
constexpr int mailWithReward = 2;
constexpr Money reliefLimit = 10 * hundredthsPerRupee;

/// In rupees: a player who leaves with less gets the bankruptcy offer.
std::optional<int> bankruptcyFloor(int kind, int level) {
    switch (kind) {
    case 66: return 50;
    case 71:
    case 72: return 20;
    case 58:
    case 59:
    case 65:
    case 67:
    case 70:
        // These kinds have a floor at levels 2 and 3 alone; other levels give no value, which the
        // caller treats as no offer.
        if (level == 2 || level == 3) {
            return level == 3 ? 500 : 50;
        }
        return {};
    default: return {};
    }
}

auto& chain() {
    return processState().tLoginPopDialogCallback;
}

void showThen(const PopLayerRequest& request, void (*next)()) {
    // Stored before the request, so the next step is already in place when the pop-up closes.
    chain()[request.popLayer] = next;
    requestPopLayer(request);
}

// The last step: it stores no successor, so the chain ends here with or without the link.
void groupLinkStep() {
    chain().erase(POP_LAYER::BASE_ENSURE);
    if (dailyGates().isPopTGLink()) {
        requestPopLayer(POP_LAYER::TG_LINK);
    }
}

void reliefStep() {
    chain().erase(POP_LAYER::BONUS_TRANSEER);
    if (loginState().tabAccountInfo.lUserScore < reliefLimit) {
        showThen({.popLayer = POP_LAYER::BASE_ENSURE}, groupLinkStep);
    } else {
        groupLinkStep();
    }
}

void bonusStep() {
    chain().erase(POP_LAYER::MAIL);
    if (isBonusDue()) {
        showThen({.popLayer = POP_LAYER::BONUS_TRANSEER, .GuidType = yl::Guid_Type::Logon}, reliefStep);
    } else {
        reliefStep();
    }
}

void mailStep() {
    chain().erase(POP_LAYER::GUIDE_TO_TASK);
    if (processState().tabServerAccountInfo.hasEmail == mailWithReward) {
        showThen({.popLayer = POP_LAYER::MAIL, .GuidType = yl::Guid_Type::Logon}, bonusStep);
    } else {
        bonusStep();
    }
}

void taskStep() {
    chain().erase(POP_LAYER::BANKRUPTCY);
    // Without a task the chain moves on at once. With one, the pop-up also needs `bOutGameGuid`,
    // which `showBankruptcy` sets; if it has been cleared since, the chain ends here.
    if (!standing().GetTaskIsShowRedPot()) {
        mailStep();
    } else if (loginState().bOutGameGuid) {
        showThen({.popLayer = POP_LAYER::GUIDE_TO_TASK}, mailStep);
    }
}

} // namespace

void decideAfterGame(int kindLeft, int levelLeft) {
    // This local hides the `standing()` function inside the body.
    const ServerAccountInfo& standing = processState().tabServerAccountInfo;
    // All three conditions must hold. Someone who has just left a three-card game is not sent back
    // into one.
    if (standing.TGR < newcomerTgr && standing.PayTotalMoney == 0 && !isThreeCardKind(kindLeft)) {
        sendClientNotify(notice::EnterGame{.nKindID = threeCardKind, .teenpattiMode = threeCardMode});
        return;
    }
    // No floor means skip. For kind 71 the floor is 20 rupees, so a balance of 19.99 gets the
    // offer and exactly 20 does not.
    const auto floor = bankruptcyFloor(kindLeft, levelLeft);
    showBankruptcy(!floor || loginState().tabAccountInfo.lUserScore >= *floor * hundredthsPerRupee);
}

void showBankruptcy(bool skipBankruptcy) {
    // Must come before `taskStep`, which reads the flag.
    loginState().bOutGameGuid = true;
    if (skipBankruptcy) {
        taskStep();
        return;
    }
    chain().erase(POP_LAYER::RECHARGE_ACTIVITY);
    // Takes the place of `afterClose`, which is left empty in the request below.
    chain()[POP_LAYER::BANKRUPTCY] = taskStep;
    requestBankruptcyOffer();
}

// The user id in front keeps accounts on one device apart: user 1234 gets `1234nextGetBonusTime`.
std::string nextBonusTimeKey() {
    return std::to_string(loginState().tabAccountInfo.dwUserID) + "nextGetBonusTime";
}

bool isBonusDue() {
    const auto due = store().getInteger(nextBonusTimeKey());
    // A time equal to now already counts as due.
    return standing().isHaveBonus(yl::BonusType::Bonus) && due <= wallClock().now();
}

void requestBankruptcyOffer(std::function<void()> afterClose) {
    store().setBool("bBankruptcy", true);
    requestPopLayer({.popLayer = POP_LAYER::BANKRUPTCY, .afterCloseCb = std::move(afterClose)});
}

} // namespace zandrel
