#include "platform/EventTrack.h"

#include "platform/MachineId.h"
#include "platform/PlatformUser.h"
#include "platform/TrackingRequest.h"

namespace zandrel {
namespace {

constexpr std::int64_t repeatSeconds = 5;

std::optional<BasePoint> startOf(BasePoint end) {
    using enum BasePoint;
    switch (end) {
    case BASE_GET_PHP_CFG_SUC:
    case BASE_GET_PHP_CFG_FAILED:
    case BASE_LOAD_ALL_TIME: return BASE_GET_PHP_CFG_BEG;
    case BASE_GET_RES_CFG_SUC:
    case BASE_GET_RES_CFG_FAILD: return BASE_GET_RES_CFG_BEG;
    case BASE_HOTUPDATE_BEG: return BASE_GET_RES_CFG_SUC;
    case BASE_HOTUPDATE_1: return BASE_HOTUPDATE_BEG;
    case BASE_HOTUPDATE_25: return BASE_HOTUPDATE_1;
    case BASE_HOTUPDATE_50: return BASE_HOTUPDATE_25;
    case BASE_HOTUPDATE_75: return BASE_HOTUPDATE_50;
    case BASE_HOTUPDATE_100: return BASE_HOTUPDATE_75;
    default: return std::nullopt;
    }
}

} // namespace

void EventTrack::recordExt(BasePoint id, const std::string& info) {
    if (auto& tracker = getInstance(); tracker.admit(id)) {
        TrackingRequest{static_cast<int>(id), info, tracker.secondsSinceStart(id), trackedMachine()}.send();
    }
}

void EventTrack::RecordPoint(BasePoint id, const std::string& info) {
    if (getInstance().admit(id)) {
        const auto* user = PlatformUser::current();
        const auto machine = user ? user->platformMachineCode() : getMachineId();
        TrackingRequest{static_cast<int>(id), info, 0, machine, "GameID", "szMachineCode"}.send();
    }
}

std::string EventTrack::getMachineId() {
    return machineIdOf(deviceUuid());
}

bool EventTrack::admit(BasePoint id) {
    const auto now = wallClock().now();
    const auto last = recordStamp_.find(id);
    if (ended_ || (last != recordStamp_.end() && now - last->second < repeatSeconds)) {
        return false;
    }
    recordStamp_[id] = now;
    return true;
}

std::int64_t EventTrack::secondsSinceStart(BasePoint end) const {
    const auto start = startOf(end);
    return start && recordStamp_.contains(*start) ? recordStamp_.at(end) - recordStamp_.at(*start) : 0;
}

} // namespace zandrel
