#pragma once

#include <string>

namespace zandrel {

/// The build's switches. The settings file may override them, and the start-up overwrites some from the server
/// configuration. Changes live in memory only.
struct ClientConfig {
    static constexpr int testChannel = 100;

    bool APPSTORE_VERSION = false; ///< A store build appends "/appstore/" to the update address.
    int BASE_VERSION = 1;          ///< The version of the installed app package.
    int CLIENTZIP_VERSION = -1;    ///< The archive version assumed while none is stored.
    bool MODE_SHENHE = false;      ///< Review mode, the opposite of the real-money mode.
    int ClientType = 101;          ///< The distribution channel.
    bool ComponentEnable = false;  ///< The partner channel's SDK.
    bool AdjustEnable = true;      ///< The attribution SDK.
    int isOpenAddCash = 1;         ///< 0 means open: see isCashOpen().
    int isOpenGoldMode = 0;        ///< 1 shows every real-money panel.
    bool isIndiaRegionLimit = false;
    bool isNeedCheckLimit = false; ///< Whether the limit gate runs at start.
    bool isLimited = false;        ///< Set by the limit gate.
    int useDeeplink = 0;           ///< The payment hand-off; 0 is the payment web page.
    bool isOfflinePackage = true;  ///< The limit gate skips its attribution waits.
    bool isWebFission = false;
    /// Opens private rooms, replays, clubs, friends and chat, which the lobby otherwise keeps closed.
    bool isOpenFriends = false;

    // The last command received, as the sessions and the connection write it for error reports.
    std::string lastCmd;
    std::string lastCmd1;
    std::string client_res_version_4_log;

    /// Whether deposits and withdrawals are offered.
    [[nodiscard]] bool isCashOpen() const { return isOpenAddCash == 0; }
};

ClientConfig& clientConfig();

namespace ExternalFun {

inline int getClientPackageNum() {
    return clientConfig().ClientType;
}

inline int getClientBaseVersion() {
    return clientConfig().BASE_VERSION;
}

} // namespace ExternalFun
} // namespace zandrel
