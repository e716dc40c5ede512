/*
 * Answers, from stamps and counters in the key-value store, whether something was already done
 * today or may be shown again. A stamp is a time in seconds, and todayCheck compares its local
 * calendar day with the current one. No timer clears anything at midnight: a count or budget left
 * from an earlier day is ignored or rewritten when it is next asked for or counted. Simple gates
 * consist of a stamp alone, DailyCounter pairs count up towards a limit, and the promotion and
 * binding budgets count down from a refill.
 */
#include "account/DailyGates.h"

#include "account/PlayerStanding.h"
#include "engine/core/Runtime.h"
#include "engine/io/Json.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/PopupIntervals.h"

namespace zandrel {

/// The names of a day's stamp and of the count that belongs to it.
struct DailyCounter {
    // Key suffix of the time of the latest count. The count means something only while this stamp
    // lies within today.
    const char* stamp;
    const char* count;
};

namespace {

// Written in place of a time to clear a stamp, and also the default for a missing key, so stampOf
// gives no value for either.
constexpr const char* noStamp = "nil";

// Stored behind the user id.
constexpr const char* signInStamp = "everyDaySign";
constexpr const char* payStamp = "everyDayPay";
constexpr const char* shareStamp = "everyDayShare";
constexpr const char* adNoticeStamp = "everyDayNoAdNotice";
constexpr const char* promotionStamp = "everyDayFirstPop";
constexpr const char* promotionBudget = "everyDayFirstPop_";
constexpr const char* bindingStamp = "todayShowBindingLayer";
constexpr const char* bindingBudget = "todayShowBindingLayerCount";
constexpr const char* codeClickStamp = "clickedBindingLayerOTPTodayTime";
constexpr const char* codeClicked = "clickedBindingLayerOTPToday";
constexpr const char* firstReach100 = "firstReach100";
constexpr const char* roomTipTime = "lastPopUpRoomTipTime";
constexpr const char* playRoundCount = "playRoundCount";

constexpr DailyCounter identityGuides{"everyDayIdentifyGuide", "todayIdentifyGuide"};
constexpr DailyCounter adverts{"everyDayShowAD", "todayShowAD"};
constexpr DailyCounter messages{"everyDaySendMsg", "todaySendMsg"};

// Shows a day.
constexpr int payerOffers = 3;
constexpr int payerBankruptcyOffers = 5;
constexpr int nonPayerOffers = 100;
constexpr int bindingShows = 4;
constexpr int identityGuideShows = 3;
constexpr int groupInvitations = 3;

constexpr Money groupMinimumPaid = 1000 * hundredthsPerRupee;

void increase(const std::string& key) {
    store().setInteger(key, store().getInteger(key) + 1);
}

} // namespace

// The id comes first: user 42 and signInStamp give 42everyDaySign. Accounts on one device thus
// keep separate gates, and the keys change as soon as dwUserID does.
std::string DailyGates::userKey(std::string_view name) const {
    return fmt::format("{}{}", state_.tabAccountInfo.dwUserID, name);
}

// The play count of user 42 for kind 7 is stored under 42playRoundCount7.
std::string DailyGates::userKey(std::string_view name, int suffix) const {
    return userKey(name) + std::to_string(suffix);
}

std::optional<std::int64_t> DailyGates::stampOf(std::string_view name) const {
    return Json(store().getString(userKey(name), noStamp)).integer();
}

// Passing false erases the stamp instead of leaving it as it was, which reopens the gate for
// today.
void DailyGates::stamp(std::string_view name, bool stamped) {
    setTodayFirstAction(userKey(name), stamped ? std::optional(wallClock().now()) : std::nullopt);
}

// The stamp is tested first, so a count left from an earlier day is never at its limit. An empty
// limit equals no count, which makes the answer false.
bool DailyGates::isAtLimit(const DailyCounter& counter, std::optional<int> limit) const {
    return todayCheck(stampOf(counter.stamp)) && store().getInteger(userKey(counter.count)) == limit;
}

void DailyGates::countOne(const DailyCounter& counter) {
    // The old stamp has to be tested before it is renewed below. Renewed first, it would pass
    // every time and yesterday's count would go on growing. Three calls yesterday and one today
    // leave a count of 1, not 4.
    if (todayCheck(stampOf(counter.stamp))) {
        increase(userKey(counter.count));
    } else {
        store().setInteger(userKey(counter.count), 1);
    }
    // Renewed at every count, so the hour checks measure from the latest one and not from the
    // first of the day.
    stamp(counter.stamp);
}

// Compares calendar days, not elapsed time: a stamp from 23:59 has expired at 00:01. A missing
// stamp is not today.
bool DailyGates::todayCheck(std::optional<std::int64_t> date) {
    return date && wallClock().localDay(*date) == wallClock().localDay(wallClock().now());
}

// The bound is inclusive. At time 10000 with a diff of 3600, a stamp of 6400 passes and 6399 does
// not. Midnight plays no part here.
bool DailyGates::hourCheck(std::optional<std::int64_t> date, std::int64_t diff) {
    return date && *date >= wallClock().now() - diff;
}

void DailyGates::setTodayFirstAction(std::string_view key, std::optional<std::int64_t> value) {
    store().setString(key, value ? std::to_string(*value) : noStamp);
}

bool DailyGates::isShowSignIn() const {
    return !todayCheck(stampOf(signInStamp));
}

void DailyGates::setTodaySignIn(bool sign) {
    stamp(signInStamp, sign);
}

bool DailyGates::isFirstPay() const {
    return !todayCheck(stampOf(payStamp));
}

void DailyGates::setTodayPay() {
    // Keeps the stamp at the day's first payment; later calls on the same day change nothing.
    if (isFirstPay()) {
        stamp(payStamp);
    }
}

bool DailyGates::isFirstShare() const {
    return !todayCheck(stampOf(shareStamp));
}

void DailyGates::setTodayShare() {
    if (isFirstShare()) {
        stamp(shareStamp);
    }
}

bool DailyGates::isShowAdNotice() const {
    return !todayCheck(stampOf(adNoticeStamp));
}

void DailyGates::setTodayNoAdNotice(bool noAds) {
    stamp(adNoticeStamp, noAds);
}

// More than a query: the first call of a day writes the stamp and refills all three budgets,
// whichever type was asked about.
bool DailyGates::needTodayShowPop(int type) {
    if (!todayCheck(stampOf(promotionStamp))) {
        setTodayFirstPop(wallClock().now());
    }
    return getTodayShowPop(type) > 0;
}

// Reads without looking at the day, so before today's first needTodayShowPop it may return what an
// earlier day left.
int DailyGates::getTodayShowPop(int type) const {
    return static_cast<int>(store().getInteger(userKey(promotionBudget, type)));
}

void DailyGates::setTodayShowPop(int type, int count) {
    store().setInteger(userKey(promotionBudget, type), count);
}

void DailyGates::setTodayFirstPop(std::int64_t time) {
    // Read once for each refill. A player whose standing changes later in the day keeps the
    // budgets handed out here.
    const bool pays = PlayerStanding(state_).isPayUser();
    store().setInteger(userKey(promotionStamp), time);
    setTodayShowPop(POP_SPECIAL_OFFER, pays ? payerOffers : nonPayerOffers);
    setTodayShowPop(POP_FIRST_CHARGE, pays ? payerOffers : nonPayerOffers);
    setTodayShowPop(POP_BANKRUPTCY, pays ? payerBankruptcyOffers : nonPayerOffers);
}

bool DailyGates::needTodayShowBindingLayer() {
    if (!todayCheck(stampOf(bindingStamp))) {
        setTodayShowBindingLayer(wallClock().now());
    }
    return store().getInteger(userKey(bindingBudget)) > 0;
}

void DailyGates::setTodayShowBindingLayer(std::int64_t time) {
    store().setInteger(userKey(bindingStamp), time);
    store().setInteger(userKey(bindingBudget), bindingShows);
}

// Stops at zero and does not look at the day. Call it after needTodayShowBindingLayer: in the
// reverse order, the first query of a day would refill the budget and undo the subtraction.
void DailyGates::subTodayShowBindingLayerCount() {
    if (const auto left = store().getInteger(userKey(bindingBudget)); left > 0) {
        store().setInteger(userKey(bindingBudget), left - 1);
    }
}

// The first call of a day clears the click of an earlier day and therefore answers false.
bool DailyGates::clickedBindingLayerOTPToday() {
    if (!todayCheck(stampOf(codeClickStamp))) {
        setTodayClickedBindingLayerOTP(wallClock().now());
    }
    return store().getInteger(userKey(codeClicked)) == 1;
}

void DailyGates::setTodayClickedBindingLayerOTP(std::int64_t time) {
    store().setInteger(userKey(codeClickStamp), time);
    store().setInteger(userKey(codeClicked), 0);
}

// Leaves the stamp alone. If clickedBindingLayerOTPToday has not run yet today, its next call
// finds the old stamp and sets this flag back to 0.
void DailyGates::setBindingLayerOTPClickedToday() {
    store().setInteger(userKey(codeClicked), 1);
}

bool DailyGates::isTodayGuide() const {
    return todayCheck(stampOf(identityGuides.stamp));
}

bool DailyGates::isIdentifyGuide() const {
    return isAtLimit(identityGuides, identityGuideShows);
}

void DailyGates::setTodayGuide() {
    countOne(identityGuides);
}

bool DailyGates::isTodayShowAD() const {
    return todayCheck(stampOf(adverts.stamp));
}

bool DailyGates::isHourShowAD(std::int64_t diff) const {
    return hourCheck(stampOf(adverts.stamp), diff);
}

bool DailyGates::isMaxShowAD() const {
    return isAtLimit(adverts, state_.tabSystemConfig.ADShowTimes);
}

void DailyGates::setTodayShowAD() {
    countOne(adverts);
}

bool DailyGates::isTodaySendMsg() const {
    return todayCheck(stampOf(messages.stamp));
}

bool DailyGates::isHourSendMsg(std::int64_t diff) const {
    return hourCheck(stampOf(messages.stamp), diff);
}

bool DailyGates::isMaxSendMsg() const {
    return isAtLimit(messages, state_.tabSystemConfig.SendMsgMaxTimes);
}

void DailyGates::setTodaySendMsg() {
    countOne(messages);
}

// Has no stamp beside it, so this count runs on across days.
void DailyGates::addPlayRoundCount(int kindId) {
    increase(userKey(playRoundCount, kindId));
}

std::int64_t DailyGates::getPlayRoundCount(int kindId) const {
    return store().getInteger(userKey(playRoundCount, kindId));
}

std::int64_t DailyGates::getLastPopUpRoomTipTime(int kindId) const {
    return store().getInteger(userKey(roomTipTime, kindId));
}

void DailyGates::setLastPopUpRoomTipTime(int kindId) {
    store().setInteger(userKey(roomTipTime, kindId), wallClock().now());
}

bool DailyGates::getFirstReach100() const {
    return store().getInteger(userKey(firstReach100)) == 1;
}

void DailyGates::setFirstReach100(bool is) {
    store().setInteger(userKey(firstReach100), is ? 1 : 0);
}

// Keeps three values for a key and user: Times counts the day's shows, LastDate tells which day
// they belong to, and Date spaces them. A refusal writes nothing except the reset of an outdated
// count, so asking again uses nothing up.
bool DailyGates::PopInterval(std::string_view key, int Poptimes, std::int64_t Interval) {
    // These keys, unlike the rest, end in the user id.
    const auto keyOf = [&](const char* part) {
        return fmt::format("{}{}{}", key, part, state_.tabAccountInfo.dwUserID);
    };
    const std::string times = keyOf("Times");
    if (!todayCheck(store().getInteger(keyOf("LastDate")))) {
        store().setInteger(times, 0);
    }
    const std::int64_t now = wallClock().now();
    // With an Interval of 600 and the last show at 1000, a query at 1599 is refused and one at
    // 1600 passes. The spacing reaches across midnight although the count does not.
    if (store().getInteger(times) >= Poptimes || store().getInteger(keyOf("Date")) > now - Interval) {
        return false;
    }
    store().setInteger(keyOf("Date"), now);
    increase(times);
    store().setInteger(keyOf("LastDate"), now);
    return true;
}

bool DailyGates::isPopTGLink() {
    // PopInterval has to stand last, because its yes uses up a show. Short-circuiting keeps
    // players who paid too little, or are in the group already, from spending one.
    return state_.tabServerAccountInfo.PayTotalMoney >= groupMinimumPaid && !store().getBool(enteredGroupKey) &&
           PopInterval(yl::pop_interval::TGlink, groupInvitations, 0);
}

} // namespace zandrel
