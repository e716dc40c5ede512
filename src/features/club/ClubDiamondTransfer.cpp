/*
 * Checks a typed amount, builds the club update that carries it, and matches the server's later
 * update to it. request() keeps one pending transfer and onUpdate() uses it up.
 */
#include "features/club/ClubDiamondTransfer.h"

#include <algorithm>
#include <charconv>

namespace zandrel {

namespace {

/// What the amount's edit box takes.
constexpr std::size_t maxDigits = 10;

} // namespace

std::optional<std::int64_t> ClubDiamondTransfer::parseAmount(std::string_view typed) {
    // Ten digits reach 9999999999 at most, which fits std::int64_t, so the from_chars below cannot
    // overflow. Signs and spaces are refused.
    if (typed.empty() || typed.size() > maxDigits ||
        !std::ranges::all_of(typed, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::int64_t amount = 0;
    std::from_chars(typed.data(), typed.data() + typed.size(), amount);
    // "0" and "000" pass the digit check and are refused here.
    return amount > 0 ? std::optional(amount) : std::nullopt;
}

std::variant<ClubDiamondTransfer::Refused, OutPutStream>
ClubDiamondTransfer::request(std::string_view typed, Direction direction, const tagIMGroupItem& club,
                             std::int64_t playerDiamonds, std::uint32_t userId, const std::string& password) {
    const auto amount = parseAmount(typed);
    if (!amount) {
        return Refused{"请输入需要存取的亲友圈钻石数量!"};
    }
    if (direction == Direction::Deposit && playerDiamonds < *amount) {
        return Refused{"您携带的钻石数量不足！"};
    }
    if (direction == Direction::Take && club.GroupWealth.lIngot < *amount) {
        return Refused{"您的亲友圈钻石数量不足！"};
    }
    // Depositing 50 sends 50, taking 50 sends -50.
    const auto change = direction == Direction::Deposit ? *amount : -*amount;
    const auto groupId = club.GroupProperty.dwGroupID;
    pending_ = Pending{groupId, change, playerDiamonds};
    return makeUpdateGroup(SUB_GA_UpdateGroup{.dwGroupID = groupId, .dwUserID = userId, .szPassword = password},
                           tagIMGroupWealth{.lIngot = change, .lRoomCard = club.GroupWealth.lRoomCard});
}

std::optional<ClubDiamondTransfer::Confirmed>
ClubDiamondTransfer::onUpdate(std::uint32_t groupId, std::uint8_t kindBits, const tagIMGroupItem& club) {
    if (!pending_ || pending_->groupId != groupId || (kindBits & UPGROUP_KIND_WEALTH) == 0) {
        return std::nullopt;
    }
    // Emptying pending_ makes a repeated update confirm nothing. With 100 held, a change of 30
    // leaves 70 and one of -30 leaves 130.
    const auto done = *std::exchange(pending_, std::nullopt);
    return Confirmed{club.GroupWealth.lIngot, done.playerDiamonds - done.change, done.change};
}

} // namespace zandrel
