#pragma once

#include "account/ServiceFrame.h"
#include "account/UserParts.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/ShopRecords.h"

namespace zandrel {

/// All five payout details are sent, whatever the mode.
struct WithdrawRequest {
    int amountRupees = 0;
    std::uint8_t drawmode = yl::enDrawMode_upi;
    std::string upi{};
    std::string bank{};
    std::string ifsc{};
    std::string account{};
    std::string Email{};
    std::string Mobile{}; ///< "91" and ten digits.
};

using WithdrawInfo = Reply<SUB_GP_GET_WITHDRAWINFO_RESULT, CMD_GP_C_GetWithdrawInfoResult>;
/// The owner sets the balance.
using WithdrawAsked = Reply<SUB_GP_ASK_WITHDRAW_RESULT, CMD_GP_C_AskWithdrawResult>;
using WithdrawRecords = Reply<SUB_GP_GET_WITHDRAWRECORD_RESULT, CMD_GP_C_GetWithdrawRecordResult>;
using DepositRecords = Reply<SUB_GP_GET_ADDCASHRECORD_RESULT, CMD_GP_C_GetWithdrawRecordResult>;
using LastPayInfo = Reply<SUB_GP_GET_LATPAYINFO_RESULT, CMD_GP_C_GetLastPayInfoResult>;
using BagRead = Reply<SUB_GP_QUERY_BACKPACKET_RESULT, std::vector<tagBagItem>>;
/// The server's text; the balances have been set.
struct PropsBought {
    static constexpr int code = SUB_GP_PROPERTY_BUY;
    std::string text;
};
/// The text of a generic success or failure, untranslated, under the sub command of the request that it answers.
struct ShopAnswer {
    int code = 0;
    std::string text;
};
// These two come only from a game server.
struct RoomPropsRefused {
    static constexpr int code = 0;
    std::string text;
};
struct RoomPropsUsed {
    static constexpr int code = 2;
    std::string text;
};

using ShopOutcome =
    std::variant<SessionClosed, SessionConnected, SessionFailed, WithdrawInfo, WithdrawAsked, WithdrawRecords,
                 DepositRecords, LastPayInfo, BagRead, PropsBought, ShopAnswer, RoomPropsRefused, RoomPropsUsed>;

/// The session of withdrawals and props. It takes only the replies that its owner has claimed.
class ShopDetailFrame : public ServiceSession<ShopOutcome> {
public:
    static constexpr int OP_PROPERTY_BUY = PropsBought::code;
    static constexpr int CB_ROOM_PROPERTY_FAILED = RoomPropsRefused::code;
    static constexpr int CB_ROOM_PROPERTY_USED = RoomPropsUsed::code;

    enum RecordKind { WITHDRAW_RECORDS = 1, ADDCASH_RECORDS };

    /// Works on the login's part of the user record, which the sessions that the manager makes take from the record.
    explicit ShopDetailFrame(SessionManager& manager) : ShopDetailFrame(manager, loginState()) {}
    ShopDetailFrame(SessionManager& manager, LoginState& login) : ServiceSession(manager), login_(login) {}

    void onGetWithdrawInfo();
    void onAskWithdraw(const WithdrawRequest& request);
    /// Pages count from 1.
    void onGetWithdrawRecord(int curPage, int pageCapacity, RecordKind showtype);
    /// There is no request for it, so this reports a failure.
    void onGetLastPayInfo();

    // These three go to the game server when there is a link to one. Otherwise they send nothing.
    void onPropertyBuy(std::uint32_t count, std::uint32_t id, std::uint8_t consumeType);
    void onPropertyUse(std::uint32_t id, std::uint16_t count);
    void onQueryBag();
    // These two go to the login server at once.
    void sendPropertyUseNoConnect(std::uint32_t id, std::uint16_t count);
    void sendQueryBag();

    bool onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) override;
    /// The login connection is up again: an answer lost with the old one can be asked for anew.
    void onConnectSucc() override { report(SessionConnected{}); }

    /// Inside a room, whoever holds the game session gives it here and forwards its prop packets.
    void setGameSession(std::weak_ptr<Session> session) { gameSession_ = std::move(session); }
    void onGameSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body);

private:
    [[nodiscard]] std::string unknownOperationText() const override;
    /// False when there is no link to a game server.
    bool sendToRoom(const OutPutStream& request, const char* refusedText);

    bool onPropertyReply(std::uint16_t sub, InputStream& body);
    void onRoomUse(InputStream& body);
    void onPurchase(const CMD_GP_S_PropertySuccess& purchase);
    void onBag(const std::vector<tagBagItem>& items);

    /// The account, its passwords and diamonds, and the trumpets.
    LoginState& login_;
    std::weak_ptr<Session> gameSession_;
};

} // namespace zandrel
