#pragma once

#include "protocol/CMD_Club.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zandrel {

/// The rules of moving diamonds between the owner and a club, without a screen. A transfer is sent as the signed
/// change, and nothing about it counts until the server confirms it with the club's wealth: a refusal, or a club
/// change that carries no wealth of this club, leaves both stocks as they were, and one confirmation is applied once.
class ClubDiamondTransfer {
public:
    enum class Direction { Deposit, Take };

    struct Refused {
        std::string text; ///< For a toast, as it stands.
    };
    /// The stocks after a confirmed transfer: the club's as the server counts it, the player's less the change.
    struct Confirmed {
        std::int64_t clubDiamonds = 0;
        std::int64_t playerDiamonds = 0;
        std::int64_t change = 0;
    };

    /// A positive whole number of diamonds, as typed; nothing for any other text.
    static std::optional<std::int64_t> parseAmount(std::string_view typed);

    /// Checks the typed amount against the stock that it comes from and builds the update request, which then waits
    /// for its answer. A refusal sends nothing and changes nothing.
    std::variant<Refused, OutPutStream> request(std::string_view typed, Direction direction, const tagIMGroupItem& club,
                                                std::int64_t playerDiamonds, std::uint32_t userId,
                                                const std::string& password);

    /// The club's change `groupId` came with the records of `kindBits`; `club` is its record as the session now
    /// keeps it. Gives the new stocks once, when it answers the transfer that waits.
    std::optional<Confirmed> onUpdate(std::uint32_t groupId, std::uint8_t kindBits, const tagIMGroupItem& club);
    /// The server refused the transfer that waits.
    void onRefused() { pending_.reset(); }

    [[nodiscard]] bool isPending() const { return pending_.has_value(); }

private:
    struct Pending {
        std::uint32_t groupId = 0;
        std::int64_t change = 0;
        std::int64_t playerDiamonds = 0;
    };
    std::optional<Pending> pending_;
};

} // namespace zandrel
