#pragma once

#include "account/Rooms.h"
#include "account/UserParts.h"
#include "protocol/InputStream.h"
#include "protocol/LogonRecords.h"

namespace zandrel {

struct OnlineInfo : tagOnlineInfo {
    std::uint32_t dwShowOnlineCount = 0; ///< Players and robots together.
};

/// Reads the lists that follow a login into the user record. A reader that answers false has stored nothing, because
/// the body was not a whole number of records.
class LogonLists {
public:
    /// Fills the rooms, games, properties and configurations of that login part.
    explicit LogonLists(LoginState& login) : login_(login) {}

    /// Forgets the rooms of an earlier login.
    void start();
    bool readRooms(InputStream& body);
    bool readGames(InputStream& body);
    bool readAgentKinds(InputStream& body);
    bool readProperties(InputStream& body);
    /// Throws when the text is not a configuration.
    void readConfig(InputStream& body);
    /// Sorts the rooms read so far and publishes them.
    void finish();

    void readOnlineInfo(InputStream& body);

    [[nodiscard]] const std::vector<OnlineInfo>& onlineInfo() const { return onlineInfo_; }
    /// By game kind.
    [[nodiscard]] const std::map<int, int>& agentSortIds() const { return agentSortIds_; }

private:
    LoginState& login_;
    RoomList rooms_;
    std::map<int, int> agentSortIds_;
    std::vector<OnlineInfo> onlineInfo_;
};

} // namespace zandrel
