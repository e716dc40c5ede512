#pragma once

#include "foundation/MoneyType.h"
#include "protocol/LobbyRecords.h"

namespace zandrel {

class Json;
struct ServerAccountInfo;

/// The kinds of package and of purchase, as `PayIdentity` numbers them.
enum PayKind {
    PAY_DEPOSIT = 0,
    PAY_FIRST_CHARGE = 1,
    PAY_WITHDRAWAL = 2,
    PAY_BANKRUPTCY = 3,
    PAY_FAST = 4,
    PAY_VIP = 7,
    PAY_SPECIAL_OFFER = 8,
    PAY_BANKRUPTCY_LOTTERY = 9,
};

struct PayPackage {
    int PayIdentity = PAY_DEPOSIT;
    int SortID = 0;
    std::int64_t PayPrice = 0; ///< Whole rupees.
    Money Score = 0;           ///< The cash that it credits.
    double FristPresent = 0;   ///< The first deposit's cash-back, in percent.
    double PresentScore = 0;   ///< The bonus: in percent for a deposit, otherwise in hundredths of a rupee.
};

using PayPackages = std::vector<PayPackage>;

struct Announcement {
    std::string title;
    std::string MoblieContent;
};

struct AwardData {
    std::vector<Announcement> activities;
    std::vector<Announcement> systemNotices;
};

/// What is on sale: the pay packages, the first-charge offer and the activities. A logout keeps them.
class Offers {
public:
    explicit Offers(const ServerAccountInfo& userType) : userType_(userType) {}

    /// Replaces every list from the "payconfig" of the login data. Anything but a list changes nothing.
    void setRechargeData(const Json& data);
    /// The deposits for this player: 100 rupees is only for one who never paid, 200 only for one who has.
    [[nodiscard]] PayPackages getRechargeData() const;
    [[nodiscard]] const PayPackages& getAllRechargeData() const { return deposits_; }
    /// The list itself: what a screen changes in it holds until the next pay configuration.
    PayPackages& getFristpayData() { return firstCharges_; }
    [[nodiscard]] const PayPackages& getWithDrawData() const { return withdrawals_; }
    [[nodiscard]] const PayPackages& getBankRuptcyData() const { return bankruptcy_; }
    /// The quick deposits at a table: the `PAY_FAST` packages.
    [[nodiscard]] const PayPackages& getFastpayData() const { return fastPay_; }
    /// In the server's order, which is that of the VIP cards. The other lists are by `SortID`.
    [[nodiscard]] const PayPackages& getVIPpayData() const { return vip_; }
    [[nodiscard]] const PayPackages& getSpecialOffer() const { return specialOffers_; }

    void setFirstChargeData(const CMD_GP_UserFirstCashResult& offer) { firstCharge_ = offer; }
    /// Not visible until one has been set.
    [[nodiscard]] const CMD_GP_UserFirstCashResult& getFirstChargeData() const { return firstCharge_; }
    [[nodiscard]] bool needShowFirstCharge() const { return firstCharge_.bVisible; }
    /// A tier was bought and today's share of it is unclaimed.
    [[nodiscard]] bool canGetFirstCharge() const;

    void setAwardData(std::vector<Announcement> activityData, std::vector<Announcement> systemNotice);
    [[nodiscard]] const AwardData& getAwardData() const { return awards_; }

private:
    const ServerAccountInfo& userType_;
    PayPackages deposits_;
    PayPackages firstCharges_;
    PayPackages withdrawals_;
    PayPackages bankruptcy_;
    PayPackages fastPay_;
    PayPackages vip_;
    PayPackages specialOffers_;
    CMD_GP_UserFirstCashResult firstCharge_;
    AwardData awards_;
};

} // namespace zandrel
