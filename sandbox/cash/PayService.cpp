#include "sandbox/cash/PayService.h"

#include "protocol/LobbyRecords.h"
#include "sandbox/cash/BonusService.h"
#include "sandbox/cash/PayPage.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/LobbyService.h"
#include "sandbox/login/Requests.h"
#include "sandbox/private/PrivateRooms.h"

namespace zandrel::sandbox {
namespace {

constexpr const char* pagePath = "/pay/order";
constexpr int notFound = 404;
constexpr int forbidden = 403;
/// "P" and 16 hexadecimal digits, as order ids have always been.
constexpr std::size_t orderIdBytes = 8;

std::int64_t percentOf(std::int64_t amount, const Json& percent) {
    return std::llround(static_cast<double>(amount) * percent.number().value_or(0) / 100);
}

/// Whether a POST comes from a page of this web server: its Origin, or without one its Referer, is the server's own.
/// Another site's page may post a form here (a "text/plain" one too) and its browser says where it comes from; a
/// POST that says nothing is refused as well, since every browser names the origin of a form that it posts.
bool isFromOwnPage(const WebCall& call, const std::string& own) {
    if (const auto origin = call.headers.find("origin"); origin != call.headers.end()) {
        return origin->second == own;
    }
    const auto referer = call.headers.find("referer");
    return referer != call.headers.end() && (referer->second == own || referer->second.starts_with(own + "/"));
}

} // namespace

const Json* findRow(const Json& rows, std::string_view key, std::int64_t value) {
    const auto found = std::ranges::find_if(rows.items(), [&](const Json& row) { return row[key].integer() == value; });
    return found == rows.items().end() ? nullptr : &*found;
}

PayService::PayService(Sandbox& sandbox) : sandbox_(sandbox) {
    WebServer& web = sandbox.web();
    web.route("/v1/payin", [this](const WebCall& call) { return ServedReply{.body = placeOrder(call).dump()}; });
    web.route("/v1/payin/appType", [](const WebCall&) { return ServedReply{.body = success().dump()}; });
    web.route(pagePath, std::bind_front(&PayService::servePage, this));
    serveForLoggedIn(sandbox, "syncpayinorder",
                     [this](Account& account, const WebCall&) { return reportPaidOrders(account); });
    serveForLoggedIn(sandbox, "bankrupfastpay",
                     [this](Account& account, const WebCall&) { return countPaidOrders(account); });
    sandbox.commands().add("pay [cancel]", std::bind_front(&PayService::settleLatest, this));
    sellDeposits();
}

std::vector<Json> PayService::packagesOf(Goods goods) const {
    std::vector<Json> packages = sandbox_.get<Catalog>()["payconfig"].items();
    std::erase_if(packages,
                  [goods](const Json& row) { return numberOf(row["PayIdentity"]) != static_cast<int>(goods); });
    return packages;
}

std::optional<std::size_t> PayService::packageIndex(const Order& order) const {
    const auto packages = packagesOf(order.goods);
    for (std::size_t index = 0; index < packages.size(); ++index) {
        if (numberOf(packages[index]["PayPrice"]) == order.rupees) {
            return index;
        }
    }
    return std::nullopt;
}

void PayService::sellDeposits() {
    const auto deliver = [this](Account& account, const Order& order) {
        const Json package = packagesOf(Goods::Deposit).at(packageIndex(order).value());
        const std::int64_t cash = numberOf(package["Score"]);
        addBonus(account, percentOf(cash, package["PresentScore"]));
        return cash + percentOf(cash, package["FristPresent"]);
    };
    sell(Goods::Deposit,
         {[this](const Account&, const Order& order) { return packageIndex(order).has_value(); }, deliver});
}

Json PayService::placeOrder(const WebCall& call) {
    const Account* account = sandbox_.accounts().find(static_cast<std::uint32_t>(numberOf(call.params["UserId"])));
    if (!account || !call.params["Amount"].isInteger()) {
        return failure("An order needs a user and a whole number of rupees.");
    }
    // The order names its player and carries no credential: only a player who is logged in orders for themselves,
    // since an order uses up what is offered to them once.
    if (!holdsProvenLogin(sandbox_, account->userId)) {
        return failure(loginExpired);
    }
    // The seeded generator still takes the draw that the id once did, so that a seed repeats what it always has.
    sandbox_.random().next();
    // The id is all that the pay page asks for, so no one must be able to work it out from their own orders.
    const Order order{.id = "P" + secretHex(orderIdBytes),
                      .userId = account->userId,
                      .goods = static_cast<Goods>(call.params["PayIdentity"].smallInteger().value_or(0)),
                      .rupees = numberOf(call.params["Amount"]),
                      .discountId = numberOf(call.params["DiscountId"])};
    const auto product = products_.find(order.goods);
    if (product == products_.end() || !product->second.isOnSale(*account, order)) {
        return failure("This is not on sale.");
    }
    orders_.push_back(order);

    const std::string page = fmt::format("{}{}?id={}", sandbox_.web().url(), pagePath, order.id);
    const std::string upi = fmt::format("upi://pay?pa=playmoney@invalid&am={}&tr={}", order.rupees, order.id);
    sandbox_.console.emit(fmt::format("Order of ₹{}: {}", order.rupees, page));
    const Json links = Json::object({{"h5", numberOf(call.params["deeplink"]) == 1 ? upi : page}, {"upi", upi}});
    return success(Json::object({{"orderId", order.id}, {"PayPrice", order.rupees}, {"links", links}}));
}

ServedReply PayService::servePage(const WebCall& call) {
    const bool isChoice = call.method == "POST";
    if (isChoice && !isFromOwnPage(call, sandbox_.web().url())) {
        return {.status = forbidden,
                .body = "An order is paid or cancelled only on its own page.",
                .contentType = "text/plain"};
    }
    const auto order = std::ranges::find(orders_, call.text("id"), &Order::id);
    if (order == orders_.end()) {
        return {.status = notFound, .body = "There is no such order.", .contentType = "text/plain"};
    }
    if (isChoice && order->state == Order::State::Open) {
        // Only the page's two buttons settle it: a body that names neither leaves the order open.
        if (const auto choice = call.text("choice"); choice == "pay") {
            credit(*order);
        } else if (choice == "cancel") {
            order->state = Order::State::Cancelled;
        }
    }
    return {.body = payPage(*order), .contentType = "text/html; charset=utf-8"};
}

void PayService::settleLatest(CommandLine& line) {
    const bool cancel = line.accept("cancel");
    if (orders_.empty() || orders_.back().state != Order::State::Open) {
        throw NotYet("no order is open");
    }
    if (cancel) {
        orders_.back().state = Order::State::Cancelled;
    } else if (!credit(orders_.back())) {
        throw CommandError("the balance cannot hold what the order brings, so it is cancelled");
    }
}

bool PayService::credit(Order& order) {
    Account& account = *sandbox_.accounts().find(order.userId);
    const Product& product = products_.at(order.goods);
    const std::int64_t price = order.rupees * hundredthsPerRupee;
    // What an offer delivers goes back with the order when the cash cannot be credited.
    const Account before = account;
    // The second order of a one-time offer is worth its price and no more.
    const std::int64_t cash = product.isOnSale(account, order) ? product.deliver(account, order) : price;
    std::vector<Posting> postings{{account, price, "deposit", Purse::Carried, price}};
    if (cash != price) {
        postings.push_back({account, cash - price, "extra cash", Purse::Carried, cash - price});
    }
    if (!sandbox_.ledger().postAll(postings)) {
        account = before;
        order.state = Order::State::Cancelled;
        return false;
    }
    order.state = Order::State::Paid;
    account.payTotal += price;
    PrivateRooms::addDiamondsFor(account, price);
    pushBalance(sandbox_, account, REFRESH_TYPE_RECHARGE);
    return true;
}

Json PayService::reportPaidOrders(const Account& account) {
    Json paid = Json::array();
    for (Order& order : orders_) {
        if (order.userId == account.userId && order.state == Order::State::Paid &&
            !std::exchange(order.reported, true)) {
            paid.push(Json::object({{"orderId", order.id}, {"Amount", order.rupees}}));
        }
    }
    return success(paid);
}

Json PayService::countPaidOrders(const Account& account) const {
    const auto count = std::ranges::count_if(orders_, [&account](const Order& order) {
        return order.userId == account.userId && order.state == Order::State::Paid;
    });
    return success(Json::object({{"PayCount", count}}));
}

} // namespace zandrel::sandbox
