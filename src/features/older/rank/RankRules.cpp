/*
 * Turns the server's ranking lists into sorted rows and writes the amounts for the ranking screen.
 * The functions keep no state, but the order that rowsOf gives is the one ownRow relies on to
 * choose between two rows of one player.
 */
#include "features/older/rank/RankRules.h"

#include "foundation/Money.h"

#include <algorithm>
#include <fmt/format.h>

namespace zandrel::ranks {
namespace {

constexpr std::int64_t tenThousand = 10'000;
constexpr std::int64_t hundredMillion = 100'000'000;

RankRow rowOf(const Json& item) {
    RankRow row;
    row.szNickName = item["NickName"].text().value_or("");
    // A missing rank becomes 100, so the row shows a number instead of a medal.
    row.rank = item["RankNum"].smallInteger().value_or(100);
    row.dwUserID = static_cast<std::uint32_t>(item["UserID"].integer().value_or(0));
    row.lScore = item["Gold"].integer().value_or(0);
    row.wFaceID = item["FaceID"].smallInteger().value_or(0);
    if (const auto gameId = item["GameID"].integer()) {
        row.dwGameID = static_cast<std::uint32_t>(*gameId);
    }
    row.szSign = item["UnderWrite"].text();
    row.winTimes = item["WinCount"].smallInteger().value_or(0);
    row.cbGender = item["Gender"].smallInteger().value_or(0);
    if (const auto url = item["FaceUrl"].text(); url && !url->empty()) {
        row.bThirdPartyLogin = true;
        row.szThirdPartyUrl = *url;
    }
    return row;
}

} // namespace

std::vector<RankRow> rowsOf(const Json& list) {
    std::vector<RankRow> rows;
    if (list.isArray()) {
        for (const Json& item : list.items()) {
            if (item.isObject()) {
                rows.push_back(rowOf(item));
            }
        }
    } else if (list.isObject()) {
        // An object is read like an array: its members are the rows and the keys are ignored.
        for (const auto& [key, item] : list.members()) {
            if (item.isObject()) {
                rows.push_back(rowOf(item));
            }
        }
    }
    // Ranks 1, 3, 2 become 3, 2, 1; equal ranks keep the answer's order.
    std::ranges::stable_sort(rows, std::greater{}, &RankRow::rank);
    return rows;
}

std::string groupedNumber(std::int64_t value) {
    std::string text = ExternalFun::numberThousands(static_cast<double>(value));
    std::ranges::replace(text, ',', ';');
    return text;
}

// 9999 gives "/9999" without the mark; 25000 is divided to 2.50 and gives "/2:50" with it.
AmountText amountText(std::int64_t coins) {
    if (coins < tenThousand) {
        return {"/" + std::to_string(coins), false};
    }
    std::string text = fmt::format("{:.2f}", static_cast<double>(coins) / tenThousand);
    std::ranges::replace(text, '.', ':');
    return {"/" + text, true};
}

// Zero diamonds are left out. 10000 coins already read as 1.00万金币, and 250000000 as 2.50亿金币.
std::string tierText(const RankRewardTier& tier) {
    std::string text;
    if (tier.Diamond > 0) {
        text = fmt::format("{}钻石、 ", tier.Diamond);
    }
    if (tier.Gold < tenThousand) {
        text += fmt::format("{}金币", tier.Gold);
    } else if (tier.Gold < hundredMillion) {
        text += fmt::format("{:.2f}万金币", static_cast<double>(tier.Gold) / tenThousand);
    } else {
        text += fmt::format("{:.2f}亿金币", static_cast<double>(tier.Gold) / hundredMillion);
    }
    return text;
}

const RankRow* ownRow(const std::vector<RankRow>& rows, std::uint32_t userId) {
    // The pointer goes into rows and is good only while that vector stays unchanged.
    const auto own = std::ranges::find(rows, userId, &RankRow::dwUserID);
    return own == rows.end() ? nullptr : &*own;
}

} // namespace zandrel::ranks
