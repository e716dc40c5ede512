#pragma once

#include <cstddef>
#include <cstdint>

/// Sizes, screen tags, login actions and small enumerations of private rooms.
namespace zandrel::Define_Private {

inline constexpr std::size_t ROOM_ID_LEN = 7; ///< A room number as text: six digits and a terminator.
inline constexpr int MAX_CREATE_PERSONAL_ROOM = 20;
inline constexpr std::size_t PERSONAL_ROOM_CHAIR = 16;
inline constexpr std::size_t RULE_LEN = 100;
inline constexpr std::size_t LEN_PERSONAL_ROOM_SCORE = 844;
inline constexpr std::size_t LEN_PERSONAL_TABLE_PARAMETER = 28;
inline constexpr std::size_t CELL_SCORE_NUM = 5;
inline constexpr std::size_t LEN_PERSONAL_RULE = 1000;
inline constexpr std::size_t LEN_GOLDROOMINFO = 152 + 64;
inline constexpr std::size_t LEN_PERSONAL_OTHER = 161;

/// Tags of the private-room screens.
enum tabLayTag : int {
    LAYER_ROOMLIST = 1001,
    LAYER_CREATEPRIROOME = 1002,
    LAYER_MYROOMRECORD = 1003,
    LAYER_HELP = 1004,
    LAYER_ROOMID = 1005,
    LAYER_CREATERESULT = 1006,
    LAYER_EXCHANGESCORE = 1007,
    LAYER_BUYCARD = 1008,
    LAYER_FRIENDLIST = 1009,
    LAYER_AAPAY = 1010,
    LAYER_PASSWDIDPUT = 1011,
};

/// What to do once the logon to a room server has finished.
enum tabLoginAction : int {
    ACT_NULL = 2000,
    ACT_CREATEROOM = 2001,
    ACT_SEARCHROOM = 2002, ///< Sit at the table that the search found.
    ACT_DISSUMEROOM = 2003,
    ACT_ENTERTABLE = 2004,
    ACT_QUERYJOININFO = 2005,
    ACT_INPUTPASSWD = 2006,
};

enum tabPasswdMode : std::uint8_t { NO_PASSWD = 0, SET_PASSWD = 1 };

/// Who pays for a room: its creator, or every player a share.
enum tabPayMode : std::uint8_t { ONE_PAY = 0, AA_PAY = 1 };

/// A player's answer in a dismissal vote.
enum tabDismissDeal : std::uint8_t { NO_DEAL = 0, AGREE = 1, DISAGREE = 2 };

/// A room's `cbIsDisssumRoom`.
enum tabRoomState : std::uint8_t { FREE_STATE = 0, PLAYING_STATE = 1, END_STATE = 2 };

} // namespace zandrel::Define_Private
