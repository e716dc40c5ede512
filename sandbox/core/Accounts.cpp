#include "sandbox/core/Accounts.h"

#include "sandbox/core/CommandLine.h"

#include <array>

namespace zandrel::sandbox {
namespace {

constexpr std::uint32_t firstUserId = 1001;
constexpr std::uint32_t firstGameId = 500001;
constexpr std::int64_t openingBalance = 1000'00;
constexpr const char* safeBoxMark = "safe box";

template <typename AccountType, typename Visitor>
void forEachField(AccountType& account, Visitor visit) {
    visit("userId", account.userId);
    visit("gameId", account.gameId);
    visit("nickName", account.nickName);
    visit("machineId", account.machineId);
    visit("phone", account.phone);
    visit("dynamicPass", account.dynamicPass);
    visit("faceId", account.faceId);
    visit("gender", account.gender);
    visit("score", account.score);
    visit("boundScore", account.boundScore);
    visit("insure", account.insure);
    visit("payTotal", account.payTotal);
    visit("lockKindId", account.lockKindId);
    visit("lockServerId", account.lockServerId);
    visit("registeredAt", account.registeredAt);
    visit("state", account.state);
}

bool read(const Json& value, Json& field) {
    field = value;
    return true;
}

bool read(const Json& value, std::string& field) {
    field = value.text().value_or("");
    return value.text().has_value();
}

template <std::integral T>
bool read(const Json& value, T& field) {
    field = static_cast<T>(value.integer().value_or(0));
    return value.integer() && std::in_range<T>(*value.integer());
}

/// The members of an account that the ledger can tell again.
constexpr std::array balanceMembers{"score", "insure"};

/// A whole number of hundredths that a balance can hold, as the ledger keeps them: never below 0.
bool isBalance(const Json& value) {
    const auto amount = value.integer();
    return amount && *amount >= 0;
}

} // namespace

bool Account::claim(std::string_view what) {
    const bool first = !hasClaimed(what);
    state.at("claimed").set(what, true);
    return first;
}

bool Account::hasClaimed(std::string_view what) const {
    return state["claimed"][what] == Json(true);
}

Json Account::toJson() const {
    Json json;
    forEachField(*this, [&](const char* name, const auto& field) { json.set(name, field); });
    return json;
}

Account Account::fromJson(const Json& json) {
    Account account;
    Json unknown = json;
    forEachField(account, [&](const char* name, auto& field) {
        if (json.has(name) && !read(json[name], field)) {
            throw CommandError(fmt::format("{} cannot be {}", name, json[name].dump()));
        }
        unknown.erase(name);
    });
    if (!unknown.members().empty()) {
        throw CommandError(fmt::format("an account has no field '{}'", unknown.members().front().first));
    }
    return account;
}

bool Ledger::post(Account& account, std::int64_t amount, std::string reason, std::int64_t bound) {
    std::int64_t balance = 0;
    if (__builtin_add_overflow(account.score, amount, &balance) || balance < 0) {
        return false;
    }
    account.score = balance;
    account.boundScore = std::clamp<std::int64_t>(account.boundScore + bound, 0, balance);
    entries_.push_back({account.userId, clock_.now(), amount, balance, std::move(reason)});
    ++postings_;
    return true;
}

bool Ledger::postToSafeBox(Account& account, std::int64_t amount, std::string reason) {
    std::int64_t balance = 0;
    if (__builtin_add_overflow(account.insure, amount, &balance) || balance < 0) {
        return false;
    }
    account.insure = balance;
    entries_.push_back({account.userId, clock_.now(), amount, balance, std::move(reason), Purse::SafeBox});
    ++postings_;
    return true;
}

std::vector<LedgerEntry> Ledger::entriesOf(std::uint32_t userId, Purse purse) const {
    std::vector<LedgerEntry> found;
    std::ranges::copy_if(entries_, std::back_inserter(found),
                         [&](const auto& entry) { return entry.userId == userId && entry.purse == purse; });
    return found;
}

Json Ledger::toJson() const {
    auto json = Json::array();
    for (const auto& entry : entries_) {
        auto row = Json::array({entry.userId, entry.time, entry.amount, entry.balance, entry.reason});
        if (entry.purse == Purse::SafeBox) {
            row.push(safeBoxMark);
        }
        json.push(std::move(row));
    }
    return json;
}

std::optional<std::int64_t> Ledger::lastBalance(std::uint32_t userId, Purse purse) const {
    const auto last = std::ranges::find_if(entries_.rbegin(), entries_.rend(), [&](const auto& entry) {
        return entry.userId == userId && entry.purse == purse;
    });
    return last == entries_.rend() ? std::nullopt : std::optional(last->balance);
}

std::vector<std::string> Ledger::load(const Json& json) {
    entries_.clear();
    if (!json.isArray()) {
        return {fmt::format("the ledger is not a list but {}", json.dump())};
    }
    std::vector<std::string> problems;
    for (const auto& row : json.items()) {
        LedgerEntry entry;
        // Entries of the carried balance have no sixth element.
        const auto purse = row[5].text();
        if (!read(row[0], entry.userId) || !read(row[1], entry.time) || !read(row[2], entry.amount) ||
            !read(row[3], entry.balance) || !read(row[4], entry.reason) || (purse && *purse != safeBoxMark)) {
            problems.push_back("a ledger entry cannot be read: " + row.dump());
            continue;
        }
        entry.purse = purse ? Purse::SafeBox : Purse::Carried;
        entries_.push_back(std::move(entry));
    }
    return problems;
}

Accounts::Accounts(const Clock& clock, Ledger& ledger)
    : clock_(clock), ledger_(ledger), newcomer_{.score = openingBalance} {}

Account& Accounts::create() {
    const auto number = static_cast<std::uint32_t>(accounts_.size());
    auto& account = accounts_.emplace_back(newcomer_);
    account.userId = firstUserId + number;
    account.gameId = firstGameId + number;
    if (account.nickName.empty()) {
        account.nickName = fmt::format("Player{}", account.gameId);
    }
    if (account.registeredAt == 0) {
        account.registeredAt = clock_.now();
    }
    ledger_.post(account, std::exchange(account.score, 0), "opening balance");
    if (account.insure != 0) {
        ledger_.postToSafeBox(account, std::exchange(account.insure, 0), "opening balance");
    }
    return account;
}

Account* Accounts::find(std::uint32_t userId) {
    return findIf([userId](const Account& account) { return account.userId == userId; });
}

Account* Accounts::findIf(const std::function<bool(const Account&)>& matches) {
    const auto found = std::ranges::find_if(accounts_, matches);
    return found == accounts_.end() ? nullptr : &*found;
}

Account* Accounts::authenticate(std::uint32_t userId, std::string_view dynamicPass) {
    auto* account = find(userId);
    return account && !dynamicPass.empty() && account->dynamicPass == dynamicPass ? account : nullptr;
}

Json Accounts::toJson() const {
    auto json = Json::array();
    for (const auto& account : accounts_) {
        json.push(account.toJson());
    }
    return json;
}

std::vector<std::string> Accounts::load(const Json& json) {
    accounts_.clear();
    std::vector<std::string> problems;
    for (const auto& item : json.items()) {
        try {
            // A balance that is no count of hundredths the ledger could have written ("lots", 1e300, -5) costs only
            // itself: it is read as a missing one, and the rest of the account is kept.
            Json readable = item;
            for (const char* member : balanceMembers) {
                if (item.has(member) && !isBalance(item[member])) {
                    readable.erase(member);
                }
            }
            auto account = Account::fromJson(readable);
            if (!item.has("userId") || find(account.userId)) {
                throw CommandError(item.has("userId") ? "its user id is taken" : "it has no user id");
            }
            // A balance missing from the account is the one that the ledger last wrote down, never a silent 0.
            for (const auto& [member, purse, balance] : {std::tuple("score", Purse::Carried, &account.score),
                                                         std::tuple("insure", Purse::SafeBox, &account.insure)}) {
                if (readable.has(member)) {
                    continue;
                }
                const auto last = ledger_.lastBalance(account.userId, purse);
                *balance = last.value_or(0);
                const auto what = item.has(member)
                                      ? fmt::format("has the {} {}, which is no balance", member, item[member].dump())
                                      : fmt::format("has no {}", member);
                problems.push_back(fmt::format("the account {} {}; it is taken as {}{}", account.userId, what, *balance,
                                               last ? ", from the ledger" : ""));
            }
            accounts_.push_back(std::move(account));
        } catch (const CommandError& error) {
            problems.push_back(fmt::format("an account cannot be read ({}): {}", error.what(), item.dump()));
        }
    }
    return problems;
}

} // namespace zandrel::sandbox
