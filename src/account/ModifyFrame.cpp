#include "account/ModifyFrame.h"

#include "account/GlobalUserItem.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/core/Log.h"
#include "engine/io/Digest.h"
#include "foundation/Language.h"
#include "foundation/Notify.h"
#include "protocol/CMD_LogonServer.h"
#include "protocol/ExtensionBlock.h"

namespace zandrel {
namespace {

struct ProfileBlock {
    std::uint16_t type;
    std::string PlusInfo::*text;
    std::size_t characters;
};

/// The texts that a profile change sends as they are, in this order, and that the profile reply may bring.
constexpr std::array<ProfileBlock, 7> profileBlocks{{
    {DTP_GP_UI_QQ, &PlusInfo::szQQNumber, yl::LEN_QQ},
    {DTP_GP_UI_EMAIL, &PlusInfo::szEmailAddress, yl::LEN_EMAIL},
    {DTP_GP_UI_SEAT_PHONE, &PlusInfo::szSeatPhone, yl::LEN_SEAT_PHONE},
    {DTP_GP_UI_MOBILE_PHONE, &PlusInfo::szMobilePhone, yl::LEN_MOBILE_PHONE},
    {DTP_GP_UI_COMPELLATION, &PlusInfo::szTrueName, yl::LEN_COMPELLATION},
    {DTP_GP_UI_DWELLING_PLACE, &PlusInfo::szAddress, yl::LEN_DWELLING_PLACE},
    {DTP_GP_UI_PASSPORTID, &PlusInfo::szPassportID, yl::LEN_PASS_PORT_ID},
}};

/// The text that a block of the profile reply fills, or null.
std::string* textOfBlock(PlusInfo& profile, std::uint16_t type) {
    if (type == DTP_GP_UI_SPREADER) {
        return &profile.szSpreaderAccount;
    }
    const auto* block = std::ranges::find(profileBlocks, type, &ProfileBlock::type);
    return block == profileBlocks.end() ? nullptr : &(profile.*block->text);
}

} // namespace

void ModifyFrame::onModifyUserInfo(std::uint8_t cbGender, std::optional<std::string> szNickname, std::string szSign) {
    requested_.gender = cbGender;
    requested_.nickname = std::move(szNickname).value_or(login_.tabAccountInfo.szNickName);
    requested_.signature = std::move(szSign);

    OutPutStream request(MDM_GP_USER_SERVICE, SUB_GP_MODIFY_INDIVIDUAL, MODIFY_INDIVIDUAL_SIZE);
    write_netdata(request, CMD_GP_ModifyIndividual{cbGender, currentUserId(), login_.md5Passwd});
    pushTextBlock(request, DTP_GP_UI_NICKNAME, requested_.nickname, yl::LEN_NICKNAME);
    pushTextBlock(request, DTP_GP_UI_UNDER_WRITE, requested_.signature, yl::LEN_UNDER_WRITE);
    for (const ProfileBlock& block : profileBlocks) {
        pushTextBlock(request, block.type, login_.tabPlusInfo.*block.text, block.characters);
    }
    perform(SUB_GP_MODIFY_INDIVIDUAL, std::move(request));
}

void ModifyFrame::onModifySystemHead(std::uint16_t wFaceId) {
    ask(SUB_GP_SYSTEM_FACE_INFO,
        CMD_GP_SystemFaceInfo{wFaceId, currentUserId(), login_.md5Passwd, processState().szMachine});
}

void ModifyFrame::onVerifyPhone(std::string strPhone, std::string szNewPass, const std::string& strCode) {
    sendPassword(SUB_GP_VERIFY_PHONE, std::move(strPhone), strCode, std::move(szNewPass));
}

void ModifyFrame::onModifyLoginPass(std::string strPhone, const std::string& strCode, std::string szNewPass) {
    sendPassword(SUB_GP_MODIFY_LOGON_PASS, std::move(strPhone), strCode, std::move(szNewPass));
}

void ModifyFrame::sendPassword(std::uint16_t sub, std::string phone, const std::string& code, std::string password) {
    requested_.phone = std::move(phone);
    requested_.password = std::move(password);
    ask(sub, CMD_GP_VerifyPhone{currentUserId(), requested_.phone, code, md5HexUpper(requested_.password)});
}

OutPutStream ModifyFrame::getSendQueryUserInfoBuffer() {
    return userServiceRequest(SUB_GP_QUERY_INDIVIDUAL, currentCredentials());
}

void ModifyFrame::onQueryUserInfo() {
    perform(QUERY_USERINFO, getSendQueryUserInfoBuffer());
}

void ModifyFrame::onBindSpreader(std::uint32_t nSpreaderID) {
    requested_.spreaderId = nSpreaderID;
    perform(INPUT_SPREADER, userServiceRequest(SUB_GP_BIND_SPREADER,
                                               CMD_GP_BindSpreader{currentUserId(), login_.md5Passwd, nSpreaderID}));
}

void ModifyFrame::onRealAuth(std::string szName, std::string szIdcard) {
    requested_.trueName = std::move(szName);
    requested_.passportId = std::move(szIdcard);
    const auto [id, pass] = currentCredentials();
    ask(SUB_GP_REAL_AUTH_QUERY, CMD_GP_RealAuth{id, pass, requested_.trueName, requested_.passportId});
}

void ModifyFrame::onQueryTurnover() {
    perform(OP_GETTURNOVER, userServiceRequest(SUB_GP_QUERY_TURNOVER_NEW, currentCredentials()));
}

void ModifyFrame::onModifyWithdrawInfo(std::uint8_t type, const std::string& content) {
    const auto [id, pass] = currentCredentials();
    ask(SUB_GP_MODIFY_WITHDRAW, CMD_GP_ModifyWithdraw{id, type, pass, content});
}

void ModifyFrame::onGetShortMessage(int curPage, int pageCapacity) {
    ask(SUB_GP_NET_GETSHORTMESSAGE, pageRequest(curPage, pageCapacity));
}

void ModifyFrame::onReadShortMessage(std::uint32_t messageId) {
    ask(SUB_GP_NET_UPDATESHORTMESSAGE, CMD_GP_UpdateShortMessage{currentUserId(), messageId});
}

void ModifyFrame::onSendKefuChat(const std::string& msg, std::uint8_t msgType) {
    const auto [id, pass] = currentCredentials();
    ask(SUB_GP_KEFU_CHAT, CMD_GP_SendKefuChat{id, pass, msg, msgType});
}

void ModifyFrame::onBindingMachine(std::uint8_t bind, const std::string& password) {
    requested_.machineBind = bind;
    const auto [id, pass] = currentCredentials();
    ask(SUB_GP_MODIFY_MACHINE, CMD_GP_ModifyMachine{id, pass, bind, md5HexUpper(password), processState().szMachine});
}

std::string ModifyFrame::unknownOperationText() const {
    return tr("game_info_tip1");
}

bool ModifyFrame::onSocketEvent(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    if (main != MDM_GP_USER_SERVICE) {
        return false;
    }
    switch (sub) {
    case SUB_GP_OPERATE_SUCCESS: return onOperateResult(true, body);
    case SUB_GP_OPERATE_FAILURE: return onOperateResult(false, body);
    case SUB_GP_VERIFY_PHONE_RESULT:
        // Unasked, it would bind and keep for the next login a phone that no code verified.
        if (operateCode() != SUB_GP_VERIFY_PHONE) {
            log::warn("profile: a phone verified that no verification asked for; ignored");
            return true;
        }
        return deliver<PhoneVerified>(body);
    case SUB_GP_QUERY_TURNOVER_RESULT_NEW: return isClaimed(sub) && deliver<TurnoverRead>(body);
    case SUB_GP_NET_GETSHORTMESSAGE_RESULT: return isClaimed(sub) && deliver<ShortMessages>(body);
    case SUB_GP_KEFU_CHAT_RESULT: return isClaimed(sub) && deliver<ChatSent>(body);
    case SUB_GP_USER_INDIVIDUAL: onUserInfo(body); return true;
    case SUB_GP_USER_FACE_INFO: onFaceInfo(read_netdata<CMD_GP_UserFaceInfo>(body)); return true;
    case SUB_GP_INDIVIDUAL_RESULT: onRealAuthResult(read_netdata<CMD_GP_IndividuaResult>(body)); return true;
    case SUB_GP_BIND_SPREADER_RESULT: onSpreaderResult(read_netdata<CMD_GP_BindSpreaderResult>(body)); return true;
    default: return false;
    }
}

bool ModifyFrame::onOperateResult(bool succeeded, InputStream& body) {
    const auto result = readOperateResult(body);
    if (!result) {
        return false;
    }
    if (succeeded && result->nMessageID == SUB_GP_MODIFY_MACHINE && operateCode() == SUB_GP_MODIFY_MACHINE) {
        report(MachineBound{requested_.machineBind, result->szDescribe});
        return true;
    }
    if (succeeded) {
        applySuccess(result->nMessageID);
    }
    report(OperateOutcome{result->lResultCode, result->szDescribe, succeeded, result->nMessageID});
    return true;
}

void ModifyFrame::applySuccess(int messageId) {
    GlobalUserItem& record = user();
    if (operateCode() == SUB_GP_MODIFY_INDIVIDUAL) {
        record.tabAccountInfo.cbGender = requested_.gender;
        record.tabAccountInfo.szNickName = requested_.nickname;
        record.tabPlusInfo.szSign = requested_.signature;
    } else if (operateCode() == INPUT_SPREADER) {
        record.tabPlusInfo.szSpreaderAccount = std::to_string(requested_.spreaderId);
    }
    // The reply may answer another session's request, and then there is nothing here to save.
    if (messageId == SUB_GP_MODIFY_LOGON_PASS && !requested_.phone.empty()) {
        record.bAutoLogon = true;
        record.bSavePassword = true;
        record.szSaveAccount = requested_.phone;
        record.szSavePassword = requested_.password;
        record.onSaveAccountConfig();
    }
}

void ModifyFrame::onUserInfo(InputStream& body) {
    PlusInfo& profile = login_.tabPlusInfo;
    body.readbytes(wireSize<CMD_GP_UserIndividual>);
    while (const auto block = readBlockHeader(body)) {
        if (std::string* text = textOfBlock(profile, block->type)) {
            *text = readBlockText(body, *block).value_or("");
        } else {
            body.readbytes(block->size);
        }
    }
    profile.bQueryInfo = true;
    report(ProfileRead{});
}

void ModifyFrame::onFaceInfo(const CMD_GP_UserFaceInfo& face) {
    login_.tabAccountInfo.wFaceID = face.wFaceID;
    login_.tabAccountInfo.dwCustomID = face.dwCustomID;
    report(FaceChanged{});
}

void ModifyFrame::onRealAuthResult(const CMD_GP_IndividuaResult& result) {
    if (result.bSuccessed) {
        login_.tabPlusInfo.szPassportID = requested_.passportId;
        login_.tabPlusInfo.szTrueName = requested_.trueName;
        login_.tabAccountInfo.lDiamond = result.lCurrDiamond;
        sendUserInfo(yl::VT_MSG_USERWEALTH);
    }
    report(RealAuthResult{operateCode().value_or(OP_REALAUTH), result});
}

void ModifyFrame::onSpreaderResult(const CMD_GP_BindSpreaderResult& result) {
    login_.tabAccountInfo.lDiamond = result.dwDiamond;
    login_.tabPlusInfo.szSpreaderAccount = std::to_string(requested_.spreaderId);
    sendUserInfo(yl::VT_MSG_USERWEALTH);
    report(SpreaderBound{operateCode().value_or(INPUT_SPREADER), result.szDescribeString});
}

} // namespace zandrel
