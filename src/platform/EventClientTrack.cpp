#include "platform/EventClientTrack.h"

#include "foundation/Settings.h"
#include "platform/MachineId.h"
#include "platform/TrackingRequest.h"

namespace zandrel {
namespace {

using enum ClientPoint;

struct TimedPair {
    ClientPoint end;
    ClientPoint start;
};

constexpr TimedPair timedPairs[] = {
    {LOGIN_GET_CODE_TIME, LOGIN_GET_CODE_BTN},
    {LOGIN_PHONE_LOGIN_TIME, LOGIN_PHONE_LOGIN_BTN},
    {LOGIN_GUEST_LOGIN_TIME, LOGIN_GUEST_LOGIN_BTN},
    {LOGIN_PHONE_LOGIN_FAILD, LOGIN_PHONE_LOGIN_BTN},
    {LOGIN_GUEST_LOGIN_FAILD, LOGIN_GUEST_LOGIN_BTN},
    {LOGIN_SWITH_BACKGROUND_TIME, LOGIN_SWITH_BACKGROUND},
    {HALL_SWITCH_TIME, HALL_SWITCH_BACKGROUND},
    {BINDING_ENTER_CODE, BINDING_GET_CODE_BTN},
    {FIRSTPAY_CONFIRM_TIME, FIRSTPAY_FROM_PAY},
    {GAME_LIST_GAME_DOWN_TIME_ZIP, GAME_LIST_GAME_BTN},
    {GAME_LIST_GAME_DOWN_TIME_UPDATE, GAME_LIST_GAME_BTN},
    {ROOMLAYER_SELECT_GAME_SUCCESS, ROOMLAYER_SELECT_GAME},
    {ROOMLAYER_SELECT_GAME_FAILD, ROOMLAYER_SELECT_GAME},
    {ROOMLAYER_SELECT_GAME_ZIP, ROOMLAYER_SELECT_GAME_UPDATE},
    {ROOMLAYER_SELECT_GAME_UPDATE_TIME, ROOMLAYER_SELECT_GAME_UPDATE},
    {GAME_SWITCH_TABLE_TIME, GAME_SWITCH_TABLE_BTN},
    {GAME_BACK_TO_FRONT_TIME, GAME_BACK_TO_FRONT},
};

} // namespace

std::string EventClientTrack::getMachineId() {
    return machineIdOf(deviceUuid());
}

void EventClientTrack::send(ClientPoint id, std::string info) {
    const auto now = wallClock().now();
    recordStamp_[id] = now;
    if (settings().platform != Platform::Ios) {
        info += wallClock().localTime(now).format("|%Y-%m-%d-%H:%M:%S");
    }
    TrackingRequest{static_cast<int>(id), std::move(info), now - startOf(id).value_or(now), trackedMachine()}.send();
}

std::optional<std::int64_t> EventClientTrack::startOf(ClientPoint end) const {
    if (end == LOGIN_AUTO_LOGIN_TIME) {
        return loginAutoBeTime;
    }
    if (end == BINDING_BINDING_TIME) {
        return nBandingSureBegTime;
    }
    const auto* pair = std::ranges::find(timedPairs, end, &TimedPair::end);
    const auto start = pair == std::end(timedPairs) ? recordStamp_.end() : recordStamp_.find(pair->start);
    return start == recordStamp_.end() ? std::nullopt : std::optional(start->second);
}

} // namespace zandrel
