#pragma once

namespace zandrel {

/// How JinbiAnimaLayer celebrates money that has just arrived.
enum class RewardAnimation { Coins = 1, GiftBox, Bonus };

} // namespace zandrel
