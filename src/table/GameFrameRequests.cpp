// What the room session sends.

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/Text.h"
#include "protocol/Codec.h"
#include "protocol/ExtensionBlock.h"
#include "protocol/RoomServiceRecords.h"
#include "table/GameFrameEngine.h"

namespace zandrel {

bool GameFrameEngine::SitDown(std::uint16_t table, std::uint16_t chair, const std::string& password,
                              std::uint32_t dwpasswd) {
    return sendSocketData(
        makePacket(MDM_GR_USER, SUB_GR_USER_SITDOWN, CMD_GR_UserSitDown{table, chair, password, dwpasswd}));
}

// The flag outlives the request: onOwnStatus clears it once the player sits down, and
// onSocketReQuestFailure clears it on a refusal. In between, it makes onOwnStandUp reset the table
// instead of leaving it.
bool GameFrameEngine::QueryChangeChair(std::uint16_t table, std::uint16_t chair) {
    room_.changingDesk = true;
    return sendSocketData(makePacket(MDM_GR_USER, SUB_GR_USER_CHANGE_CHAIR, CMD_GR_UserSitDown{table, chair}));
}

bool GameFrameEngine::QueryUserInfo(std::uint16_t table, std::uint16_t chair) {
    return sendSocketData(makePacket(MDM_GR_USER, SUB_GR_USER_CHAIR_INFO_REQ, CMD_GR_ChairUserInfoReq{table, chair}));
}

bool GameFrameEngine::QueryChangeDesk() {
    // Set before the packet goes out, so the stand-up that may come back ahead of the new seat is
    // already taken as part of the move.
    room_.changingDesk = true;
    return sendSocketData(makePacket(MDM_GR_USER, SUB_GR_USER_CHAIR_REQ));
}

// The seat given up is the one held in room_ at the moment of the call, so this must run before
// anything overwrites that table and chair.
bool GameFrameEngine::StandUp(bool force) {
    return sendSocketData(
        makePacket(MDM_GR_USER, SUB_GR_USER_STANDUP, CMD_GR_UserStandUp{room_.table, room_.chair, force}));
}

bool GameFrameEngine::SendEncrypt(std::string_view password) {
    // A default rule record comes first, and the password follows it as a separate tagged block.
    auto packet = makePacket(MDM_GR_USER, SUB_GR_USER_RULE, CMD_GR_UserRule{});
    pushTextBlock(packet, DTP_GR_TABLE_PASSWORD, password, password.size());
    return sendSocketData(packet);
}

bool GameFrameEngine::SendUserReady(std::span<const std::uint8_t> body) {
    OutPutStream packet(MDM_GF_FRAME, SUB_GF_USER_READY);
    packet.pushbytes(body);
    return sendSocketData(packet);
}

// onOwnStatus calls this after each arrival at a table, once the view has been told to enter it.
bool GameFrameEngine::SendGameOption() {
    return sendSocketData(
        makePacket(MDM_GF_FRAME, SUB_GF_GAME_OPTION, CMD_GF_GameOption{.dwClientVersion = kindVersion_}));
}

bool GameFrameEngine::QueryUserProp() {
    return sendSocketData(makePacket(MDM_GR_PROPERTY, SUB_GR_PROPERTY_BACKPACK,
                                     CMD_GP_C_BackpackProperty{login_.tabAccountInfo.dwUserID}));
}

bool GameFrameEngine::SendBuyProp(std::uint32_t recvUserId, std::uint32_t propId, std::uint16_t count,
                                  std::uint8_t payType) {
    // The purchase packet names the paying account but not the recipient, so the recipient is kept
    // here. A second purchase overwrites it.
    propRecipient_ = recvUserId;
    const AccountInfo& account = login_.tabAccountInfo;
    return sendSocketData(makePacket(MDM_GR_PROPERTY, SUB_GR_GAME_PROPERTY_BUY,
                                     CMD_GR_C_GamePropertyBuy{account.dwUserID, propId, payType, count,
                                                              account.szDynamicPass, processState().szMachine}));
}

bool GameFrameEngine::SendUseProp(std::uint32_t recvUserId, int propId, int count) {
    // The count is narrowed to 16 bits and the prop id becomes unsigned, so callers must pass a
    // count from 0 to 65535 and an id that is not negative.
    const CMD_GR_C_PropertyUse use{login_.tabAccountInfo.dwUserID, recvUserId, static_cast<std::uint32_t>(propId),
                                   static_cast<std::uint16_t>(count)};
    return sendSocketData(makePacket(MDM_GR_PROPERTY, SUB_GR_PROPERTY_USE, use));
}

// Checks run before a packet is built, and a refused text sends nothing. The caller gets either a
// refusal to show or, in sent, the outcome of the send.
GameFrameEngine::ChatResult GameFrameEngine::sendTextChat(std::string_view text, std::uint32_t target,
                                                          std::uint32_t color) {
    // The server expects a character for each byte of the text, and one to end it.
    const std::size_t length = text.size() + 1;
    // The header, the chat record and the characters must together fit a 16-bit size. What remains
    // after the two fixed parts is divided by the size of one character on the wire. As length
    // counts the ending character, a text may have at most longest - 1 bytes.
    constexpr std::size_t longest =
        (yl::INVALID_WORD - PacketHeader::size - wireSize<CMD_GF_C_UserChat>) / wireCharSize;
    if (length > longest) {
        return {.refusal = "聊天内容异常!"};
    }
    if (ExternalFun::isContainBadWords(text)) {
        return {.refusal = "聊天内容包含敏感词汇!"};
    }
    auto packet = makePacket(MDM_GF_FRAME, SUB_GF_USER_CHAT,
                             CMD_GF_C_UserChat{static_cast<std::uint16_t>(length), color, target});
    // The same length must go into the record and into the string: "hello" has 5 bytes, so both
    // say 6 and the last character is the end mark.
    packet.pushstring(text, length);
    return {.sent = sendSocketData(packet)};
}

bool GameFrameEngine::sendBrowChat(std::uint16_t index, std::uint32_t target) {
    return sendSocketData(makePacket(MDM_GF_FRAME, SUB_GF_USER_EXPRESSION, CMD_GF_C_UserExpressio{index, target}));
}

} // namespace zandrel
