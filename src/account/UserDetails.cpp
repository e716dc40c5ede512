/*
 * Reads the player's details from the web reply into UserDetails. Small row readers turn each JSON
 * object into a record, and applyUserInfo() puts the results in place.
 */
#include "account/UserDetails.h"

#include "account/JsonFields.h"

namespace zandrel {
namespace {

using namespace json_fields;

UserTask readTask(const Json& row) {
    return {
        .TaskId = intOf(row["TaskId"]),
        .TaskType = intOf(row["TaskType"]),
        .TaskStatus = intOf(row["TaskStatus"]),
        .Innings = intOf(row["Innings"]),
        .Progress = intOf(row["Progress"]),
        .TaskAward = longOf(row["TaskAward"]),
        .ShowType = intOf(row["ShowType"]),
        .KindID = intOf(row["KindID"]),
        .ServerLevel = intOf(row["ServerLevel"]),
        .TaskName = textOf(row["TaskName"]),
    };
}

// The values go in by position, so they must keep the member order of UserCoupon; two swapped ids
// or two swapped reals would still compile.
UserCoupon readCoupon(const Json& row) {
    return {intOf(row["DiscountID"]), intOf(row["ConfigID"]), realOf(row["PayPrice"]), realOf(row["Persent"])};
}

SpreadGift readGift(const Json& row) {
    const Json& flag = row["Flag"];
    return {
        .ConfigID = row["ConfigID"].integer(),
        .SpreadNum = longOf(row["SpreadNum"]),
        .PresentDiamond = row["PresentDiamond"].integer(),
        .PresentPropNum = row["PresentPropNum"].integer(),
        .Flag = flag.boolean().value_or(flag.integer().value_or(0) != 0),
    };
}

SpreadInfo readSpreadInfo(const Json& record) {
    SpreadInfo info{.friendcount = longOf(record["friendcount"]), .list = listOf(record["list"], readGift)};
    // Checked by key, so that a record without a link leaves it absent instead of an empty text.
    if (record.has("sharelink")) {
        info.sharelink = textOf(record["sharelink"]);
    }
    return info;
}

} // namespace

// The plain fields are overwritten by every reply, whether or not it has their keys, so nothing of
// an earlier reply remains in them.
void UserDetails::applyUserInfo(const Json& data) {
    WitdrawCount = intOf(data["WitdrawCount"]);
    WithdrawEmail = textOf(data["withdrawEmail"]);
    WithdrawName = textOf(data["withdrawName"]);
    WithdrawMobile = textOf(data["withdrawMobile"]);
    PayEmail = textOf(data["payEmail"]);
    PayName = textOf(data["payName"]);
    PayMobile = textOf(data["payMobile"]);
    IsFirstPayCash = intOf(data["IsFirstPayCash"]);
    IsFirstPayGift = intOf(data["IsFirstPayGift"]);
    IsMsgRed = intOf(data["hasEmail"]);
    on_shelf = data["on_shelf"].smallInteger();
    luodi_url = textOf(data["luodi_url"]);
    share_client = intOf(data["share_cleint"]); // The server's spelling.
    // The check tells a missing list from an empty one: only a reply that has the key replaces the
    // list.
    if (data.has("UserCouponInfo")) {
        tabUserCoupon = listOf(data["UserCouponInfo"], readCoupon);
    }
    if (data.has("userTasks")) {
        tabUserTasks = listOf(data["userTasks"], readTask);
    }
    if (data.has("spreadInfo")) {
        // The record is replaced as a whole, so a link from an earlier reply is dropped when the
        // new figures come without one.
        tabSpreadInfo = readSpreadInfo(data["spreadInfo"]);
    }
}

} // namespace zandrel
