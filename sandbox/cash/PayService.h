#pragma once

#include "sandbox/core/Sandbox.h"

namespace zandrel::sandbox {

inline constexpr std::int64_t hundredthsPerRupee = 100;

/// The values of `PayIdentity` that can be ordered.
enum class Goods { Deposit = 0, FirstCharge = 1, BankruptcyGift = 3, VipCard = 7, Wheel = 9 };

struct Order {
    enum class State { Open, Paid, Cancelled };

    std::string id;
    std::uint32_t userId = 0;
    Goods goods = Goods::Deposit;
    std::int64_t rupees = 0;
    std::int64_t discountId = 0;
    State state = State::Open;
    bool reported = false; ///< "syncpayinorder" has listed it.
};

/// The pay API and its pay page. An order is settled once: on its page, or by the command `pay [cancel]`, which means
/// the latest. Orders last as long as the process; what they credit is saved with the account.
class PayService : public Module {
public:
    struct Product {
        std::function<bool(const Account&, const Order&)> isOnSale;
        /// Grants all but the cash, and gives that in hundredths: the price and any extra.
        std::function<std::int64_t(Account&, const Order&)> deliver;
    };

    explicit PayService(Sandbox& sandbox);

    void sell(Goods goods, Product product) { products_[goods] = std::move(product); }
    /// The place of the order's package among those of its kind in the catalog's "payconfig", from 0.
    std::optional<std::size_t> packageIndex(const Order& order) const;

private:
    std::vector<Json> packagesOf(Goods goods) const;
    void sellDeposits();
    Json placeOrder(const WebCall& call);
    ServedReply servePage(const WebCall& call);
    void settleLatest(CommandLine& line);
    /// Pays the order, or cancels it when the balance cannot hold what it brings.
    bool credit(Order& order);
    Json reportPaidOrders(const Account& account);
    Json countPaidOrders(const Account& account) const;

    Sandbox& sandbox_;
    std::map<Goods, Product> products_;
    std::vector<Order> orders_;
};

/// The first row whose member `key` is `value`, or null.
const Json* findRow(const Json& rows, std::string_view key, std::int64_t value);
/// A whole number of the catalog or of a saved state; 0 when absent.
inline std::int64_t numberOf(const Json& value) {
    return value.integer().value_or(0);
}

} // namespace zandrel::sandbox
