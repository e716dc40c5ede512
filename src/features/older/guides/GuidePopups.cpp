/*
 * Fills two guide pop-ups from the player's account state, the staged master path and the deposit
 * coupon, and turns their buttons into requests for what comes next. Each ctor loads its layout,
 * binds the buttons and writes the texts before it opens the panel. The button handlers do nothing
 * until the opening transition has finished. They then read the player's standing at the moment of
 * the press, ask for the next step and close last. Rewards of the path are held in hundredths and
 * divided by 100 for display, while coupon amounts are shown as they come.
 */
#include "features/older/guides/GuidePopups.h"

#include "account/DeviceSettings.h"
#include "account/PlayerStanding.h"
#include "account/ServerAccountInfo.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Progress.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "foundation/PopupIds.h"
#include "foundation/Preferences.h"
#include "foundation/ResourceNames.h"
#include "platform/EventTrack.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/SpineObj.h"
#include "ui/LobbyHost.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

using yl::POP_LAYER;

constexpr double idleAfterSeconds = 4;
constexpr Color currentTitle{255, 242, 0};
// The layout is addressed as Panel_step1 to Panel_step3, so a longer configuration must not run
// past this count.
constexpr std::size_t stepPanels = 3;

} // namespace

// Fourteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3". No trailing zeros are
// written, and from 1e14 upwards the format changes to an exponent.
std::string plainNumber(double value) {
    return fmt::format("{:.14g}", value);
}

std::string pictureFontNumber(double value) {
    // In the picture fonts a leading "." is the currency sign and ":" the decimal point.
    std::string text = plainNumber(value);
    // The replacement must come before the sign is put in front, or the leading "." would turn
    // into ":" as well. 5.5 goes from "5.5" to "5:5" and then to ".5:5".
    std::ranges::replace(text, '.', ':');
    return "." + text;
}

void GuidePopup::request(POP_LAYER popLayer) const {
    PopLayerRequest popup;
    popup.popLayer = popLayer;
    popup.GuidType = guideType_;
    requestPopLayer(popup);
}

// The master path

void MasterPathLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::MasterPathLayer, *this);
    bindButtons(*root, {{"btn_close", &MasterPathLayer::onClose}, {"Button_GetBonus", &MasterPathLayer::onCollect}});
    buildView();
    registerEventListenr();
    open(root->require("panel_major"));
    updateLanguage();
}

void MasterPathLayer::buildView() {
    const ServerAccountInfo& userType = processState().tabServerAccountInfo;
    // The button is live only while a bonus of this gold type waits. onCollect tests the same
    // condition again, because the standing may change while the pop-up is up.
    require<Widget>("Button_GetBonus")->setEnabled(standing().isHaveBonus(masterPathGoldType));

    auto* anchor = require("Node_Anim");
    const bool english = deviceSettings().bLanguageEn;
    auto* anim = anchor->add<SpineObj>("public/anime/dashizhilu37.json");
    anim->setPosition(anchor->width() / 2, anchor->height() / 2);
    anim->playAnimation(english ? "EN_kaishi" : "ND_kaishi2", 1, false);
    // The opening clip is played without looping and the idle clip takes over in a loop. The
    // change hangs on a fixed delay, not on the end of the first clip, so a longer clip needs a
    // larger idleAfterSeconds.
    runAction(act::after(idleAfterSeconds,
                         [anim, english] { anim->playAnimation(english ? "EN_daiji" : "ND_daiji2", 1, true); }));

    // Steps count from 1. 0 means that the path has not been started, and a number above the count
    // of steps means that it is finished.
    const int current = userType.MasterPathStep;
    const auto& steps = userType.MasterPathConfig;
    Money total = 0;
    // Steps beyond the third get no panel and are also left out of the total. With fewer than
    // three steps, the remaining panels keep what the layout gave them.
    for (std::size_t i = 0; i < steps.size() && i < stepPanels; ++i) {
        const auto& step = steps[i];
        const int number = static_cast<int>(i) + 1;
        Node& panel = *require(fmt::format("Panel_step{}", number));
        panel.require<Label>("Text_TaskDescription")->setText(step.TaskDescription);
        panel.require<Label>("AtlasLabel_Score")
            ->setText(pictureFontNumber(static_cast<double>(step.RewardGold) / 100));
        total += step.RewardGold;
        // With current at 2, the three panels show finish, current and notstart.
        const char* state = number > current   ? "MasterPath/notstart.png"
                            : number < current ? "MasterPath/finish.png"
                                               : "MasterPath/current.png";
        panel.require<Sprite>("Image_state")->setPicture(state);
        // Before the start, when current is 0, the first step takes the arrow, title colour and
        // progress bar of a current step, though its state picture still says notstart.
        const bool isCurrent = number == current || (current == 0 && number == 1);
        panel.require<Sprite>("Image_arrow")
            ->setPicture(isCurrent ? "MasterPath/arrow_1.png"
                                   : (number < current ? "MasterPath/arrow_3.png" : "MasterPath/arrow_2.png"));
        panel.require<Label>("Text_19")->setTextColor(isCurrent ? currentTitle : colors::white);
        if (isCurrent) {
            auto* frame = require("Image_39");
            auto bar = zandrel::create<Progress>("MasterPath/jdt2.png");
            bar->setKind(Progress::Kind::Bar);
            bar->setAnchor(anchor::bottomLeft);
            bar->setSize(frame->size());
            // Three games played of twelve give 25. A step that asks for no games gives 0 instead
            // of a division by zero.
            const float percent = step.Innings > 0 ? static_cast<float>(userType.MasterPathInnings) * 100 /
                                                         static_cast<float>(step.Innings)
                                                   : 0;
            bar->setPercent(percent);
            frame->addChild(std::move(bar));
            require<Label>("Text_jindu")->setText(fmt::format("{}/{}", userType.MasterPathInnings, step.Innings));
            EventTrack::record(TrackExternal::POP_MASTERPATH, percent);
        }
    }
    // With three steps, 4 means completed: the sum gives way to the closing text and the game
    // count is emptied. Otherwise the rewards of the panels are shown as one sum, so 500 and 1000
    // hundredths read ₹15.
    if (current > static_cast<int>(steps.size())) {
        require<Label>("Text_21")->setText(tr("master_completed"));
        require<Label>("Text_jindu")->setText("");
    } else {
        require<Label>("Text_21")->setText("₹" + plainNumber(static_cast<double>(total) / 100));
    }
}

void MasterPathLayer::onClose() {
    if (!opened()) {
        return;
    }
    // Only the logon chain goes on from here, with the first offer that the player can still buy,
    // or the activity pop-up when there is none. An empty guide type equals no chain, so such a
    // pop-up just closes.
    if (guideType() == yl::Guid_Type::Logon) {
        request(standing().isCanBuyirstPayGift() ? POP_LAYER::SURPRISE
                : standing().isCanBuyVip()       ? POP_LAYER::VIP
                                                 : POP_LAYER::ACIVITY);
    }
    close();
}

void MasterPathLayer::onCollect() {
    if (!opened() || !standing().isHaveBonus(masterPathGoldType)) {
        return;
    }
    auto* lobby = sceneAs<LobbyHost>();
    // Several waiting bonuses of this type are each asked for and recorded on their own. Without a
    // lobby nothing is requested, but the pop-up still closes.
    for (const BonusEntry& bonus : processState().tabServerAccountInfo.AccountBonus) {
        if (bonus.GoldType == masterPathGoldType && lobby) {
            lobby->getBonus(bonus.BonusID, masterPathGoldType);
            EventTrack::record(TrackExternal::MASTERPATH_GET);
        }
    }
    close();
}

// The coupon

void CouponLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew(yl::csbName::CouponLayer, *this);
    EventTrack::record(TrackExternal::PopCoupon);
    bindButtons(*root, {{"Button_Cancel", &CouponLayer::onCancel},
                        {"Button_Cancel_0", &CouponLayer::onCancel},
                        {"Button_GO", &CouponLayer::onAddCash}});
    // Without a coupon the labels keep the layout's own texts. Only the first coupon counts.
    if (const auto& coupons = loginState().tabUserCoupon; !coupons.empty()) {
        const double price = coupons.front().PayPrice;
        // Persent is a share of the price in percent: a price of 200 with 50 gives a bonus of 100,
        // so Text_2 reads ₹300 and the picture font gets ".100".
        const double bonus = coupons.front().Persent * price / 100;
        for (const char* name : {"Text_1", "Text_5"}) {
            require<Label>(name)->setText("₹" + plainNumber(price));
        }
        require<Label>("Text_2")->setText("₹" + plainNumber(price + bonus));
        require<Label>("AtlasLabel_1")->setText(pictureFontNumber(bonus));
    }
    registerEventListenr();
    open(root->require("panel_major"));
}

// The gift and then the VIP offer come first in whichever chain the coupon stands. Only when
// neither can be bought does the guide type decide: after a bankruptcy the guide to watching, on
// the way to the lobby the guide to the tasks, and in both cases the notice of tomorrow's bonus if
// that guide is not due. With another guide type the chain ends here.
void CouponLayer::onCancel() {
    if (!opened()) {
        return;
    }
    const PlayerStanding& player = standing();
    const auto guide = guideType();
    if (player.isCanBuyirstPayGift()) {
        request(POP_LAYER::SURPRISE);
    } else if (player.isCanBuyVip()) {
        request(POP_LAYER::VIP);
    } else if (guide == yl::Guid_Type::Bankruptcy) {
        player.isGuidToWatch() ? request(POP_LAYER::GUIDE_TO_WATCH) : sendClientNotify(yl::CLIENT_MSG_TOMORROW_BONUS);
    } else if (guide == yl::Guid_Type::ExitToLobby) {
        player.isGuidToTask() ? request(POP_LAYER::GUIDE_TO_TASK) : sendClientNotify(yl::CLIENT_MSG_TOMORROW_BONUS);
    }
    close();
}

void CouponLayer::onAddCash() {
    if (!opened()) {
        return;
    }
    // Recorded after the check, so that a press during the opening is not counted.
    EventTrack::record(TrackExternal::Coupon_ADDCASH);
    request(POP_LAYER::ADDCASH);
    close();
}

} // namespace zandrel
