#include "account/Offers.h"

#include "account/JsonFields.h"
#include "account/ServerAccountInfo.h"

#include <algorithm>

namespace zandrel {
namespace {

using namespace json_fields;

constexpr std::int64_t newcomerOnlyRupees = 100;
constexpr std::int64_t payerOnlyRupees = 200;

PayPackages packagesOf(const Json& config, PayKind kind) {
    PayPackages packages;
    for (const Json& row : config.items()) {
        if (row["PayIdentity"].integer() == kind) {
            packages.push_back({
                .PayIdentity = kind,
                .SortID = intOf(row["SortID"]),
                .PayPrice = longOf(row["PayPrice"]),
                .Score = longOf(row["Score"]),
                .FristPresent = realOf(row["FristPresent"]),
                .PresentScore = realOf(row["PresentScore"]),
            });
        }
    }
    return packages;
}

PayPackages sortedPackagesOf(const Json& config, PayKind kind) {
    PayPackages packages = packagesOf(config, kind);
    std::ranges::stable_sort(packages, {}, &PayPackage::SortID);
    return packages;
}

} // namespace

void Offers::setRechargeData(const Json& data) {
    if (!data.isArray()) {
        return;
    }
    deposits_ = sortedPackagesOf(data, PAY_DEPOSIT);
    firstCharges_ = sortedPackagesOf(data, PAY_FIRST_CHARGE);
    withdrawals_ = sortedPackagesOf(data, PAY_WITHDRAWAL);
    bankruptcy_ = sortedPackagesOf(data, PAY_BANKRUPTCY);
    fastPay_ = sortedPackagesOf(data, PAY_FAST);
    specialOffers_ = sortedPackagesOf(data, PAY_SPECIAL_OFFER);
    vip_ = packagesOf(data, PAY_VIP);
}

PayPackages Offers::getRechargeData() const {
    const std::int64_t hiddenPrice = userType_.PayTotalMoney == 0 ? payerOnlyRupees : newcomerOnlyRupees;
    PayPackages packages = deposits_;
    std::erase_if(packages, [hiddenPrice](const PayPackage& package) { return package.PayPrice == hiddenPrice; });
    return packages;
}

bool Offers::canGetFirstCharge() const {
    return firstCharge_.bVisible && firstCharge_.cbType != 0 && firstCharge_.cbStatus == 0;
}

void Offers::setAwardData(std::vector<Announcement> activityData, std::vector<Announcement> systemNotice) {
    awards_ = {std::move(activityData), std::move(systemNotice)};
}

} // namespace zandrel
