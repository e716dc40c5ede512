/*
 * Decides whether an install counts as attributed and keeps the answer in the key-value store.
 * Wait::start answers at once when the store or a first question settles it, and otherwise has
 * poll ask again every second. getAfData is a separate query that its caller repeats; it shares
 * the tick count and the timer with poll.
 */
#include "boot/Attribution.h"

#include "engine/io/Json.h"
#include "engine/io/KeyValueStore.h"
#include "foundation/Settings.h"
#include "platform/Bridge_android.h"
#include "platform/FunctionName.h"
#include "platform/MachineId.h"

namespace zandrel::attribution {
namespace {

constexpr const char* installTypeKey = "DLoadType";
constexpr const char* noToken = "0";
constexpr int maxWaitTicks = 20;
constexpr int maxPolls = 5;

// Only the Android host answers either question this early.

std::string askToken() {
    auto* bridge = Bridge_android::current();
    return bridge ? bridge->getAFPassword() : "";
}

std::string askInstallType() {
    auto* bridge = Bridge_android::current();
    // No bridge, text that does not parse and a missing field all end as unknown.
    const auto answer = Json::parse(bridge ? bridge->getAFDelayLinkSync() : "").value_or(Json());
    return answer["af_delaylink"].text().value_or(unknown);
}

} // namespace

struct Wait::Question {
    const char* storeKey;
    std::string (*ask)();
    std::string undecided;
    std::string attributed;
};

void JdataCallback(const NativeTable& data) {
    const auto status = data.find("af_status");
    if (status == data.end()) {
        return;
    }
    if (status->second == NativeValue(std::string("Organic"))) {
        store().setString(installTypeKey, organic);
    } else if (status->second == NativeValue(std::string("Non-organic"))) {
        store().setString(installTypeKey, nonOrganic);
    }
}

void Wait::start(const Callback& onDecided) {
    const bool byToken = FunctionName::getInstance().has("getAFPassword");
    const auto question = byToken ? Question{"AFPassword", askToken, noToken, limitGateToken()}
                                  : Question{installTypeKey, askInstallType, unknown, nonOrganic};
    auto answer = store().getString(question.storeKey, question.undecided);
    // Only the install type is asked for at once; a token is first asked for by poll, a second
    // later.
    if (answer == question.undecided && !byToken) {
        answer = question.ask();
        store().setString(question.storeKey, answer);
    }
    if (answer == question.undecided) {
        timer_ = scheduler().every(1, [this, question, onDecided] { poll(question, onDecided); });
    } else {
        onDecided(answer == question.attributed);
    }
}

void Wait::poll(const Question& question, const Callback& onDecided) {
    const auto answer = question.ask();
    // The twentieth tick ends the wait even without an answer. The undecided value is then stored,
    // which start reads as no answer, so the next run asks again.
    if (++ticks_ >= maxWaitTicks || answer != question.undecided) {
        timer_.cancel();
        store().setString(question.storeKey, answer);
        onDecided(answer == question.attributed);
    }
}

std::optional<std::string> Wait::getAfData() {
    auto type = settings().platform == Platform::Desktop ? organic : askInstallType();
    // An unknown type gives nullopt on the first four ticks; the fifth returns unknown itself.
    if (++ticks_ < maxPolls && type == unknown) {
        return std::nullopt;
    }
    timer_.cancel();
    return type;
}

} // namespace zandrel::attribution
