/*
 * Turns the JSON bodies of the lottery service into typed records and back. An incoming body is
 * parsed by `readJsonBody` and handed to the reader for its sub command, which builds its result
 * from the small readers at the top; these check ranges and throw `std::invalid_argument` on a bad
 * value. Outgoing records pass through `toJson` and then `makeTicketPacket`. The functions share
 * only constants, so no call depends on an earlier one.
 */
#include "protocol/CMD_TicketServer.h"

#include <fmt/format.h>

namespace zandrel::CMD_TicketServer {
namespace {

/// Far above any prize, and low enough that no sum of them overflows.
constexpr std::int64_t largestAmount = 100'000'000'000;
// Year, month and day written as one number, 99991231. It is only an upper bound, not a calendar
// check.
constexpr int lastDay = 9999'12'31;
constexpr int mostTermsADay = 24 * 60;

// The range is checked before the cast, so the cast cannot change the value. Unless the caller
// names `Number`, both bounds must have the same type, as it is deduced from both.
template <typename Number>
Number numberIn(const Json& value, Number least, Number most, std::string_view what) {
    const auto number = value.integer();
    if (!number || *number < least || *number > most) {
        throw std::invalid_argument(fmt::format("a lottery message has no valid {}", what));
    }
    return static_cast<Number>(*number);
}

// Negative amounts are valid: -100'000'000'000 passes, and one less throws.
std::int64_t readAmount(const Json& value) {
    return numberIn(value, -largestAmount, largestAmount, "amount");
}

int readDigit(const Json& value) {
    return numberIn(value, 0, DIGIT_MAX, "digit");
}

Term readTerm(const Json& day, const Json& index) {
    return {numberIn(day, 0, lastDay, "day"), numberIn(index, 1, mostTermsADay, "term")};
}

Draw readDraw(const Json& digits) {
    const auto at = [&](std::size_t position) { return readDigit(digits[position]); };
    return {at(0), at(1), at(2)};
}

// Fewer than three amounts give no tariff instead of an error; amounts after the third are
// ignored. The entries are for bets on one, two and three digits, in that order.
std::optional<Tariff> readTariff(const Json& list) {
    const auto amounts = listOf(list, readAmount);
    return amounts.size() < DIGIT_COUNT ? std::nullopt : std::optional(Tariff{amounts[0], amounts[1], amounts[2]});
}

Bet readBet(const Json& json) {
    // The server merges equal bets, so a count may be higher than one purchase allows.
    Bet bet{.area = static_cast<TICKET_AREA>(numberIn<int>(json["area"], AREA_A, AREA_ABC, "area")),
            .count = numberIn(json["count"], 1, mostNotes * mostNotes, "count"),
            .digit = listOf(json["digit"], readDigit),
            .lucky = json["lucky"].integer() == 1};
    // One digit for each letter of the area: AB with 4 and 7 passes, AB with 4 alone throws.
    // `slotsOf` pairs letters and digits on this basis.
    if (bet.digit.size() != getBetAreaName(bet.area).size()) {
        throw std::invalid_argument("the digits of a lottery bet do not fit its area");
    }
    return bet;
}

HistoryEntry readHistoryEntry(const Json& json) {
    HistoryEntry entry{readTerm(json["day"], json["index"]), readDraw(json["digit"])};
    // A term without a big winner is normal, so an empty digit list leaves `bWinner` unset. Once
    // there is one, missing ids and name get defaults, but a bad bet or amount still throws.
    if (const Json& winner = json["bWinner"]; winner["betInfo"]["digit"].size() > 0) {
        entry.bWinner = BigWinner{.customID = static_cast<std::uint32_t>(winner["customID"].integer().value_or(0)),
                                  .faceID = winner["faceID"].smallInteger().value_or(0),
                                  .userID = static_cast<std::uint32_t>(winner["userID"].integer().value_or(0)),
                                  .name = winner["name"].text().value_or(""),
                                  .betInfo = readBet(winner["betInfo"]),
                                  .winGold = readAmount(winner["winGold"])};
    }
    return entry;
}

TicketRecord readRecord(const Json& json) {
    auto [term, bets] = readTermBets(json);
    return {term, readDraw(json["result"]), readAmount(json["score"]), std::move(bets)};
}

// Used by both `makeTicketPacket` and the message table, so the closing zero byte is the same in
// either path.
void writeJsonBody(OutPutStream& packet, const Json& message) {
    packet.pushByteText(message.dump());
    packet.pushbyte(0);
}

// Text that does not parse decodes to an empty `Json` here, whereas `readJsonBody` throws.
constexpr MessageType::Body jsonBody{
    .decode = [](InputStream& body) { return Json::parse(body.readByteText()).value_or(Json()); },
    .encode = writeJsonBody};

constexpr std::array messages{
    ZANDREL_REQUEST(MDM_TICKET_USER_SERVICE, SUB_USER_GET_INFO, jsonBody),
    ZANDREL_REPLY(MDM_TICKET_USER_SERVICE, SUB_TICKET_SCENCE, jsonBody),
    ZANDREL_REPLY(MDM_TICKET_USER_SERVICE, SUB_USER_BET_INFO, jsonBody),
    ZANDREL_REQUEST(MDM_TICKET_USER_SERVICE, SUB_USER_BUY_TICKET, jsonBody),
    ZANDREL_REPLY(MDM_TICKET_USER_SERVICE, SUB_USER_BUY_TICKET_RESULT, jsonBody),
    ZANDREL_REQUEST(MDM_TICKET_USER_SERVICE, SUB_USER_GET_HISTORY, jsonBody),
    ZANDREL_REPLY(MDM_TICKET_USER_SERVICE, SUB_USER_GET_HISTORY_RESULT, jsonBody),
    ZANDREL_REPLY(MDM_TICKET_USER_SERVICE, SUB_USER_TICKET_RESULT, jsonBody),
};

} // namespace

std::string_view getBetAreaName(TICKET_AREA area) {
    // Indexed by the enum's value, so the order has to follow `TICKET_AREA`; BC comes before AC.
    // The length of a name is also the number of digits in the bet.
    constexpr std::array<std::string_view, AREA_MAX> names{"A", "B", "C", "AB", "BC", "AC", "ABC"};
    return names.at(area);
}

std::array<std::optional<int>, DIGIT_COUNT> slotsOf(const Bet& bet) {
    std::array<std::optional<int>, DIGIT_COUNT> slots;
    std::size_t next = 0;
    for (const char position : getBetAreaName(bet.area)) {
        // The letter picks the slot and `next` the digit: AC with 3 and 8 fills slots 0 and 2 and
        // leaves slot 1 empty.
        slots.at(static_cast<std::size_t>(position - 'A')) = bet.digit.at(next++);
    }
    return slots;
}

// The number of digits picks the entry. With a tariff of 10, 20, 30, five notes on AB use index 1
// and give 100. It serves prices and awards alike.
std::int64_t amountOf(const Bet& bet, const Tariff& tariff) {
    return bet.count * tariff.at(getBetAreaName(bet.area).size() - 1);
}

TermBets readTermBets(const Json& message) {
    return {readTerm(message["day"], message["index"]), listOf(message["betArr"], readBet)};
}

TicketScene readScene(const Json& message) {
    return {readTerm(message["curDay"], message["curIndex"]), readTariff(message["price"]),
            readTariff(message["award"]), message["startTime"].smallInteger(), message["indexSpace"].smallInteger()};
}

// Flattens days and their terms into one list in message order, repeating the day for each term:
// two days of three terms give six entries.
std::vector<TermBets> readBetInfo(const Json& message) {
    std::vector<TermBets> terms;
    for (const Json& day : message["betInfo"].items()) {
        for (const Json& term : day["indexArr"].items()) {
            terms.push_back({readTerm(day["day"], term["index"]), listOf(term["betArr"], readBet)});
        }
    }
    return terms;
}

BuyResult readBuyResult(const Json& message) {
    using Limits = std::numeric_limits<int>;
    const int code = numberIn(message["code"], Limits::min(), Limits::max(), "code");
    // The bets are read only after a successful purchase, so a refusal without a day or bets does
    // not throw.
    return {code, code == BUY_DONE ? readTermBets(message) : TermBets{}};
}

std::vector<HistoryEntry> readHistory(const Json& message) {
    return listOf(message["indexArr"], readHistoryEntry);
}

std::vector<TicketRecord> readRecords(const Json& message) {
    return listOf(message["recordArr"], readRecord);
}

// Leaves out `lucky`, so a bet written here and read back has it false.
Json toJson(const Bet& bet) {
    return Json::object({{"area", static_cast<int>(bet.area)},
                         {"count", bet.count},
                         {"digit", Json::array(Json::Array(bet.digit.begin(), bet.digit.end()))}});
}

Json toJson(const TermBets& bets) {
    Json list = Json::array();
    for (const Bet& bet : bets.betArr) {
        list.push(toJson(bet));
    }
    return Json::object({{"day", bets.term.day}, {"index", bets.term.index}, {"betArr", list}});
}

Json readJsonBody(InputStream& body) {
    auto message = Json::parse(body.readByteText());
    if (!message) {
        throw std::invalid_argument("a lottery message is not JSON");
    }
    // The value sits inside an optional, so without the move it would be copied.
    return std::move(*message);
}

OutPutStream makeTicketPacket(std::uint16_t sub, const Json& message) {
    OutPutStream packet(MDM_TICKET_USER_SERVICE, sub);
    writeJsonBody(packet, message);
    return packet;
}

MessageTable ticketMessages() {
    return messages;
}

} // namespace zandrel::CMD_TicketServer
