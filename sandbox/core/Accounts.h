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

/// One change of a balance, for `Ledger::postAll`.
struct Posting {
    Account& account;
    std::int64_t amount = 0;
    std::string reason;
    Purse purse = Purse::Carried;
    std::int64_t bound = 0; ///< For the carried balance only, as in `Ledger::post`.
};

/// Every change of a balance.
class Ledger {
public:
    explicit Ledger(const Clock& clock) : clock_(clock) {}

    /// Adds `amount` to the balance and `bound` to the part that cannot be withdrawn, which never exceeds the balance.
    /// False, with nothing changed, when the balance would fall below 0 or past the largest count.
    [[nodiscard]] bool post(Account& account, std::int64_t amount, std::string reason, std::int64_t bound = 0);
    /// Adds `amount` to the safe box, with the same rule.
    [[nodiscard]] bool postToSafeBox(Account& account, std::int64_t amount, std::string reason);
    /// Makes every posting in turn, or none of them when one is refused: money that moves leaves one purse only when
    /// it reaches the other.
    [[nodiscard]] bool postAll(const std::vector<Posting>& postings);
    /// The oldest first.
    std::vector<LedgerEntry> entriesOf(std::uint32_t userId, Purse purse = Purse::Carried) const;

    /// The balance after the last entry of that user's purse, if any.
    std::optional<std::int64_t> lastBalance(std::uint32_t userId, Purse purse) const;
    /// How many entries have been posted since the start: it moves with every change of a balance.
    std::uint64_t postings() const { return postings_; }

    /// Whether entries that `load` could not read may have been that user's, so that the last balance may be older
    /// than the account's own.
    bool mayHaveLost(std::uint32_t userId) const;
    /// The highest user id that an entry names, read or not; 0 for none.
    std::uint32_t highestUserId() const { return highestUserId_; }

    Json toJson() const;
    /// Takes the entries that can be read, and answers what it could not. An amount or a balance is a whole number as
    /// the ledger writes it: a text or a fraction is none.
    std::vector<std::string> load(const Json& json);

private:
    const Clock& clock_;
    std::vector<LedgerEntry> entries_;
    std::vector<std::uint32_t> lostUsers_;
    bool lostUnknownUsers_ = false;
    std::uint32_t highestUserId_ = 0;
    std::uint64_t postings_ = 0;
};

/// References to accounts stay good for as long as the sandbox.
class Accounts {
public:
    Accounts(const Clock& clock, Ledger& ledger);

    /// A copy of `newcomer()` with fresh ids, a name and its opening balance in the ledger. Its ids are past every one
    /// that an account or a ledger entry of the save has held, kept or not. Throws CommandError when none is left.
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
    /// The ids that the next new account takes, which the save keeps: an id once given, to an account that a later
    /// start could not read too, is never given again.
    Json nextIds() const;
    /// Takes the accounts that can be read, and answers what it could not. A field that cannot be read is given a
    /// sound value, and a balance is the ledger's, which must be loaded first; only an account that cannot be known by
    /// its user id or by its game id, as another's, is left out. New accounts take ids past `nextIds` as well as past
    /// every one that the accounts and the ledger hold.
    std::vector<std::string> load(const Json& json, const Json& nextIds = Json());

private:
    /// Reads one account of the save into `accounts_`, or leaves it out; says why in `problems`.
    void loadAccount(const Json& item, std::size_t place, std::vector<std::string>& problems);
    /// Makes the account's balances those of the ledger, which is the record of them.
    void settleBalances(Account& account, const Json& item, const std::vector<std::string>& unreadable,
                        std::vector<std::string>& problems);

    const Clock& clock_;
    Ledger& ledger_;
    std::deque<Account> accounts_;
    Account newcomer_;
    std::uint32_t playerId_ = 0;
    /// Wider than an id, so that the last id can be given and the next be seen to be none.
    std::uint64_t nextUserId_;
    std::uint64_t nextGameId_;
};

} // namespace zandrel::sandbox
