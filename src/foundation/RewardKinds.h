#pragma once

#include "foundation/ConstantTypes.h"

namespace zandrel::yl {

/// The `GoldType` of a bonus record.
namespace BonusType {
inline constexpr int Bonus = 40;
inline constexpr int VIP = 36;
inline constexpr int SignIn = 14;
} // namespace BonusType

/// The kinds of reward that the reward pop-up lists.
enum class REWARD_LIST { SPREAD_REWARD = 1, REGISTER_REWARD, RANK_REWARD };

} // namespace zandrel::yl
