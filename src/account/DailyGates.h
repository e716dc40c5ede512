#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

struct DailyCounter;
struct UserState;

/// The promotions that have a budget of shows a day.
enum PromotionPop { POP_SPECIAL_OFFER = 0, POP_FIRST_CHARGE = 1, POP_BANKRUPTCY = 2 };

/// The stored flag, for the whole device, that a code from the group was redeemed.
inline constexpr const char* enteredGroupKey = "bEnterTGlink";

/// Limits how often pop-ups and guides are pushed on a player. The counts are stored per user and outlast a logout.
/// Times are seconds since the epoch, and a day is a local calendar day: its budgets are refilled at its first query.
class DailyGates {
public:
    explicit DailyGates(const UserState& state) : state_(state) {}

    static bool todayCheck(std::optional<std::int64_t> date);
    /// Whether `date` is at most `diff` seconds old.
    static bool hourCheck(std::optional<std::int64_t> date, std::int64_t diff = secondsPerHour);
    /// Stores a stamp, or the lack of one, under the whole `key`.
    static void setTodayFirstAction(std::string_view key, std::optional<std::int64_t> value);

    // Each of these tests holds until its setter has stamped today.
    [[nodiscard]] bool isShowSignIn() const;
    void setTodaySignIn(bool sign);
    [[nodiscard]] bool isFirstPay() const;
    void setTodayPay();
    [[nodiscard]] bool isFirstShare() const;
    void setTodayShare();
    [[nodiscard]] bool isShowAdNotice() const;
    void setTodayNoAdNotice(bool noAds);

    /// Whether shows of that `PromotionPop` are left today. Whoever shows one takes it off with `setTodayShowPop`.
    bool needTodayShowPop(int type);
    [[nodiscard]] int getTodayShowPop(int type) const;
    void setTodayShowPop(int type, int count);
    /// Refills the three budgets. A paying player gets far fewer.
    void setTodayFirstPop(std::int64_t time);

    bool needTodayShowBindingLayer();
    void setTodayShowBindingLayer(std::int64_t time);
    void subTodayShowBindingLayerCount();
    bool clickedBindingLayerOTPToday();
    void setTodayClickedBindingLayerOTP(std::int64_t time);
    void setBindingLayerOTPClickedToday();

    // The limits below are met by an equal count: one that has passed its limit is not at it.
    [[nodiscard]] bool isTodayGuide() const;
    [[nodiscard]] bool isIdentifyGuide() const;
    void setTodayGuide();
    [[nodiscard]] bool isTodayShowAD() const;
    [[nodiscard]] bool isHourShowAD(std::int64_t diff = secondsPerHour) const;
    [[nodiscard]] bool isMaxShowAD() const;
    void setTodayShowAD();
    [[nodiscard]] bool isTodaySendMsg() const;
    [[nodiscard]] bool isHourSendMsg(std::int64_t diff = secondsPerHour) const;
    [[nodiscard]] bool isMaxSendMsg() const;
    void setTodaySendMsg();

    void addPlayRoundCount(int kindId);
    [[nodiscard]] std::int64_t getPlayRoundCount(int kindId) const;
    [[nodiscard]] std::int64_t getLastPopUpRoomTipTime(int kindId) const;
    void setLastPopUpRoomTipTime(int kindId);
    [[nodiscard]] bool getFirstReach100() const;
    void setFirstReach100(bool is);

    /// Allows `Poptimes` shows a day of a `yl::pop_interval` key, `Interval` seconds apart. A yes counts as a show.
    bool PopInterval(std::string_view key, int Poptimes, std::int64_t Interval);
    /// Whether to invite the player to the group now. A yes counts as one of the day's three.
    bool isPopTGLink();

private:
    static constexpr std::int64_t secondsPerHour = 3600;

    [[nodiscard]] std::string userKey(std::string_view name) const;
    [[nodiscard]] std::string userKey(std::string_view name, int suffix) const;
    [[nodiscard]] std::optional<std::int64_t> stampOf(std::string_view name) const;
    void stamp(std::string_view name, bool stamped = true);
    [[nodiscard]] bool isAtLimit(const DailyCounter& counter, std::optional<int> limit) const;
    void countOne(const DailyCounter& counter);

    const UserState& state_;
};

} // namespace zandrel
