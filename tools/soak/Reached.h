#pragma once

#include "engine/core/Subscription.h"
#include "sandbox/core/Sandbox.h"

#include <array>
#include <string>
#include <vector>

namespace zandrel {
class Stage;
}

// What the soaks count of the friend features: which of them a run got to, and how often, from what the sandbox hears
// and what the screen shows.
namespace zandrel::soak {

enum class Feature {
    ClubRoom,
    ClubTable,
    ChatLine,
    Clip,
    ReplayEnd,
    RoomCreated,
    JoinedByNumber,
    Series,
    DismissedByVote,
    SafeBox,
    KycForm,
};
inline constexpr std::array featureNames{"club room",
                                         "club table",
                                         "chat line",
                                         "clip",
                                         "replay to its end",
                                         "room created",
                                         "room joined by number",
                                         "series",
                                         "dismissed by vote",
                                         "safe box",
                                         "KYC form"};

/// Counts each feature as the player gets to it: a club room entered, a seat at a club's table, a chat line or a voice
/// clip sent, a replay that has shown its end, a private room created, a friend's room joined by its number, a series
/// that ended with the player seated after a hand or more, a room that a vote dismissed, the safe box and the KYC
/// form shown.
class Reached {
public:
    /// Counts nothing by itself: for sums.
    Reached() = default;
    /// Listens to the sandbox, which must outlive it.
    explicit Reached(sandbox::Sandbox& sandbox);
    Reached(const Reached&) = delete;
    Reached& operator=(const Reached&) = delete;

    /// Looks at the screen for what only the screen shows; a screen that stays counts once.
    void look(const Stage& stage);

    std::int64_t count(Feature feature) const { return counts_.at(static_cast<std::size_t>(feature)); }
    std::int64_t total() const;
    void add(const Reached& other);
    /// "club room 3, club table 1, ..." of every feature.
    std::string describe() const;

private:
    void note(Feature feature) { ++counts_.at(static_cast<std::size_t>(feature)); }
    void hear(const sandbox::Journal::Entry& entry);
    std::uint32_t playerId();

    sandbox::Sandbox* sandbox_ = nullptr;
    std::array<std::int64_t, featureNames.size()> counts_{};
    /// The screens shown at the last look, so that one that stays is counted once.
    std::array<bool, featureNames.size()> shown_{};
    std::vector<Subscription> subscriptions_;
};

} // namespace zandrel::soak
