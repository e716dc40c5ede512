/*
 * Keeps a room's user records by id, and a separate seat map from table and chair to user id. A
 * seat holds an id rather than a record, so a lookup by seat goes through both maps and sees
 * whatever record was stored last. Storing or moving a user does not fill a seat; that takes a
 * separate call.
 */
#include "table/RoomUsers.h"

#include <utility>

namespace zandrel {

void UserItem::setScore(const tagMobileUserScore& score) {
    lScore = score.lScore;
    lBoundScore = score.lBoundScore;
    dBeans = score.dBeans;
    dwWinCount = score.dwWinCount;
    dwLostCount = score.dwLostCount;
    dwDrawCount = score.dwDrawCount;
    dwFleeCount = score.dwFleeCount;
    dwExperience = score.dwExperience;
}

UserItem* RoomUsers::find(std::uint32_t userId) {
    // Casting const away is sound because this overload runs on a non-const object.
    return const_cast<UserItem*>(std::as_const(*this).find(userId));
}

const UserItem* RoomUsers::find(std::uint32_t userId) const {
    const auto found = users_.find(userId);
    return found == users_.end() ? nullptr : &found->second;
}

UserItem& RoomUsers::store(const UserItem& user) {
    return users_[user.dwUserID] = user;
}

void RoomUsers::onUpDataTableUser(std::uint16_t table, std::uint16_t chair, const UserItem* user) {
    if (user) {
        seats_[{table, chair}] = user->dwUserID;
    } else {
        seats_.erase({table, chair});
    }
}

std::optional<UserItem> RoomUsers::getTableUserItem(std::uint16_t table, std::uint16_t chair) const {
    const auto seat = seats_.find({table, chair});
    // A seat can outlast its user, as removal leaves the seats alone; such a seat reads as empty.
    const UserItem* user = seat == seats_.end() ? nullptr : find(seat->second);
    return user ? std::optional(*user) : std::nullopt;
}

void RoomUsers::move(UserItem& user, const tagUserStatus& status) {
    if (user.wTableID != status.wTableID || user.wChairID != status.wChairID) {
        // Must come before the fields change, because the old table and chair are the key of the
        // seat to empty.
        onUpDataTableUser(user.wTableID, user.wChairID, nullptr);
    }
    user.wTableID = status.wTableID;
    user.wChairID = status.wChairID;
    user.cbUserStatus = status.cbUserStatus;
}

} // namespace zandrel
