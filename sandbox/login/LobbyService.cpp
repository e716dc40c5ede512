/*
 * Answers the lobby's packet requests and web actions from the player's account and the catalog,
 * and pushes balance changes. The constructor registers the packet handlers, the web actions and
 * the deposit command. Catalog values are read when a request arrives, so an edit of the catalog
 * shows in the next reply. A deposit goes through the ledger first, then into the account's
 * totals, and ends with a push of the new balance.
 */
#include "sandbox/login/LobbyService.h"

#include "engine/core/Utf8.h"
#include "protocol/CMD_GameServer.h"
#include "protocol/CMD_LogonServer.h"
#include "sandbox/login/Catalog.h"
#include "sandbox/login/Requests.h"
#include "sandbox/private/PrivateRooms.h"

namespace zandrel::sandbox {
namespace {

// Spreads the text over the five fields in order, filling each up to LEN_USER_TYPE_PIECE before
// the next. A short text leaves the later fields empty.
CMD_GP_QueryUserTypeResult cutIntoPieces(std::string_view json) {
    CMD_GP_QueryUserTypeResult result;
    for (std::string* piece :
         {&result.szJsonStr1, &result.szJsonStr2, &result.szJsonStr3, &result.szJsonStr4, &result.szJsonStr5}) {
        *piece = utf8::prefix(json, LEN_USER_TYPE_PIECE);
        // Moves on by what the piece really took, which may be less than the limit, so that the
        // pieces joined in order give the text back.
        json.remove_prefix(piece->size());
    }
    // Text left over here would reach the client as broken JSON, so nothing is sent at all.
    if (!json.empty()) {
        throw std::length_error("the user type does not fit its five pieces");
    }
    return result;
}

/// Lays the members of `overrides`, if it has any, over `base`.
Json overlaid(Json base, const Json& overrides) {
    return overrides.isObject() ? base.merge(overrides) : base;
}

void deposit(Sandbox& sandbox, CommandLine& line) {
    const std::int64_t amount = line.integer();
    Account* account = sandbox.accounts().player();
    if (!account) {
        throw NotYet("nobody has logged in");
    }
    // The sign is tested first, so a zero or negative amount never reaches the ledger. The totals
    // below change only once the posting has succeeded.
    if (amount <= 0 || !sandbox.ledger().post(*account, amount, "deposit", amount)) {
        throw CommandError("a deposit is a positive number of hundredths");
    }
    account->payTotal += amount;
    PrivateRooms::addDiamondsFor(*account, amount);
    pushBalance(sandbox, *account, REFRESH_TYPE_RECHARGE);
}

} // namespace

void pushBalance(Sandbox& sandbox, const Account& account, std::uint16_t refreshType) {
    pushTo(sandbox, account,
           makePacket(MDM_GP_USER_SERVICE, SUB_GP_REFRESH_SCORE,
                      CMD_GP_RefreshScore{refreshType, account.score, account.boundScore}));
    // Tables are served by the servers named "game"; for another name the list is empty and the
    // inner loop does nothing. This record also carries the user id, which the lobby's does not.
    for (const auto& server : sandbox.servers()) {
        for (Link* link : server->name() == "game" ? server->linksOf(account.userId) : std::vector<Link*>{}) {
            link->send(MDM_GR_USER, SUB_GR_USER_REFRESH_SCORE,
                       CMD_GR_RefreshScore{refreshType, account.score, account.boundScore, account.userId});
        }
    }
}

LobbyService::LobbyService(Sandbox& sandbox) : sandbox_(sandbox), catalog_(sandbox.get<Catalog>()) {
    serveAccountQueries();
    serveEmptyOffers();
    serveWebActions();
    sandbox.commands().add("deposit HUNDREDTHS", [&sandbox](CommandLine& line) { deposit(sandbox, line); });
}

void LobbyService::serveAccountQueries() {
    serve<CMD_GP_QueryUserType>(sandbox_, MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_TYPE,
                                [this](Link& link, Account& account, const auto&) { sendUserType(link, account); });
    serve<CMD_GP_QueryUserType>(sandbox_, MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_SCORE,
                                [](Link& link, Account& account, const auto&) {
                                    link.send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_SCORE_RESULT,
                                              CMD_GP_QueryUserScoreResult{account.score, account.boundScore});
                                });
    // Both sub-commands share one handler. It is registered on the login server directly, as
    // sendRoom answers from the catalog and needs no account.
    for (const std::uint16_t sub : {SUB_GP_QUERY_USER_ROOM_DATA, SUB_GP_QUERY_USER_ROOM_DATA_2}) {
        sandbox_.login().on<CMD_GP_QueryUserRoomData>(MDM_GP_USER_SERVICE, sub,
                                                      std::bind_front(&LobbyService::sendRoom, this));
    }
}

void LobbyService::serveEmptyOffers() {
    serve<CMD_GP_UserID>(sandbox_, MDM_GP_USER_SERVICE, SUB_GP_QUERY_ADD_SCORE, [](Link& link, Account&, const auto&) {
        link.send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_ADDSCORE_RESULT, CMD_MB_QueryAddScoreResult{});
    });
    serve<CMD_GP_PropertyQuerySingle>(sandbox_, MDM_GP_PROPERTY, SUB_GP_QUERY_SINGLE,
                                      [](Link& link, Account&, const auto& request) {
                                          link.send(MDM_GP_PROPERTY, SUB_GP_QUERY_SINGLE_RESULT,
                                                    CMD_GP_PropertyQuerySingleResult{request.dwPropID, 0});
                                      });
}

void LobbyService::serveWebActions() {
    WebServer& web = sandbox_.web();
    web.action("getmobilelogindata", [this](const WebCall&) {
        return success(
            Json::object({{"systemConfig", catalog_["systemConfig"]}, {"payconfig", catalog_["payconfig"]}}));
    });
    web.action("natureopencheck", [](const WebCall&) { return success(); });
    serveWithCredential(sandbox_, "getuserwealth", [](Account& account, const WebCall&) {
        return success(Json::object({{"score", account.score},
                                     {"boundScore", account.boundScore},
                                     {"diamond", PrivateRooms::diamondsOf(account)},
                                     {"beans", 0}}));
    });
    serveWithCredential(sandbox_, "getuserinfo",
                        [this](Account& account, const WebCall&) { return success(userInfo(account)); });
}

void LobbyService::sendUserType(Link& link, Account& account) {
    Json type = catalog_["userType"];
    // Set before the signal and the account's own overrides, so that either of them can still
    // replace the figure.
    type.set("PayTotalMoney", account.payTotal);
    onUserType.emit(account, type);
    link.send(MDM_GP_USER_SERVICE, SUB_GP_GET_USER_TYPE_RESULT,
              cutIntoPieces(overlaid(type, account.state["userType"]).dump()));
}

void LobbyService::sendRoom(Link& link, const CMD_GP_QueryUserRoomData& request) const {
    const auto rooms = catalog_.rooms();
    // A non-zero wLockServerID decides alone: 3 finds room 3 whatever kind, level and type the
    // request names. With zero, those three must all match, and the first such room in catalog
    // order wins.
    const auto found = std::ranges::find_if(rooms, [&](const tagGameServer& room) {
        if (request.wLockServerID != 0) {
            return room.wServerID == request.wLockServerID;
        }
        return room.wKindID == request.wKindID && room.wServerLevel == request.wServerLevel &&
               room.wServerType == request.wServerType;
    });
    // The client gets a reply even when no room matches: a default tagGameServer.
    link.send(MDM_GP_USER_SERVICE, SUB_GP_QUERY_USER_GAME_DATA_RESULT, found == rooms.end() ? tagGameServer{} : *found);
}

Json LobbyService::userInfo(const Account& account) const {
    return overlaid(catalog_["userInfo"], account.state["userInfo"]);
}

} // namespace zandrel::sandbox
