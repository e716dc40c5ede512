#include "account/ServiceFrame.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "foundation/Language.h"
#include "foundation/Screen.h"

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
    return {id, pass, static_cast<std::uint8_t>(std::clamp(pageCapacity, 0, largestPage)),
            static_cast<std::uint32_t>(curPage)};
}

std::optional<CMD_GP_OperateResult> readOperateResult(InputStream& body) {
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
        sendSocketData(*request_);
    } else {
        onCloseSocket();
        reportFailed(unknownOperationText());
    }
}

void ServiceFrame::prepare(int code, std::optional<OutPutStream> request) {
    code_ = code;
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
