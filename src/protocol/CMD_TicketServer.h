#pragma once

#include "protocol/MessageType.h"

#include <array>

/// The three-digit lottery. Its bodies are JSON texts, and its amounts hundredths of a rupee.
namespace zandrel::CMD_TicketServer {

inline constexpr std::uint16_t MDM_TICKET_USER_SERVICE = 1;

inline constexpr std::uint16_t SUB_USER_GET_INFO = 1;
inline constexpr std::uint16_t SUB_TICKET_SCENCE = 2;
inline constexpr std::uint16_t SUB_USER_BET_INFO = 3;
inline constexpr std::uint16_t SUB_USER_BUY_TICKET = 4;
inline constexpr std::uint16_t SUB_USER_BUY_TICKET_RESULT = 5;
inline constexpr std::uint16_t SUB_USER_GET_HISTORY = 6;
inline constexpr std::uint16_t SUB_USER_GET_HISTORY_RESULT = 7;
inline constexpr std::uint16_t SUB_USER_TICKET_RESULT = 8;

inline constexpr int TICKET_KINDID = 73;
inline constexpr int TICKET_SERVER_LEVEL = 2;
inline constexpr int TICKET_SERVERID = 9999;
inline constexpr std::size_t DIGIT_COUNT = 3;
inline constexpr int DIGIT_MAX = 9;
inline constexpr int MAX_DAYINDEX = 48;
inline constexpr int mostNotes = 999;

/// The positions of the draw that a bet covers.
enum TICKET_AREA { AREA_A, AREA_B, AREA_C, AREA_AB, AREA_BC, AREA_AC, AREA_ABC, AREA_MAX };

enum BuyCode { BUY_DONE, BUY_BAD_CREDENTIAL, BUY_TOO_POOR, BUY_IN_OTHER_GAME, BUY_TERM_DRAWN, BUY_TERM_CLOSED };

/// The digits A, B and C.
using Draw = std::array<int, DIGIT_COUNT>;
/// For one note of a bet on one, two and three digits.
using Tariff = std::array<std::int64_t, DIGIT_COUNT>;

inline constexpr Tariff usualPrices{1100, 1200, 5000};
inline constexpr Tariff usualAwards{10'000, 100'000, 3'000'000};

struct Term {
    int day = 0;   ///< yyyymmdd
    int index = 0; ///< Its place in the day, from 1.

    bool operator==(const Term&) const = default;
};

struct Bet {
    TICKET_AREA area = AREA_A;
    int count = 1;            ///< Notes.
    std::vector<int> digit{}; ///< One for each letter of the area's name.
    bool lucky = false;       ///< Only in a result.

    bool operator==(const Bet&) const = default;
};

struct TermBets {
    Term term;
    std::vector<Bet> betArr;
};

/// What the server leaves out is absent.
struct TicketScene {
    Term current;
    std::optional<Tariff> price{};
    std::optional<Tariff> award{};
    std::optional<int> startTime{};  ///< Of term 1, in minutes after midnight.
    std::optional<int> indexSpace{}; ///< Minutes.
};

struct BuyResult {
    int code = BUY_DONE;
    TermBets bought{}; ///< The term's whole list. Only with BUY_DONE.
};

struct BigWinner {
    std::uint32_t customID = 0;
    int faceID = 0;
    std::uint32_t userID = 0;
    std::string name{};
    Bet betInfo{};
    std::int64_t winGold = 0;
};

struct HistoryEntry {
    Term term;
    Draw digit{};
    std::optional<BigWinner> bWinner{};
};

/// The player's outcome of one drawn term.
struct TicketRecord {
    Term term;
    Draw result{};
    std::int64_t score = 0;
    std::vector<Bet> betArr{};
};

/// "A" to "ABC".
std::string_view getBetAreaName(TICKET_AREA area);
/// The bet's digits at the positions A, B and C.
std::array<std::optional<int>, DIGIT_COUNT> slotsOf(const Bet& bet);
/// The tariff's amount for all the bet's notes.
std::int64_t amountOf(const Bet& bet, const Tariff& tariff);

// Each reader throws std::invalid_argument for a value that is missing or out of range. An absent list is empty.
TermBets readTermBets(const Json& message);
TicketScene readScene(const Json& message);
std::vector<TermBets> readBetInfo(const Json& message);
BuyResult readBuyResult(const Json& message);
std::vector<HistoryEntry> readHistory(const Json& message);
std::vector<TicketRecord> readRecords(const Json& message);

/// `area`, `count` and `digit`.
Json toJson(const Bet& bet);
/// `day`, `index` and `betArr`.
Json toJson(const TermBets& bets);

/// Throws std::invalid_argument when the body is not JSON.
Json readJsonBody(InputStream& body);
OutPutStream makeTicketPacket(std::uint16_t sub, const Json& message);
MessageTable ticketMessages();

} // namespace zandrel::CMD_TicketServer
