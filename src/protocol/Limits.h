#pragma once

#include <cstddef>
#include <cstdint>

/// The widths, markers and codes that the client and its servers must agree on.
namespace zandrel::yl {

// Widths of text fields, in characters of two bytes.
inline constexpr std::size_t LEN_ACCOUNTS = 32;
inline constexpr std::size_t LEN_ADID = 37;
inline constexpr std::size_t LEN_BRAND = 18;
inline constexpr std::size_t LEN_COMPELLATION = 16;
inline constexpr std::size_t LEN_DEVICE_TOKEN = 256;
inline constexpr std::size_t LEN_DWELLING_PLACE = 128;
inline constexpr std::size_t LEN_EMAIL = 33;
inline constexpr std::size_t LEN_FACE_URL = 256;
inline constexpr std::size_t LEN_FCMTOKEN = 256;
inline constexpr std::size_t LEN_MACHINE_ID = 33;
inline constexpr std::size_t LEN_MD5 = 33;
inline constexpr std::size_t LEN_MOBILE_PHONE = 12; ///< "91" and ten digits fill it, with no terminator.
inline constexpr std::size_t LEN_NICKNAME = 32;
inline constexpr std::size_t LEN_PASSWORD = 33;
inline constexpr std::size_t LEN_PASS_PORT_ID = 19;
inline constexpr std::size_t LEN_PHONE_VERIFY = 7;
inline constexpr std::size_t LEN_QQ = 16;
inline constexpr std::size_t LEN_REMARKS = 32;
inline constexpr std::size_t LEN_SEAT_PHONE = 33;
inline constexpr std::size_t LEN_TRANS_REMARK = 32;
inline constexpr std::size_t LEN_UNDER_WRITE = 32;
inline constexpr std::size_t LEN_USER_CHAT = 128;
inline constexpr std::size_t LEN_USER_UIN = 49;

/// One room record, in bytes.
inline constexpr std::size_t LEN_GAME_SERVER_ITEM = 203;

// A user's `cbUserStatus`. Every seated state is above `US_FREE`.
inline constexpr std::uint8_t US_NULL = 0;
inline constexpr std::uint8_t US_FREE = 1;
inline constexpr std::uint8_t US_SIT = 2;
inline constexpr std::uint8_t US_READY = 3;
inline constexpr std::uint8_t US_LOOKON = 4;
inline constexpr std::uint8_t US_PLAYING = 5;
inline constexpr std::uint8_t US_STAND_UP = 6;

// What a field holds for "none".
inline constexpr std::uint16_t INVALID_WORD = 0xFFFF;
inline constexpr std::uint32_t INVALID_DWORD = 0xFFFFFFFF;
inline constexpr std::uint16_t INVALID_CHAIR = INVALID_WORD;
inline constexpr std::uint16_t INVALID_TABLE = INVALID_WORD;
inline constexpr std::uint16_t INVLAID_TABLE = INVALID_TABLE;
inline constexpr std::uint16_t INVALID_ITEM = INVALID_WORD;
inline constexpr std::uint32_t INVALID_USERID = 0;

// A room's `wServerType`.
inline constexpr std::uint16_t GAME_GENRE_GOLD = 1;
inline constexpr std::uint16_t GAME_GENRE_SCORE = 2;
inline constexpr std::uint16_t GAME_GENRE_MATCH = 3;
inline constexpr std::uint16_t GAME_GENRE_EDUCATE = 4;
inline constexpr std::uint16_t GAME_GENRE_PERSONAL = 5;

// Flags of a system message's type word.
inline constexpr std::uint16_t SMT_CLOSE_ROOM = 0x0100;
inline constexpr std::uint16_t SMT_CLOSE_GAME = 0x0200;
inline constexpr std::uint16_t SMT_CLOSE_LINK = 0x0400;

/// Flag of a room's `dwServerRule`: players do not see who they play against.
inline constexpr std::uint32_t SR_ALLOW_AVERT_CHEAT_MODE = 0x0001;
/// Flag of a user's `dwUserRight`: transfers from the safe box are allowed.
inline constexpr std::uint32_t UR_OPEN_TRANSFER = 0x0001;

// Kinds of a notice. `PROP_INTERACT` is also the `wKind` of an interactive prop.
inline constexpr std::uint8_t SYSTEM_MSG = 1;
inline constexpr std::uint8_t TRUMPET_MSG = 2;
inline constexpr std::uint8_t PROP_INTERACT = 3;

/// Prop id of the large trumpet.
inline constexpr std::uint32_t LARGE_TRUMPET = 900;

// `cbLogonMode` of the login reply. None is 0, which a stored login mode uses for "never logged in".
inline constexpr std::uint8_t enLogonMode_visitor = 1;
inline constexpr std::uint8_t enLogonMode_phone = 2;
inline constexpr std::uint8_t enLogonMode_facebook = 3;

// How a withdrawal is paid out.
inline constexpr std::uint8_t enDrawMode_upi = 1;
inline constexpr std::uint8_t enDrawMode_bank = 2;

// Which withdrawal detail a change is about. The ten identity fields are `enModify_name` plus 0 to 9.
inline constexpr std::uint8_t enModify_email = 1;
inline constexpr std::uint8_t enModify_name = 2;

inline constexpr std::uint8_t GENDER_MANKIND = 1;

// How the socket of the club and chat connections reports its own state to its owner, in the form of a received
// packet. No server uses this main command, and that socket drops a packet that arrives with it.
inline constexpr std::uint16_t MAIN_SOCKET_INFO = 0;
inline constexpr std::uint16_t SUB_SOCKET_CONNECT = 1;
inline constexpr std::uint16_t SUB_SOCKET_ERROR = 2; ///< The body is a `u16` error code.
inline constexpr std::uint16_t SUB_SOCKET_CLOSE = 3; ///< Any other sub command means the same.
// The error codes of a failed link.
/// The address could not be reached, or refused the link.
inline constexpr std::uint16_t SOCKET_ERROR_CONNECT = 1;
/// The server sent a frame of impossible size.
inline constexpr std::uint16_t SOCKET_ERROR_BROKEN = 2;
/// The connection was not made in time.
inline constexpr std::uint16_t SOCKET_ERROR_TIMEOUT = 3;

} // namespace zandrel::yl
