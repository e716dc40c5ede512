/*
 * Keeps the sandbox's accounts and the ledger that records their balances, and turns both into
 * JSON for the save and back. Balances move through the ledger, which changes the account and
 * appends an entry with the resulting balance in one step. A new account's opening money takes the
 * same way. On loading, the ledger must come first, because the accounts then take their lowest
 * free user id from it and have their figures checked against its last balances. Damaged data does
 * not stop a load: each problem becomes a line of text for the caller, and as much of the account
 * as possible is kept.
 */
#include "sandbox/core/Accounts.h"

#include "sandbox/core/CommandLine.h"

#include <algorithm>
#include <array>

namespace zandrel::sandbox {
namespace {

constexpr std::uint32_t firstUserId = 1001;
constexpr std::uint32_t firstGameId = 500001;
// Amounts are whole hundredths, and the digit separator sets the fraction apart: 1000'00 is
// 100000, which stands for 1000.00.
constexpr std::int64_t openingBalance = 1000'00;
// Part of the save's format: load refuses a row whose sixth element is another text, so changing
// this makes saved safe box entries unreadable.
constexpr const char* safeBoxMark = "safe box";

// The one list of an account's saved members, shared by writing, reading and checking. A member
// added to Account but not here is not saved, and fromJson rejects its name as unknown. The
// visitor is called with a different field type per member, so it has to be generic; AccountType
// is deduced as const when writing.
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

// Takes any JSON value as it is, so this overload cannot fail. An account's state is read through
// it.
bool read(const Json& value, Json& field) {
    field = value;
    return true;
}

// On a value that is not text the field is emptied as well as false returned.
bool read(const Json& value, std::string& field) {
    field = value.text().value_or("");
    return value.text().has_value();
}

// The field is written even when the result is false: -1 read into a std::uint32_t leaves
// 4294967295 there. A caller has to drop the field on false, as fromJson does by throwing and
// Ledger::load by skipping the entry.
template <std::integral T>
bool read(const Json& value, T& field) {
    field = static_cast<T>(value.integer().value_or(0));
    return value.integer() && std::in_range<T>(*value.integer());
}

/// A whole number as the save writes one. The servers' replies may quote their numbers, but a figure of the save that
/// is a text or has a fraction was not written by the ledger or an account: it is no amount.
std::optional<std::int64_t> savedInteger(const Json& value) {
    return value.isInteger() ? value.integer() : std::nullopt;
}

/// A whole number of hundredths that a balance can hold, as the ledger keeps them: never below 0.
bool isBalance(const Json& value) {
    const auto amount = savedInteger(value);
    return amount && *amount >= 0;
}

/// The members of an account that hold money, read as the save writes them.
constexpr std::array moneyMembers{"score", "boundScore", "insure", "payTotal"};
/// Those that no log line shows: a session credential and a phone.
constexpr std::array secretMembers{"dynamicPass", "phone"};

// Compares by content, since the value sought is a string_view. That lets it serve both the arrays
// of literals and the list of unreadable names.
bool isOneOf(std::string_view member, const auto& members) {
    return std::ranges::find(members, member) != members.end();
}

/// Whether the save's value of that member of an account can be read.
bool canRead(std::string_view member, const Json& value) {
    // Money is held to a stricter test than the read overloads, which accept a quoted number. A
    // negative boundScore passes here because settleBalances later clamps it and reports that.
    if (isOneOf(member, moneyMembers)) {
        return member == "boundScore" ? savedInteger(value).has_value() : isBalance(value);
    }
    bool readable = true;
    // Tries the value on a throwaway account, so the overload for the member's real type decides.
    // A name that no account has matches nothing and counts as readable; fromJson then throws on
    // it, and the whole account is left out.
    Account scratch;
    forEachField(scratch, [&](const char* name, auto& field) {
        if (name == member) {
            readable = read(value, field);
        }
    });
    return readable;
}

/// Names an account of the save by those of its ids that can be read, and by its place in the list otherwise.
std::string nameOf(const Json& item, std::size_t place) {
    const auto userId = item["userId"].integer();
    const auto gameId = item["gameId"].integer();
    if (userId) {
        return gameId ? fmt::format("the account {} (game id {})", *userId, *gameId)
                      : fmt::format("the account {}", *userId);
    }
    // The place counts from 0, so the first item of the list is called account number 1.
    return gameId ? fmt::format("the account of game id {}", *gameId)
                  : fmt::format("account number {} of the list", place + 1);
}

/// What the log says of a member that cannot be read.
std::string sayUnreadable(const Account& account, std::string_view member, const Json& value, std::string_view why,
                          std::string_view taken) {
    if (isOneOf(member, secretMembers)) {
        return fmt::format("the account {} has a {} that cannot be read; it is taken as {}", account.userId, member,
                           taken);
    }
    return fmt::format("the account {} has the {} {}, which {}; it is taken as {}", account.userId, member,
                       value.dump(), why, taken);
}

} // namespace

// Returns true for the first claim of `what` and false for each repeat. The old answer has to be
// taken before the mark is set, or no claim would be a first one. The mark lives in state, so it
// is saved with the account.
bool Account::claim(std::string_view what) {
    const bool first = !hasClaimed(what);
    state.at("claimed").set(what, true);
    return first;
}

bool Account::hasClaimed(std::string_view what) const {
    // Only a stored true counts as claimed.
    return state["claimed"][what] == Json(true);
}

// The names written are those that fromJson accepts. loadAccount also uses the result for a
// default account as its list of known names.
Json Account::toJson() const {
    Json json;
    forEachField(*this, [&](const char* name, const auto& field) { json.set(name, field); });
    return json;
}

Account Account::fromJson(const Json& json) {
    Account account;
    // A copy from which each known name is struck off. Whatever remains at the end is a member
    // that no account has. Members absent from the JSON keep the defaults of Account.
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

// Refuses, with the account and the entries untouched, when the sum overflows or falls below 0: a
// score of 500 cannot take -600. The entry stores the balance after the change, which lastBalance
// and settleBalances rely on.
bool Ledger::post(Account& account, std::int64_t amount, std::string reason, std::int64_t bound) {
    std::int64_t balance = 0;
    if (__builtin_add_overflow(account.score, amount, &balance) || balance < 0) {
        return false;
    }
    account.score = balance;
    // The bound part can never exceed the balance. With a score of 1000, a boundScore of 800 and a
    // posting of -500 with bound 0, the score becomes 500 and boundScore is cut to 500. The check
    // above guarantees that the upper limit is not below 0.
    account.boundScore = std::clamp<std::int64_t>(account.boundScore + bound, 0, balance);
    entries_.push_back({account.userId, clock_.now(), amount, balance, std::move(reason)});
    ++postings_;
    return true;
}

// Follows the same rules as post but works on insure, and has no bound part. The entry is marked
// with its purse, so the two balances of one user form separate histories.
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

// Makes all the postings or none. They run in order, each on the balance that the ones before it
// left: with a score of 100, two postings of -80 fail at the second, and the score returns to 100.
bool Ledger::postAll(const std::vector<Posting>& postings) {
    struct Before {
        Account& account;
        std::int64_t score;
        std::int64_t boundScore;
        std::int64_t insure;
    };
    std::vector<Before> before;
    const auto entries = entries_.size();
    for (const Posting& posting : postings) {
        Account& account = posting.account;
        // Taken before the posting is tried, for each posting rather than each account. With a
        // score of 100 and postings of +50 and -200, the snapshots are 100 and 150; restoring
        // backwards ends at 100, while going forwards would end at 150.
        before.push_back({account, account.score, account.boundScore, account.insure});
        const bool taken = posting.purse == Purse::Carried
                               ? post(account, posting.amount, posting.reason, posting.bound)
                               : postToSafeBox(account, posting.amount, posting.reason);
        if (!taken) {
            // In the reverse order, so that an account posted twice ends as it began.
            for (auto kept = before.rbegin(); kept != before.rend(); ++kept) {
                kept->account.score = kept->score;
                kept->account.boundScore = kept->boundScore;
                kept->account.insure = kept->insure;
            }
            // Entries are only ever appended while posting, so cutting back to the old length
            // removes exactly those of this call.
            entries_.resize(entries);
            return false;
        }
    }
    return true;
}

// True for every user once an entry was lost whose owner could not be told, since it may have been
// anyone's. settleBalances uses the answer to choose between the account's figure and the
// ledger's.
bool Ledger::mayHaveLost(std::uint32_t userId) const {
    return lostUnknownUsers_ || std::ranges::find(lostUsers_, userId) != lostUsers_.end();
}

// The copies keep the order of posting, so the first is the user's earliest entry in that purse;
// loadAccount takes a registration time from it.
std::vector<LedgerEntry> Ledger::entriesOf(std::uint32_t userId, Purse purse) const {
    std::vector<LedgerEntry> found;
    std::ranges::copy_if(entries_, std::back_inserter(found),
                         [&](const auto& entry) { return entry.userId == userId && entry.purse == purse; });
    return found;
}

Json Ledger::toJson() const {
    auto json = Json::array();
    for (const auto& entry : entries_) {
        // The order of the elements is the save's format, as load reads them by position: user,
        // time, amount, balance, reason.
        auto row = Json::array({entry.userId, entry.time, entry.amount, entry.balance, entry.reason});
        if (entry.purse == Purse::SafeBox) {
            row.push(safeBoxMark);
        }
        json.push(std::move(row));
    }
    return json;
}

// Searches from the end, so it finds the newest entry of that purse. Having no entry gives an
// empty result, which settleBalances treats differently from a recorded balance of 0.
std::optional<std::int64_t> Ledger::lastBalance(std::uint32_t userId, Purse purse) const {
    const auto last = std::ranges::find_if(entries_.rbegin(), entries_.rend(), [&](const auto& entry) {
        return entry.userId == userId && entry.purse == purse;
    });
    return last == entries_.rend() ? std::nullopt : std::optional(last->balance);
}

// Replaces everything held before and returns a line for each problem. Call it before
// Accounts::load, which needs the highest user id, the last balances and the knowledge of what was
// lost.
std::vector<std::string> Ledger::load(const Json& json) {
    entries_.clear();
    lostUsers_.clear();
    lostUnknownUsers_ = false;
    highestUserId_ = 0;
    // Without a list there are no last balances, so accounts keep those balances of their own that
    // can be read.
    if (!json.isArray()) {
        lostUnknownUsers_ = true;
        return {fmt::format("the ledger is not a list but {}", json.dump())};
    }
    std::vector<std::string> problems;
    for (const auto& row : json.items()) {
        LedgerEntry entry;
        // An entry that cannot be read still holds its user's id, which no new account may take.
        const auto userId = row[0].integer();
        if (userId && std::in_range<std::uint32_t>(*userId)) {
            highestUserId_ = std::max(highestUserId_, static_cast<std::uint32_t>(*userId));
        }
        // Entries of the carried balance have no sixth element.
        const auto purse = row[5].text();
        const auto amount = savedInteger(row[2]);
        // The amount may be negative, as for money taken out, but the balance after it may not.
        if (!read(row[0], entry.userId) || !read(row[1], entry.time) || !amount || !isBalance(row[3]) ||
            !read(row[4], entry.reason) || (purse && *purse != safeBoxMark)) {
            problems.push_back("a ledger entry cannot be read: " + row.dump());
            if (userId && std::in_range<std::uint32_t>(*userId)) {
                // Remembering the user keeps settleBalances from treating this now incomplete
                // history as the last word on the balance.
                lostUsers_.push_back(static_cast<std::uint32_t>(*userId));
            } else {
                lostUnknownUsers_ = true;
            }
            continue;
        }
        entry.amount = *amount;
        entry.balance = *savedInteger(row[3]);
        entry.purse = purse ? Purse::SafeBox : Purse::Carried;
        entries_.push_back(std::move(entry));
    }
    return problems;
}

Accounts::Accounts(const Clock& clock, Ledger& ledger)
    : clock_(clock), ledger_(ledger), newcomer_{.score = openingBalance}, nextUserId_(firstUserId),
      nextGameId_(firstGameId) {}

// Copies the newcomer template, fills in what it leaves open, and throws CommandError when either
// kind of id has run out. The counters can go one past the largest 32-bit id, which is how running
// out shows.
Account& Accounts::create() {
    if (!std::in_range<std::uint32_t>(nextUserId_) || !std::in_range<std::uint32_t>(nextGameId_)) {
        throw CommandError("no user id or game id is left for a new account");
    }
    Account account = newcomer_;
    account.userId = static_cast<std::uint32_t>(nextUserId_);
    account.gameId = static_cast<std::uint32_t>(nextGameId_);
    if (account.nickName.empty()) {
        account.nickName = fmt::format("Player{}", account.gameId);
    }
    if (account.registeredAt == 0) {
        account.registeredAt = clock_.now();
    }
    // The money is taken out of the copy and posted back to it, so that the ledger holds its
    // origin. A score of 100000 drops to 0, and the posting brings it to 100000 with an entry of
    // that amount and balance.
    std::vector<Posting> opening{{account, std::exchange(account.score, 0), "opening balance"}};
    if (account.insure != 0) {
        opening.push_back({account, std::exchange(account.insure, 0), "opening balance", Purse::SafeBox});
    }
    // Empty purses take any amount of 0 or more, and the newcomer's balances are never set below 0.
    if (!ledger_.postAll(opening)) {
        throw CommandError("the newcomer's balance is below 0");
    }
    // Reached only once the postings are made, so a failed creation uses up no ids.
    ++nextUserId_;
    ++nextGameId_;
    return accounts_.emplace_back(std::move(account));
}

Account* Accounts::find(std::uint32_t userId) {
    return findIf([userId](const Account& account) { return account.userId == userId; });
}

// Gives the first match in list order, or null when there is none.
Account* Accounts::findIf(const std::function<bool(const Account&)>& matches) {
    const auto found = std::ranges::find_if(accounts_, matches);
    return found == accounts_.end() ? nullptr : &*found;
}

Account* Accounts::authenticate(std::uint32_t userId, std::string_view dynamicPass) {
    auto* account = find(userId);
    // An empty pass is refused outright; otherwise it would match an account that has no pass set.
    return account && !dynamicPass.empty() && account->dynamicPass == dynamicPass ? account : nullptr;
}

Json Accounts::toJson() const {
    auto json = Json::array();
    for (const auto& account : accounts_) {
        json.push(account.toJson());
    }
    return json;
}

Json Accounts::nextIds() const {
    // Saved apart from the accounts, because the counters may be ahead of the ids in the list, for
    // instance after an account was left out on loading.
    return Json::object({{"userId", nextUserId_}, {"gameId", nextGameId_}});
}

std::vector<std::string> Accounts::load(const Json& json, const Json& nextIds) {
    accounts_.clear();
    std::vector<std::string> problems;
    // Whatever becomes of an account, the ids that the save gave it are never given to another.
    nextUserId_ = std::max<std::uint64_t>(firstUserId, std::uint64_t{ledger_.highestUserId()} + 1);
    nextGameId_ = firstGameId;
    // Saved counters can only raise the starting values, never lower them. A save without any
    // counters is no problem and is not reported.
    for (const auto& [member, next] : {std::pair("userId", &nextUserId_), std::pair("gameId", &nextGameId_)}) {
        // One past the last id is the most that can be written.
        if (const auto id = nextIds[member].integer();
            id && *id >= 0 && static_cast<std::uint64_t>(*id) <= std::uint64_t{UINT32_MAX} + 1) {
            *next = std::max<std::uint64_t>(*next, static_cast<std::uint64_t>(*id));
        } else if (!nextIds.isNull()) {
            problems.push_back(fmt::format("the next {} cannot be read: {}", member, nextIds[member].dump()));
        }
    }
    // The ids of the whole list are counted before the first account is loaded, because
    // loadAccount may hand out a game id and must not take one that a later item carries. Game ids
    // 500001 and 500009 make the next one 500010.
    for (const auto& item : json.items()) {
        for (const auto& [member, next] : {std::pair("userId", &nextUserId_), std::pair("gameId", &nextGameId_)}) {
            if (const auto id = item[member].integer(); id && std::in_range<std::uint32_t>(*id)) {
                *next = std::max<std::uint64_t>(*next, static_cast<std::uint64_t>(*id) + 1);
            }
        }
    }
    for (std::size_t place = 0; const auto& item : json.items()) {
        loadAccount(item, place++, problems);
    }
    return problems;
}

// Adds the item to the accounts or reports why it is left out. Without a usable user id, with an
// unknown field, or with an id already taken it is dropped; other unreadable members are replaced.
// Of two items with the same id, the earlier in the list stays.
void Accounts::loadAccount(const Json& item, std::size_t place, std::vector<std::string>& problems) {
    const auto leftOut = [&](std::string_view why) {
        problems.push_back(fmt::format("{} {}; it is left out, with all that it holds", nameOf(item, place), why));
    };
    if (!item.isObject()) {
        return leftOut("is not an object");
    }
    // A member that cannot be read costs only itself: it is read as a missing one, and given a sound value below.
    Json readable = item;
    std::vector<std::string> unreadable;
    for (const auto& [member, value] : item.members()) {
        if (!value.isNull() && !canRead(member, value)) {
            readable.erase(member);
            unreadable.push_back(member);
        }
    }
    const auto isUnreadable = [&](std::string_view member) { return isOneOf(member, unreadable); };
    if (!readable.has("userId")) {
        return leftOut(isUnreadable("userId")
                           ? fmt::format("has the user id {}, by which no account can be known", item["userId"].dump())
                           : "has no user id, by which an account is known");
    }
    Account account;
    try {
        account = Account::fromJson(readable);
    } catch (const CommandError&) {
        // Looks for the field to blame, so that the problem can name it. The values themselves
        // were already tried above, which leaves an unknown name as the usual cause.
        Json known = Account().toJson();
        const auto& members = item.members();
        const auto unknown =
            std::ranges::find_if(members, [&](const auto& member) { return !known.has(member.first); });
        return leftOut(unknown == members.end()
                           ? "cannot be read"
                           : fmt::format("has a field '{}', which no account has", unknown->first));
    }
    if (find(account.userId)) {
        return leftOut("has a user id that another account holds");
    }
    // A transfer or a search by game id would reach only one of them.
    if (readable.has("gameId") && findIf([&account](const Account& other) { return other.gameId == account.gameId; })) {
        return leftOut("has a game id that another account holds");
    }

    if (!readable.has("gameId")) {
        account.gameId = static_cast<std::uint32_t>(std::min<std::uint64_t>(nextGameId_++, UINT32_MAX));
        problems.push_back(fmt::format("the account {} has no game id that can be read; it is given {}", account.userId,
                                       account.gameId));
    }
    // Has to follow the check for duplicate ids, since it may post to the ledger, and an account
    // left out should add nothing there.
    settleBalances(account, item, unreadable, problems);
    for (const auto& member : unreadable) {
        if (isOneOf(member, moneyMembers) || member == "gameId") {
            continue;
        }
        std::string taken = "none";
        // Built from the game id, which is final by now even if it was newly given.
        if (member == "nickName") {
            account.nickName = fmt::format("Player{}", account.gameId);
            taken = account.nickName;
        } else if (member == "registeredAt") {
            const auto entries = ledger_.entriesOf(account.userId);
            account.registeredAt = entries.empty() ? clock_.now() : entries.front().time;
            taken = fmt::format("{}, {}", account.registeredAt, entries.empty() ? "now" : "its first entry's time");
        } else if (!isOneOf(member, std::array{"machineId", "phone", "dynamicPass"})) {
            // The face, the gender and the seat, whose 0 is the usual value.
            taken = "0";
        }
        problems.push_back(sayUnreadable(account, member, item[member], "cannot be read", taken));
    }
    accounts_.push_back(std::move(account));
}

void Accounts::settleBalances(Account& account, const Json& item, const std::vector<std::string>& unreadable,
                              std::vector<std::string>& problems) {
    // A balance that is restored below would clamp it without a word.
    const auto savedBound = account.boundScore;
    // Handles both purses by the same rules: a readable figure is compared with the ledger's last
    // balance, and an unreadable or missing one is replaced by it.
    for (const auto& [member, purse, balance] :
         {std::tuple("score", Purse::Carried, &account.score), std::tuple("insure", Purse::SafeBox, &account.insure)}) {
        const auto last = ledger_.lastBalance(account.userId, purse);
        if (!isOneOf(member, unreadable) && item.has(member)) {
            // Without entries there is nothing to compare with, so the account's own figure
            // stands.
            if (!last || *last == *balance) {
                continue;
            }
            if (!ledger_.mayHaveLost(account.userId)) {
                // The ledger is the record of every balance.
                problems.push_back(
                    fmt::format("the account {} has the {} {}, but the ledger's last balance is {}; it is taken as {}",
                                account.userId, member, *balance, *last, *last));
                *balance = *last;
                continue;
            }
            // The entries that would tell how the account came to its own figure are lost: they are written again as
            // one, so that the ledger agrees with it.
            problems.push_back(fmt::format("the ledger has lost entries of the account {}, which keeps its {} of {}",
                                           account.userId, member, *balance));
            // Steps back to the ledger's figure and posts the difference. If the ledger ends at
            // 300 and the account says 800, the balance is set to 300 and +500 is posted, so both
            // end at 800.
            const auto kept = std::exchange(*balance, *last);
            const bool restored = purse == Purse::Carried
                                      ? ledger_.post(account, kept - *last, "lost entries", 0)
                                      : ledger_.postToSafeBox(account, kept - *last, "lost entries");
            // Both figures are balances, so the difference leads from one to the other.
            if (!restored) {
                throw std::logic_error("a balance cannot be restored");
            }
            continue;
        }
        // A balance missing from the account is the one that the ledger last wrote down, never a silent 0.
        *balance = last.value_or(0);
        const auto what = item.has(member)
                              ? fmt::format("has the {} {}, which is no balance", member, item[member].dump())
                              : fmt::format("has no {}", member);
        problems.push_back(fmt::format("the account {} {}; it is taken as {}{}", account.userId, what, *balance,
                                       last ? ", from the ledger" : ""));
    }

    // The part of the balance that cannot be withdrawn lies between none and all of it.
    account.boundScore = savedBound;
    // Needs the final score as its upper limit, so it comes after the loop. A bound of 700 with a
    // score of 500 becomes 500, one of -20 becomes 0, and either change is reported.
    const auto bound = std::clamp<std::int64_t>(account.boundScore, 0, account.score);
    if (isOneOf("boundScore", unreadable) || bound != account.boundScore) {
        const Json& value = isOneOf("boundScore", unreadable) ? item["boundScore"] : Json(account.boundScore);
        account.boundScore = bound;
        problems.push_back(sayUnreadable(account, "boundScore", value, "is no amount", std::to_string(bound)));
    }
    if (isOneOf("payTotal", unreadable)) {
        // Rebuilt by adding up the entries whose reason is exactly "deposit": 5000 and 2500 give
        // 7500. A sum too large for the type stays at the largest value.
        std::int64_t deposits = 0;
        for (const auto& entry : ledger_.entriesOf(account.userId)) {
            if (entry.reason == "deposit" && __builtin_add_overflow(deposits, entry.amount, &deposits)) {
                deposits = std::numeric_limits<std::int64_t>::max();
            }
        }
        account.payTotal = deposits;
        problems.push_back(sayUnreadable(account, "payTotal", item["payTotal"], "is no amount",
                                         fmt::format("{}, the deposits in the ledger", deposits)));
    }
}

} // namespace zandrel::sandbox
