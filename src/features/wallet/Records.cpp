/*
 * Counts pages, filters money records and picks the text keys that describe them. The functions
 * keep no state and return keys, not translated words. A type id of 1000 or more is a game's
 * result, which both key functions settle before they search their tables.
 */
#include "features/wallet/Records.h"

#include <algorithm>

namespace zandrel {
namespace {

/// A game's result has this `nTypeID` plus the game's kind.
constexpr std::int32_t gameTypeBase = 1000;

constexpr std::array<std::string_view, 7> orderStateKeys{
    "order_processing", "order_processing", "order_success",   "order_to_return",
    "order_refused",    "order_returned",   "order_cancelled",
};

} // namespace

std::int64_t pageCount(std::int64_t records, std::int64_t pageCapacity) {
    // Rounds up: 21 records at 10 a page give 30 / 10 = 3, and 0 records give 9 / 10 = 0. The
    // capacity must not be 0.
    return (records + pageCapacity - 1) / pageCapacity;
}

std::optional<std::string_view> orderStateKey(std::uint8_t cbStatus) {
    return cbStatus < orderStateKeys.size() ? std::optional(orderStateKeys[cbStatus]) : std::nullopt;
}

std::vector<tagTrunoverNew> getInfoListWith(const std::vector<tagTrunoverNew>& records, std::int32_t typeId) {
    std::vector<tagTrunoverNew> chosen;
    std::ranges::copy_if(records, std::back_inserter(chosen), [typeId](const tagTrunoverNew& record) {
        return typeId == allMovements.id || record.nTypeID == typeId ||
               (typeId == gameMovements.id && gameKindOf(record));
    });
    return chosen;
}

std::optional<int> gameKindOf(const tagTrunoverNew& record) {
    // 1005 gives kind 5, while 1000 itself names no game.
    return record.nTypeID > gameTypeBase ? std::optional(record.nTypeID % gameTypeBase) : std::nullopt;
}

std::string_view movementKey(const tagTrunoverNew& record) {
    if (record.nTypeID >= gameTypeBase) {
        // A change of exactly 0 reads as a win.
        return record.nChangeScore >= 0 ? "movement_win" : "movement_lose";
    }
    const auto type = std::ranges::find(movementTypes, record.nTypeID, &MovementType::id);
    return type == movementTypes.end() ? extraMovements.textKey : type->textKey;
}

std::string_view transactionKey(const tagTrunoverNew& record) {
    if (record.nTypeID >= gameTypeBase) {
        return movementKey(record);
    }
    const auto type = std::ranges::find(transactionTypes, record.nTypeID, &MovementType::id);
    return type == transactionTypes.end() ? "transaction_bonus" : type->textKey;
}

} // namespace zandrel
