#pragma once

#include "engine/io/Bytes.h"
#include "protocol/CMD_GameServer.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/CMD_Private.h"
#include "protocol/CMD_Video.h"
#include "protocol/MessageType.h"

#include <array>
#include <optional>
#include <span>

// How the live fuzzers read their input, shared with the program that makes their seeds from the journeys.
namespace zandrel::fuzz {

/// The messages that the sandbox's server of that name ("login", "game", "lottery", "club" or "chat") sends.
std::vector<MessageType> serverMessages(std::string_view server);

/// The private room's replies on the login link that the client takes only in answer to its own request for them: a
/// room server for a new room, a room found, a room found for its dismissal, a room's password and an exchange of room
/// cards.
inline constexpr std::array<std::uint16_t, 5> roomAnswers{
    SUB_MB_QUERY_GAME_SERVER_RESULT, SUB_MB_SEARCH_RESULT, SUB_MB_DISSUME_SEARCH_RESULT,
    SUB_MB_QUERY_ROOM_PASSWORD_RESULT, SUB_GP_EXCHANGE_ROOM_CARD_RESULT};
/// The private table's messages that the client takes only in answer to its own request: a creation's success and
/// the information for joining a table.
inline constexpr std::array<std::uint16_t, 2> tableAnswers{SUB_GR_CREATE_SUCCESS, SUB_GR_QUERY_JOIN_INFO_RESULT};

/// A packet fuzzer: the sandbox's server whose links carry its input, and the one main command that it keeps to, if
/// any. One that keeps to a main command chooses among that command's messages alone, and its seeds are the packets of
/// that command. `answers` are the messages that answer only a request of the client's, in the order of the requests
/// that the fuzzer's first byte chooses (see `requestOf`).
struct PacketFeed {
    std::string_view fuzzer;
    std::string_view server;
    std::optional<std::uint16_t> main;
    std::span<const std::uint16_t> answers;
};

inline constexpr std::array packetFeeds{
    PacketFeed{"login", "login", {}, {}},
    PacketFeed{"game", "game", {}, {}},
    PacketFeed{"lottery", "lottery", {}, {}},
    PacketFeed{"club", "club", {}, {}},
    PacketFeed{"chat", "chat", {}, {}},
    PacketFeed{"privateroom", "login", MDM_MB_PERSONAL_SERVICE, roomAnswers},
    PacketFeed{"privatetable", "game", MDM_GR_PERSONAL_TABLE, tableAnswers},
    PacketFeed{"replay", "login", MDM_MB_VIDEO_PLAY_BACK_INFO, {}},
};

/// The feed of that fuzzer. Throws `std::invalid_argument` for a fuzzer that is not a packet fuzzer.
const PacketFeed& packetFeed(std::string_view fuzzer);
/// The messages that the feed's server sends, of its main command alone where it keeps to one.
std::vector<MessageType> feedMessages(const PacketFeed& feed);

/// A packet fuzzer's first byte, by its remainder: what the rest of the input is.
enum class PacketForm : std::uint8_t {
    /// Bytes on the stream, header and all, that need not be one packet or a sound one.
    Raw,
    /// The body of the message that the second byte chooses.
    Body,
    /// As Body, zero-filled to the declared size.
    Filled,
};
inline constexpr std::size_t packetForms = 3;

/// The request that a packet fuzzer's first byte, past its form, has the client send before the input comes, so that
/// the reply that the input carries finds it awaited: 0 for none, else one more than the index of its answer in the
/// feed's `answers`, of which there are `requests`.
constexpr std::size_t requestOf(std::uint8_t first, std::size_t requests) {
    return first / packetForms % (requests + 1);
}

/// The input that makes a packet fuzzer send `packet` (header and body) as it stands: the body of its message when
/// `messages` has it, the raw bytes otherwise. A message among `answers` comes after the request that it answers.
Bytes packetInput(const std::vector<MessageType>& messages, ByteView packet,
                  std::span<const std::uint16_t> answers = {});

/// The `chat` fuzzer's inputs whose first byte is at least this one are a player's action, not a packet: the second
/// byte chooses among `chatActions`, and the rest gives what the action needs, zeros where it runs out.
inline constexpr std::uint8_t chatActionMark = 0x80;
inline constexpr std::size_t chatActions = 24;
/// A field's byte that names the player as the peer.
inline constexpr std::uint8_t chatPlayerByte = 0xA5;
/// The input that takes that action with `rest`.
Bytes chatActionInput(std::size_t action, ByteView rest = {});

/// The web API's actions whose replies a web fuzzer feeds, and the folder of its seeds. An input's first byte chooses
/// the action, the rest is the reply's body.
struct WebFeed {
    std::string_view fuzzer;
    std::span<const std::string_view> actions;
};

/// What a client in the lobby asks on its return from the background, or to refresh the balance and the player.
inline constexpr std::array<std::string_view, 3> returnActions{"getgamelist", "getuserwealth", "getuserinfo"};
/// What a client asks as it starts again.
inline constexpr std::array<std::string_view, 3> startActions{"getgamelist", "getmobilelogindata", "natureopencheck"};

inline constexpr std::array webFeeds{WebFeed{"web", returnActions}, WebFeed{"webstart", startActions}};

/// A web fuzzer's input: the action's index, then the reply's body.
Bytes webInput(std::size_t action, std::string_view body);

/// The action of the record list's gold (1) and ordinary (2) tabs. The first byte of the `records` fuzzer's input
/// chooses the tab by its lowest bit, and by the next whether the first gold room's rounds are opened after the reply.
inline constexpr std::string_view recordAction = "getbattlerecord";
/// The input that gives `body` to the tab whose list it holds.
Bytes recordsInput(std::string_view body);

/// What the `download` fuzzer's first byte chooses: the download that its raw HTTP reply answers.
enum class DownloadKind : std::uint8_t {
    /// A picture that a friend shares in the chat.
    SharedPicture,
    /// The file of a recorded round, which the replay reads.
    RoundFile,
};
inline constexpr std::size_t downloadKinds = 2;
/// The input that answers a download of that kind with `reply`, as it goes on the wire.
Bytes downloadInput(DownloadKind kind, std::string_view reply);

} // namespace zandrel::fuzz
