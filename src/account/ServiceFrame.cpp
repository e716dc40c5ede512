/*
 * Sends one feature's requests and recognises the refusals that answer them. perform stores an
 * operation and goes straight on to onConnectCompeleted, which sends the stored request or reports
 * a failure when there is none. sendRequest notes the sub commands sent, and onSocketEventPassed
 * looks up a refusal's nMessageID among them.
 */
#include "account/ServiceFrame.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/Language.h"
#include "foundation/Screen.h"
#include "protocol/CMD_LogonServer.h"

namespace zandrel {
namespace {

constexpr double toastSeconds = 2;
constexpr int largestPage = std::numeric_limits<std::uint8_t>::max();

} // namespace

std::uint32_t currentUserId() {
    return loginState().tabAccountInfo.dwUserID;
}

CMD_GP_Credentials currentCredentials() {
    return {currentUserId(), loginState().tabAccountInfo.szDynamicPass};
}

CMD_GP_PageRequest pageRequest(int curPage, int pageCapacity) {
    const auto [id, pass] = currentCredentials();
    // The capacity travels in one byte, so it is clamped first: 300 becomes 255, where the cast
    // alone would give 44.
    return {id, pass, static_cast<std::uint8_t>(std::clamp(pageCapacity, 0, largestPage)),
            static_cast<std::uint32_t>(curPage)};
}

std::optional<CMD_GP_OperateResult> readOperateResult(InputStream& body) {
    // A body of exactly the fixed size has no text after it and is turned away too, before
    // anything is read from it.
    if (body.remaining() <= wireSize<CMD_GP_OperateResult>) {
        return std::nullopt;
    }
    return read_netdata<CMD_GP_OperateResult>(body);
}

bool toastServerText(const std::string& text) {
    return toast(ExternalFun::getGameLanguage(text), toastSeconds);
}

void ServiceFrame::onConnectCompeleted() {
    if (request_) {
        sendRequest(*request_);
    } else {
        onCloseSocket();
        reportFailed(unknownOperationText());
    }
}

void ServiceFrame::sendRequest(const OutPutStream& request) {
    // Noted only when the send succeeded, and once per sub command, so repeated requests do not
    // make the list grow.
    if (sendSocketData(request) && std::ranges::find(sent_, request.getsub()) == sent_.end()) {
        sent_.push_back(request.getsub());
    }
}

bool ServiceFrame::onSocketEventPassed(std::uint16_t main, std::uint16_t sub, InputStream& body) {
    if (main != MDM_GP_USER_SERVICE || sub != SUB_GP_OPERATE_FAILURE || !hasCallback()) {
        return false;
    }
    const auto refusal = readOperateResult(body);
    if (!refusal || std::ranges::find(sent_, refusal->nMessageID) == sent_.end()) {
        return false;
    }
    reportFailed(ExternalFun::getGameLanguage(refusal->szDescribe));
    return true;
}

void ServiceFrame::prepare(int code, std::optional<OutPutStream> request) {
    code_ = code;
    // An operation without a request must clear the previous one, or onConnectCompeleted would
    // send the old request under the new code.
    request_ = std::move(request);
}

void ServiceFrame::perform(int code, std::optional<OutPutStream> request) {
    prepare(code, std::move(request));
    onConnectCompeleted();
}

bool ServiceFrame::isClaimed(std::uint16_t sub) const {
    return hasCallback() && std::ranges::find(claimed_, sub) != claimed_.end();
}

std::string ServiceFrame::unknownOperationText() const {
    return tr("Operation failed");
}

} // namespace zandrel
