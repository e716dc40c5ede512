/*
 * Counts how often the player arrives at each friend feature. Journal entries and private-room
 * signals are counted as they come, through handlers that the constructor connects; screens that
 * no handler here reports are found by look(), which the caller runs after each gesture. The soak
 * weighs its choice of routes by these counts while it runs, then sums them over the scenarios
 * with add().
 */
#include "tools/soak/Reached.h"

#include "sandbox/private/PrivateRooms.h"
#include "tools/drive/Target.h"

#include <fmt/format.h>

#include <numeric>

namespace zandrel::soak {
namespace {

// The cast matters: std::isalnum is undefined for negative values, which bytes of UTF-8 text can
// have as plain char.
bool isWordCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

/// Whether the journal line holds `word` as a whole word, as journeys match their patterns.
bool holds(std::string_view line, std::string_view word) {
    for (auto at = line.find(word); at != std::string_view::npos; at = line.find(word, at + 1)) {
        const auto end = at + word.size();
        // An edge is tested only where the word itself ends in a word character. So "cbResult:1"
        // is not found in "cbResult:12", where a 2 follows the 1. The word must not be empty.
        if ((at == 0 || !isWordCharacter(line[at - 1]) || !isWordCharacter(word.front())) &&
            (end == line.size() || !isWordCharacter(line[end]) || !isWordCharacter(word.back()))) {
            return true;
        }
    }
    return false;
}

bool seats(const sandbox::PrivateRoom& room, std::uint32_t userId) {
    return std::ranges::find(room.seated, userId) != room.seated.end();
}

} // namespace

// The handlers capture this, so the object must stay at its address while they are connected.
Reached::Reached(sandbox::Sandbox& sandbox) : sandbox_(&sandbox) {
    subscriptions_.push_back(
        sandbox.journal().onEntry.connect([this](const sandbox::Journal::Entry& entry) { hear(entry); }));
    auto& rooms = sandbox.get<sandbox::PrivateRooms>();
    subscriptions_.push_back(rooms.onCreated.connect([this](const sandbox::PrivateRoom& room) {
        if (room.ownerId == playerId() && room.groupId == 0) {
            note(Feature::RoomCreated);
        }
    }));
    subscriptions_.push_back(
        rooms.onSeatChanged.connect([this](const sandbox::PrivateRoom& room, std::uint32_t userId, bool sits) {
            if (!sits || userId != playerId()) {
                return;
            }
            // The club is asked first, so its table counts whoever owns it. The player's own room
            // adds nothing here, having counted when created.
            if (room.groupId != 0) {
                note(Feature::ClubTable);
            } else if (room.ownerId != userId) {
                // A friend's room, which only its number or an invitation finds.
                note(Feature::JoinedByNumber);
            }
        }));
    subscriptions_.push_back(rooms.onEnded.connect([this](const sandbox::PrivateRoom& room) {
        // A room that ends before a round was played is no series.
        if (room.played > 0 && seats(room, playerId())) {
            note(Feature::Series);
        }
    }));
}

// Asked anew at each event, since the account can change during a soak; 0 when there is no player.
std::uint32_t Reached::playerId() {
    const auto* player = sandbox_->accounts().player();
    return player ? player->userId : 0;
}

void Reached::hear(const sandbox::Journal::Entry& entry) {
    const std::string_view line = entry.line;
    if (entry.sender == Sender::Client) {
        if (line.starts_with("club ") && holds(line, "SUB_GA_ENTER_GROUP")) {
            note(Feature::ClubRoom);
        } else if (holds(line, "SUB_GC_USER_CHAT")) {
            note(Feature::ChatLine);
        } else if (holds(line, "SUB_GF_USER_VOICE") && holds(line, "wPart:0")) {
            note(Feature::Clip);
        }
    } else if (holds(line, "SUB_GR_REQUEST_RESULT") && holds(line, "cbResult:1")) {
        note(Feature::DismissedByVote);
    }
}

void Reached::look(const Stage& stage) {
    static const std::array<std::pair<Feature, drive::Target>, 3> screens{
        std::pair{Feature::ReplayEnd, drive::Target::parse("\"End of play, exit?\"")},
        std::pair{Feature::SafeBox, drive::Target::parse("BankInfoLayer")},
        std::pair{Feature::KycForm, drive::Target::parse("CompleteKycLayer")},
    };
    for (const auto& [feature, target] : screens) {
        const bool shows = !target.visibleMatches(stage).empty();
        // Only the change from hidden to shown counts: a screen seen in fifty looks running adds
        // one, and one closed and opened again adds two.
        if (shows && !shown_.at(static_cast<std::size_t>(feature))) {
            note(feature);
        }
        shown_.at(static_cast<std::size_t>(feature)) = shows;
    }
}

std::int64_t Reached::total() const {
    return std::accumulate(counts_.begin(), counts_.end(), std::int64_t{0});
}

void Reached::add(const Reached& other) {
    std::ranges::transform(counts_, other.counts_, counts_.begin(), std::plus<>());
}

std::string Reached::describe() const {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < featureNames.size(); ++i) {
        parts.push_back(fmt::format("{} {}", featureNames.at(i), counts_.at(i)));
    }
    return fmt::format("{}", fmt::join(parts, ", "));
}

} // namespace zandrel::soak
