#pragma once

namespace zandrel {

/// The three-card games offer no deposits at the table, and their players stand up for the winnings tip.
constexpr bool isThreeCardKind(int kindId) {
    return kindId >= 62 && kindId <= 64;
}

} // namespace zandrel
