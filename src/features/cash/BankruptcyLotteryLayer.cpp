/*
 * Shows a loss and its multiples on a wheel, starts the deposit, and spins the wheel when a
 * BankruptcyLottery notice brings the credit. The credit is first turned into an index into the
 * offer's multipliers, and that index is handed on through the wait for a free view, the spin and
 * the stop. It picks both the sector and the text of the result, so the sector table and the
 * offer's list have to keep the same order. One named timer waits for sight and another makes the
 * ticking sound.
 */
#include "features/cash/BankruptcyLotteryLayer.h"

#include "account/DailyGates.h"
#include "account/UserParts.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Skeleton.h"
#include "features/cash/Figures.h"
#include "features/cash/OfferRules.h"
#include "foundation/Money.h"
#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "presentation/Sounds.h"
#include "ui/LobbyHost.h"

namespace zandrel {
namespace {

// The label is part of node names in the layout: for "X10" these are "X10", "X10Score" and
// "frameX10". The multiplier that the player reads comes from the offer, not from this label.
struct Sector {
    const char* label;
    int number; ///< From 1, in the order in which the sectors pass the pointer.
};

/// In the order of the offer's multipliers.
constexpr std::array sectors{Sector{"X10", 3}, Sector{"X8", 1}, Sector{"X5", 2}, Sector{"X3", 4}};

constexpr double spinSeconds = 7;
constexpr double tickSeconds = 0.1;
constexpr float degreesPerTick = 90;
constexpr double blinkSeconds = 0.5;
constexpr int lightsTrack = 1;
constexpr int returnMode = 2;
/// What "Your spin" reads until the wheel has stopped.
constexpr const char* unknownMultiple = "x？";
/// How often a covered wheel looks whether it is in sight again.
constexpr double sightSeconds = 0.1;

float exponentialInOut(float t) {
    return t < 0.5F ? ease::exponentialIn(2 * t) / 2 : (1 + ease::exponentialOut(2 * t - 1)) / 2;
}

Node& frameOf(const Node& wheel, const Sector& sector) {
    return *wheel.require(fmt::format("frame{}", sector.label));
}

/// Whether the layer is hidden, or a dialog or pop-up is drawn over it: one of a later place among the children of
/// the layer's parent, or of any parent above it.
bool isOutOfSight(const Node& layer) {
    if (!layer.isShown()) {
        return true;
    }
    // A cover can belong to any ancestor, so the walk climbs to the root and looks at the later
    // siblings on each level. Shown siblings that are not a TransitionLayer do not count as
    // covers.
    for (const Node* node = &layer; node->parent(); node = node->parent()) {
        const auto siblings = node->parent()->children();
        // The search starts at the node itself, which is why the condition below has to skip it.
        for (auto later = std::ranges::find(siblings, node); later != siblings.end(); ++later) {
            if (*later != node && (*later)->isShown() && dynamic_cast<const TransitionLayer*>(*later)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

void BankruptcyLotteryLayer::ctor() {
    auto* root = ExternalFun::loadRootCSBNew("gameCsb/BankruptcyLotteryLayer.csb", *this);
    wheel_ = root->require("Lottery");
    wheel_->setRotation(cash::wheelRestDegrees);
    auto* tickMark = root->require("Button_3/Image_17");
    // The tick mark's visibility is the only record of the player's choice; returnToGame reads it
    // on leaving.
    bindButtons(*root, {{"btn_close", [this] { leave([this] { returnToGame(); }); }},
                        {"Button_2", &BankruptcyLotteryLayer::goToPay},
                        {"Button_3", [tickMark] { tickMark->setVisible(!tickMark->isVisible()); }}});
    showOffer();
    playLights("idle");
    own(listenClientNotify<notice::BankruptcyLottery>(
        [this](const notice::BankruptcyLottery& won) { showLottery(won.score); }));
}

// The loss is made positive and converted to rupees before it is multiplied: a loss of 50 rupees
// with multiplier 5 writes "x5" and a price of 250. The order amount is written without that
// conversion, and goToPay sends the same figure.
void BankruptcyLotteryLayer::showOffer() {
    const double loss = std::abs(cash::inRupees(offer_.lLoseScore));
    for (std::size_t index = 0; index < sectors.size(); ++index) {
        const int multiplier = offer_.wPresentMultiple[index];
        cash::write(*wheel_, sectors[index].label, fmt::format("x{}", multiplier));
        cash::write(*wheel_, fmt::format("{}Score", sectors[index].label), cash::price(loss * multiplier));
    }
    cash::write(*this, "losetext", cash::price(loss));
    cash::write(*this, "BitmapFontLabel_12", cash::price(loss));
    cash::write(*this, "BitmapFontLabel_12_0", fmt::format("{}{}", rupeeSign, offer_.lOrderScore));
}

// Paying does not move the wheel. The spin waits for the notice that carries the credit.
void BankruptcyLotteryLayer::goToPay() {
    buy({.request = {.Amount = static_cast<double>(offer_.lOrderScore),
                     .PayIdentity = PAY_BANKRUPTCY_LOTTERY,
                     .DiscountId = offer_.discountID},
         .browserOnly = true,
         .announcesOrder = false});
}

void BankruptcyLotteryLayer::showLottery(Money credit) {
    if (const auto multiplier = cash::winningMultiplier(offer_, credit)) {
        spinWhenSeen(*multiplier, credit);
    }
}

void BankruptcyLotteryLayer::spinWhenSeen(std::size_t multiplier, Money credit) {
    // Drops the wait for an older credit even if this one can spin at once. Otherwise that wait
    // would start a second spin and replace the result shown.
    unschedule("sight");
    if (!isOutOfSight(*this)) {
        onStartDrawALotteryOrRaffle(multiplier, credit);
        return;
    }
    // Of the credits that come meanwhile, the latest is the one that the wheel shows.
    every(
        sightSeconds,
        [this, multiplier, credit] {
            if (!isOutOfSight(*this)) {
                unschedule("sight");
                onStartDrawALotteryOrRaffle(multiplier, credit);
            }
        },
        "sight");
}

// Clears what an earlier spin left behind, the blinking frame and the old result, so that it can
// run again on the same pop-up.
void BankruptcyLotteryLayer::onStartDrawALotteryOrRaffle(std::size_t multiplier, Money credit) {
    for (const Sector& sector : sectors) {
        frameOf(*wheel_, sector).stopAllActions();
        frameOf(*wheel_, sector).setVisible(false);
    }
    // Stopping the old sequence also cancels its final call, which would announce the former
    // credit in the middle of the new spin.
    wheel_->stopAllActions();
    // The rotation below is relative, so each spin has to begin at the same rest angle for its
    // degrees to end on the chosen sector.
    wheel_->setRotation(cash::wheelRestDegrees);
    cash::write(*this, "spintext", unknownMultiple);
    playLights("spin");
    lastTickRotation_ = wheel_->rotation();
    every(tickSeconds, std::bind_front(&BankruptcyLotteryLayer::tick, this), "ticker");

    // The index and the sector's number differ: index 0 is the sector "X10", whose number is 3.
    // Passing the index itself would stop the wheel elsewhere.
    const auto degrees = static_cast<float>(cash::spinDegrees(sectors[multiplier].number, rng()));
    wheel_->runAction(act::sequence({act::rotateBy(spinSeconds, degrees).eased(exponentialInOut),
                                     act::call([this, multiplier, credit] { onWheelStopped(multiplier, credit); })}));
}

// Plays a sound when the wheel has turned more than 90 degrees since the last one. From 0, an
// angle of 80 is silent; 95 sounds and becomes the new mark. As it looks every 0.1 seconds, a fast
// wheel gives at most one sound per look.
void BankruptcyLotteryLayer::tick() {
    if (std::abs(wheel_->rotation() - lastTickRotation_) > degreesPerTick) {
        lastTickRotation_ = wheel_->rotation();
        ExternalFun::playSoundEffect("sound/LotteryRum1.mp3");
    }
}

void BankruptcyLotteryLayer::onWheelStopped(std::size_t multiplier, Money credit) {
    Node& frame = frameOf(*wheel_, sectors[multiplier]);
    frame.setVisible(true);
    frame.runAction(act::forever(act::sequence({act::fadeOut(blinkSeconds), act::fadeIn(blinkSeconds)})));
    playLights("win");
    cash::write(*this, "spintext", fmt::format("x{}", offer_.wPresentMultiple[multiplier]));
    askLobby([credit](LobbyHost& lobby) { lobby.playJinbiAnima(credit); });
    ExternalFun::playSoundEffect("sound/LotteryStop.mp3");
    // The deposit button goes dead once a win is shown, and no method of this class enables it
    // again.
    require<Widget>("Button_2")->setEnabled(false);
}

void BankruptcyLotteryLayer::playLights(std::string_view clip) {
    require<Skeleton>("spine")->play(clip, Skeleton::forever, lightsTrack);
}

// Runs as the last step of leave, so repeated taps on the close button send one notice. The daily
// gate is set only if the tick mark is shown; the game is entered either way.
void BankruptcyLotteryLayer::returnToGame() const {
    if (require("Button_3/Image_17")->isVisible()) {
        dailyGates().setTodayPay();
    }
    sendClientNotify(notice::EnterGame{.nKindID = offer_.kindid, .teenpattiMode = returnMode});
}

} // namespace zandrel
