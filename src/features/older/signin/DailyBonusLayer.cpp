/*
 * Runs a daily check-in with prize tiles, a light that travels to the tile won, and gift boxes
 * earned by a series of days. Requests go through one session, and the reports it brings back lead
 * to refreshView, which redraws from loginState and not from the report. That method also ties
 * each box to its gift, which onBox needs before a press can do anything. The light moves by a
 * chain of actions prepared in advance by spinTo and finished by endSpin.
 */
#include "features/older/signin/DailyBonusLayer.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Bars.h"
#include "features/older/signin/DailyWheel.h"
#include "foundation/ClientConfig.h"
#include "foundation/Money.h"
#include "foundation/ResourceNames.h"
#include "net/SessionManager.h"
#include "platform/AdModule.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "presentation/Toast.h"
#include "ui/LobbyHost.h"

#include <fmt/format.h>

namespace zandrel {
namespace {

using namespace act;

constexpr double toastSeconds = 2;
constexpr Color reachedColor{124, 53, 8};
constexpr Color titleColor{255, 209, 239};
constexpr int dayMarks = 6;
constexpr int rewardedAdChannel = 2;
constexpr double blinkSeconds = 3;
constexpr int blinks = 6;
// Sunday stands at index 0; showCalendar indexes this list with the weekday of the local time.
constexpr std::array<const char*, 7> weekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

} // namespace

void DailyBonusLayer::ctor() {
    auto* root = ExternalFun::loadRootCSB(yl::csbName::dailybonuslayer, *this);
    auto* content = root->require("content");
    const bool review = clientConfig().MODE_SHENHE;
    auto* background = content->require("bg");
    auto* reviewBackground = content->require("bgGP");
    background->setVisible(!review);
    reviewBackground->setVisible(review);
    if (!review) {
        background->require<Label>("title")->setTextColor(titleColor);
    }
    // Both frames get a working close button, because MODE_SHENHE decides which one is visible.
    for (Node* frame : {background, reviewBackground}) {
        bindButtons(*frame, {{"btn_close", &DailyBonusLayer::close}});
    }
    bindButtons(*content, {{"btn_freePrize", &DailyBonusLayer::checkIn}});
    for (std::size_t index = 0; index < boxes_.size(); ++index) {
        // Nodes are numbered from 1 and boxes_ from 0, so btn_prize1 calls onBox(0).
        bindButtons(*content, {{fmt::format("btn_prize{}", index + 1), [this, index] { onBox(index); }}});
    }
    session_ = SessionManager::getInstance().createLoginSession<DailyBounsFrame>(
        std::bind_front(&DailyBonusLayer::onCallBack, this), this);

    content->require("tipsbg")->setVisible(false);
    for (std::size_t index = 1; index <= boxes_.size(); ++index) {
        // A box stays off, with both of its marks hidden, until refreshView finds a gift for it.
        content->require<Widget>(fmt::format("btn_prize{}", index))->setEnabled(false);
        content->require(fmt::format("boxget{}", index))->setVisible(false);
        content->require(fmt::format("boxcanget{}", index))->setVisible(false);
    }
    highlight_ = content->require("prizeSelect");
    // The place of the first tile, to which endSpin returns the light.
    home_ = content->require("prizebg1")->position();
    showCalendar();
    session_->onGetDailyInfo();
    registerEventListenr();
    open(content);
}

void DailyBonusLayer::onTransitionOutBegin() {
    PopupLayer::onTransitionOutBegin();
    // An advertisement still pending must not report to a screen that is closing.
    AdModule::getInstance().cancelADCallback(rewardedAdChannel);
    if (session_ && session_->isSocketServer()) {
        session_->onCloseSocket();
    }
}

void DailyBonusLayer::showCalendar() {
    const CalendarTime today = wallClock().localTime();
    // The remainder keeps the index below 7, so `at` cannot throw; a weekday of 7 would read as
    // Sunday.
    require<Label>("txt_week")->setText(weekdays.at(static_cast<std::size_t>(today.weekday) % weekdays.size()));
    require<Label>("txt_day")->setText(fmt::format("{:02}", today.day));
    require<Label>("txt_date")->setText(today.format("%Y-%m-%d"));
}

// Reports

void DailyBonusLayer::onCallBack(const DailyOutcome& outcome) {
    dismissPopWait();
    if (std::holds_alternative<DailyInfoRead>(outcome)) {
        refreshView();
    } else if (const auto* checkedIn = std::get_if<DailyCheckedIn>(&outcome)) {
        const auto& rewards = loginState().tabDailyRewards;
        // The tile is the place of the won package in the list of rewards: the third reward spins
        // to tile 3. A package that is not listed, or lies beyond the last tile, refreshes the
        // view without a spin.
        const auto won = std::ranges::find(rewards, checkedIn->nPackageID, &tagDailyReward::nPackageID);
        if (won != rewards.end() && won - rewards.begin() < dailywheel::tileCount) {
            spinTo(static_cast<int>(won - rewards.begin()) + 1);
        }
        refreshView();
    } else if (const auto* rewarded = std::get_if<DailyRewarded>(&outcome)) {
        // A gift's second report brings the server's text and no amount: its toast and coins show none.
        showToast("Congratulations on getting " + ExternalFun::formatIndiaScoreText(rewarded->amount), toastSeconds);
        if (auto* lobby = sceneAs<LobbyHost>()) {
            lobby->playJinbiAnima(rewarded->amount.value_or(0));
        }
        refreshView();
    } else if (const auto text = textOf(outcome); !text.empty()) {
        showToast(std::string(text), toastSeconds);
    }
}

void DailyBonusLayer::refreshView() {
    const LoginState& state = loginState();
    // Before any daily info has been read a default record stands in, so the view can still be
    // drawn.
    const CMD_GP_CheckInInfo info = state.tabDailyInfo.value_or(CMD_GP_CheckInInfo{});
    // Bounded by both the rewards and the tiles, as either may be the shorter.
    for (std::size_t i = 0; i < state.tabDailyRewards.size() && i < dailywheel::tileCount; ++i) {
        require(fmt::format("prizebg{}", i + 1))
            ->require<Label>("txt")
            ->setText(state.tabDailyRewards[i].szPackageName);
    }

    const auto view = dailywheel::seriesView(info, state.tabCumulativeRewards);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const dailywheel::BoxState& box = view.boxes[i];
        // A box without a gift keeps the disabled state that ctor gave it.
        if (!box.bound) {
            continue;
        }
        // onBox later works from this gift and from the claimed flag, not from loginState's list.
        boxes_[i].gift = state.tabCumulativeRewards[i];
        require<Widget>(fmt::format("btn_prize{}", i + 1))->setEnabled(true);
        if (box.claimed) {
            boxes_[i].claimed = true;
            require(fmt::format("boxget{}", i + 1))->setVisible(true);
            require(fmt::format("boxcanget{}", i + 1))->setVisible(false);
        }
        if (box.ready) {
            require(fmt::format("boxcanget{}", i + 1))->setVisible(true);
        }
    }

    require("tipsbg")->setVisible(true);
    require<Label>("txtDays")->setText(std::to_string(info.wSeriesDate));
    require<LoadingBar>("loadingBar")->setPercent(view.percent);
    for (int mark = 1; mark <= dayMarks; ++mark) {
        // Marks up to view.reached take the reached colour: a value of 2 colours two and leaves
        // four white. A series of 0 colours all six.
        const bool reached = info.wSeriesDate == 0 || mark <= view.reached;
        require<Label>(fmt::format("txt{}", mark))->setTextColor(reached ? reachedColor : colors::white);
    }

    auto* button = require<Widget>("btn_freePrize");
    button->setEnabled(!info.bTodayChecked);
    if (!info.bTodayChecked) {
        require<Label>("tet_signup")->setText("Redeem");
        require("daily_signed")->setVisible(false);
    } else {
        require("daily_signed")->setVisible(true);
    }
}

// Buttons

void DailyBonusLayer::checkIn() {
    const auto& info = loginState().tabDailyInfo;
    if (info && info->bTodayChecked) {
        close();
        if (auto* lobby = sceneAs<LobbyHost>()) {
            lobby->popShopLayer(0);
        }
        return;
    }
    require<Label>("tet_signup")->setText("Redeem");
    // The light does not move yet; the DailyCheckedIn report starts the spin.
    session_->onGetPrizeDaily(false);
}

void DailyBonusLayer::onBox(std::size_t index) {
    const Box& box = boxes_.at(index);
    if (!box.gift) {
        return;
    }
    const auto& info = loginState().tabDailyInfo;
    const int series = info ? info->wSeriesDate : 0;
    // A gift already taken or not yet earned is described instead of claimed. One that needs 7
    // days shows its text at a series of 5 and is claimed at 7.
    if (box.claimed || box.gift->nNeedDay > series) {
        auto* bubble = require("prizeDes");
        bubble->require<Label>("txtDes")->setText(box.gift->szPackInfo);
        const Node* boxNode = require(fmt::format("btn_prize{}", index + 1));
        // A position counts from the node's parent, so the box's place is turned into the space of
        // the bubble's parent before use. Only x is set, 55 to the left: 300 becomes 245.
        const Vec2 place = bubble->parent()->toLocal(boxNode->worldPosition());
        bubble->setPositionX(place.x - 55);
        bubble->setVisible(true);
        return;
    }
    session_->onGetCumulativeRewards(static_cast<std::uint32_t>(box.gift->nPackageID));
}

// The spin

void DailyBonusLayer::spinTo(int tile) {
    // The whole run is laid out beforehand as one sequence: a delay and a jump with a sound for
    // each step, then endSpin.
    std::vector<Action> moves;
    moves.push_back(call([this] { highlight_->setVisible(true); }));
    for (const dailywheel::SpinStep& step : dailywheel::spinSteps(tile)) {
        moves.push_back(delay(step.delay));
        // The tile number is copied into the action, because `step` refers to an element that is
        // gone by the time the action runs.
        moves.push_back(call([this, to = step.tile] {
            highlight_->setPosition(require(fmt::format("prizebg{}", to))->position());
            ExternalFun::playSoundEffect("sound/countdown.mp3");
        }));
    }
    moves.push_back(call([this] { endSpin(); }));
    runAction(sequence(std::move(moves)));
}

void DailyBonusLayer::endSpin() {
    stopAllActions();
    // This runs on the light itself, so stopping the layer's actions above does not touch it. Six
    // blinks in 3 seconds take half a second each, and the light is hidden before it goes back, so
    // the jump is not seen.
    highlight_->runAction(sequence({blink(blinkSeconds, blinks), hide(), call([this] {
                                        highlight_->setPosition(home_);
                                        if (auto* lobby = sceneAs<LobbyHost>()) {
                                            lobby->playJinbiAnima(giftAmount_.value_or(0));
                                        }
                                    })}));
}

} // namespace zandrel
