#pragma once

#include "engine/core/Clock.h"
#include "engine/io/Json.h"

#include <deque>
#include <functional>

namespace zandrel::sandbox {

/// One player. Amounts are hundredths of a rupee of play money; change them through the Ledger.
struct Account {
    std::uint32_t userId = 0;
    std::uint32_t gameId = 0; ///< The id that players see.
    std::string nickName;
    std::string machineId;
    std::string phone;       ///< "91" and ten digits; empty when none is bound.
    std::string dynamicPass; ///< The credential of requests after the login.
    std::uint16_t faceId = 0;
    std::uint8_t gender = 0;
    std::int64_t score = 0;      ///< The whole balance.
    std::int64_t boundScore = 0; ///< The part of it that cannot be withdrawn.
    std::int64_t insure = 0;     ///< The safe box.
    std::int64_t payTotal = 0;
    std::uint32_t lockKindId = 0;   ///< The game in which the player is still seated, or 0.
    std::uint32_t lockServerId = 0; ///< The room of that seat, or 0.
    std::int64_t registeredAt = 0;  ///< Seconds since the epoch.
    /// All the rest, each module's under a key of its own: `account.state.at("mail")`.
    Json state = Json::object();

    /// True only the first time for each `what`: a reconnect repeats the last request.
    bool claim(std::string_view what);
    bool hasClaimed(std::string_view what) const;

    Json toJson() const;
    /// Throws CommandError for an unknown member or a value that does not fit.
    static Account fromJson(const Json& json);
};

/// Which of a player's two balances an entry changes.
enum class Purse { Carried, SafeBox };

struct LedgerEntry {
    std::uint32_t userId = 0;
    std::int64_t time = 0; ///< Seconds since the epoch.
    std::int64_t amount = 0;
    std::int64_t balance = 0; ///< After this entry.
    std::string reason;
    Purse purse = Purse::Carried;
};

/// Every change of a balance.
class Ledger {
public:
    explicit Ledger(const Clock& clock) : clock_(clock) {}

    /// Adds `amount` to the balance and `bound` to the part that cannot be withdrawn, which never exceeds the balance.
    /// False, with nothing changed, when the balance would fall below 0.
    bool post(Account& account, std::int64_t amount, std::string reason, std::int64_t bound = 0);
    /// Adds `amount` to the safe box, with the same rule.
    bool postToSafeBox(Account& account, std::int64_t amount, std::string reason);
    /// The oldest first.
    std::vector<LedgerEntry> entriesOf(std::uint32_t userId, Purse purse = Purse::Carried) const;

    /// The balance after the last entry of that user's purse, if any.
    std::optional<std::int64_t> lastBalance(std::uint32_t userId, Purse purse) const;
    /// How many entries have been posted since the start: it moves with every change of a balance.
    std::uint64_t postings() const { return postings_; }

    Json toJson() const;
    /// Takes the entries that can be read, and answers what it could not.
    std::vector<std::string> load(const Json& json);

private:
    const Clock& clock_;
    std::vector<LedgerEntry> entries_;
    std::uint64_t postings_ = 0;
};

/// References to accounts stay good for as long as the sandbox.
class Accounts {
public:
    Accounts(const Clock& clock, Ledger& ledger);

    /// A copy of `newcomer()` with fresh ids, a name and its opening balance in the ledger.
    Account& create();
    Account* find(std::uint32_t userId);
    Account* findIf(const std::function<bool(const Account&)>& matches);
    /// Null unless `dynamicPass` is that user's credential.
    Account* authenticate(std::uint32_t userId, std::string_view dynamicPass);
    std::deque<Account>& all() { return accounts_; }

    /// What every new account starts from: ₹1000.
    Account& newcomer() { return newcomer_; }
    /// Whom commands mean: the account that logged in last. Null before any login.
    Account* player() { return find(playerId_); }
    void setPlayer(const Account& account) { playerId_ = account.userId; }
    /// For commands that also work before the first login.
    Account& playerOrNewcomer() { return player() ? *player() : newcomer_; }

    Json toJson() const;
    /// Takes the accounts that can be read, and answers what it could not. A balance that is missing is taken from
    /// the ledger, which must be loaded first.
    std::vector<std::string> load(const Json& json);

private:
    const Clock& clock_;
    Ledger& ledger_;
    std::deque<Account> accounts_;
    Account newcomer_;
    std::uint32_t playerId_ = 0;
};

} // namespace zandrel::sandbox
