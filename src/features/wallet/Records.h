#pragma once

#include "protocol/ProfileRecords.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the lists of withdrawals, deposits and other money movements read.
namespace zandrel {

/// 0 for no records.
std::int64_t pageCount(std::int64_t records, std::int64_t pageCapacity);

// Values of a withdrawal's or deposit's `cbStatus`.
inline constexpr std::uint8_t orderSucceeded = 2;
inline constexpr std::uint8_t orderToBeReturned = 3;

/// None for a state that this client does not know.
std::optional<std::string_view> orderStateKey(std::uint8_t cbStatus);

struct MovementType {
    std::int32_t id;
    std::string_view textKey;
};

inline constexpr MovementType allMovements{65535, "movement_all"};
inline constexpr MovementType gameMovements{18, "movement_games"};
inline constexpr MovementType extraMovements{30, "movement_extra"};
/// The filters on offer, in their order.
inline constexpr std::array movementTypes{allMovements, gameMovements, MovementType{50, "movement_deposit"},
                                          MovementType{22, "movement_withdrawal"}, extraMovements};

/// The types that "My Balance" filters by, in their order.
inline constexpr std::array transactionTypes{
    allMovements,
    gameMovements,
    MovementType{50, "movement_deposit"},
    MovementType{22, "movement_withdrawal"},
    MovementType{12, "transaction_extra"},
    MovementType{14, "transaction_sign_in"},
    MovementType{16, "transaction_binding"},
    MovementType{1, "transaction_gold_award"},
    MovementType{19, "transaction_gift_bag"},
    MovementType{20, "transaction_promotion"},
    MovementType{23, "transaction_three_in_one"},
    MovementType{24, "transaction_rebate"},
    MovementType{25, "transaction_first_charge"},
    MovementType{26, "transaction_bankruptcy"},
    MovementType{27, "transaction_advanced"},
    MovementType{28, "transaction_quick_recharge"},
    MovementType{31, "transaction_jackpot"},
    MovementType{29, "transaction_register"},
};

/// The records that the filter `typeId` lets through, in their order.
std::vector<tagTrunoverNew> getInfoListWith(const std::vector<tagTrunoverNew>& records, std::int32_t typeId);
/// The kind of the game whose result this is, if it names one.
std::optional<int> gameKindOf(const tagTrunoverNew& record);
/// The word for the record's type. For any game's result it is that for a win or a loss.
std::string_view movementKey(const tagTrunoverNew& record);
/// The word for the record's type among `transactionTypes`: a type of no entry is a bonus, and a game's result is a
/// win or a loss. The caller names the game where it knows it.
std::string_view transactionKey(const tagTrunoverNew& record);

} // namespace zandrel
