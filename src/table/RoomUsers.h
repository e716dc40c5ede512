#pragma once

#include "protocol/CMD_Struct.h"

#include <map>

namespace zandrel {

/// A user in a room. What follows the wire record is 0 until a score message has come.
struct UserItem : tagMobileUserInfoHead {
    double dBeans = 0;
    std::uint32_t dwWinCount = 0;
    std::uint32_t dwLostCount = 0;
    std::uint32_t dwDrawCount = 0;
    std::uint32_t dwFleeCount = 0;
    std::uint32_t dwExperience = 0;

    [[nodiscard]] tagUserStatus status() const { return {wTableID, wChairID, cbUserStatus}; }
    void setScore(const tagMobileUserScore& score);
};

/// The users of a room, and who sits where.
class RoomUsers {
public:
    /// Good until that user is removed or the list is cleared.
    [[nodiscard]] UserItem* find(std::uint32_t userId);
    [[nodiscard]] const UserItem* find(std::uint32_t userId) const;
    [[nodiscard]] const std::map<std::uint32_t, UserItem>& all() const { return users_; }
    /// Adds or replaces the record, and seats nobody.
    UserItem& store(const UserItem& user);
    /// Nobody is listed or seated.
    void clear() {
        users_.clear();
        seats_.clear();
    }
    /// Leaves the seats alone.
    void onRemoveUser(std::uint32_t userId) { users_.erase(userId); }

    /// Null empties the seat.
    void onUpDataTableUser(std::uint16_t table, std::uint16_t chair, const UserItem* user);
    [[nodiscard]] std::optional<UserItem> getTableUserItem(std::uint16_t table, std::uint16_t chair) const;
    /// Gives a listed user a new status, and empties the seat that they leave.
    void move(UserItem& user, const tagUserStatus& status);

private:
    std::map<std::uint32_t, UserItem> users_;
    std::map<std::pair<std::uint16_t, std::uint16_t>, std::uint32_t> seats_;
};

} // namespace zandrel
