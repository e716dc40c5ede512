#pragma once

#include "sandbox/records/Records.h"
#include "sandbox/rummy/Records.h"
#include "sandbox/rummy/Seating.h"

namespace zandrel::sandbox::rummy {

/// What a replay reads of one hand, written as it is played: the start records of every player, then the messages
/// that followed, of those that a replay knows.
class HandRecording {
public:
    HandRecording(const Hand& hand, const Seating& seating, Chair dealer);

    /// A message that the table has sent.
    void note(std::uint16_t sub);
    /// The hand as the record keeper takes it.
    [[nodiscard]] FinishedHand finish(const CMD_S_GameEnd& end, const PerChair<std::int64_t>& results);

    /// What has been written so far, to go on with it in another process.
    [[nodiscard]] Json toJson() const;
    /// Throws IllegalMove for what `toJson` does not write.
    static HandRecording fromJson(const Json& json);

    /// A private room's hands are kept as the rounds of its series.
    std::uint32_t privateRoomId = 0;
    std::uint32_t ownerId = 0;

private:
    HandRecording() = default;

    RoundFile file_;
    std::vector<RecordedSeat> seats_;
    tagGameServer room_;
};

} // namespace zandrel::sandbox::rummy
