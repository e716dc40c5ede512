#pragma once

#include "engine/core/Singleton.h"
#include "platform/TrackExternal.h"

#include <cstdint>
#include <map>
#include <string>

namespace zandrel {

/// The steps of the start-up funnel. The numbers are the tracking server's.
enum class BasePoint {
    BASE_GET_PHP_CFG_BEG = 1,
    BASE_GET_PHP_CFG_SUC,
    BASE_GET_PHP_CFG_FAILED,
    BASE_GET_RES_CFG_SUC,
    BASE_GET_RES_CFG_FAILD,
    BASE_HOTUPDATE_BEG,
    BASE_HOTUPDATE_25,
    BASE_HOTUPDATE_50,
    BASE_HOTUPDATE_75,
    BASE_HOTUPDATE_100,
    BASE_LOAD_ALL_TIME,
    BASE_GET_RES_CFG_BEG,
    BASE_HOTUPDATE_1,
    BASE_ENTER_VERSION_A,
    BASE_ENTER_VERSION_B,
    BASE_GET_PHP_CFG_TIME_OUT,
    BASE_GET_RES_CFG_TIME_OUT,
    BASE_UPLOAD_ANDROID_STAMP_TYPE,
};

/// Reports the start-up funnel, from the first request to the login screen.
class EventTrack : public Singleton<EventTrack> {
public:
    /// A repeat of one id within 5 s is dropped. Pass `info` unescaped.
    static void recordExt(BasePoint id, const std::string& info = "0");
    /// The older form of recordExt: other names for two query keys, and no timing.
    static void RecordPoint(BasePoint id, const std::string& info = "0");
    /// Marks a button or pay event. These are not reported anywhere.
    template <typename Detail = int>
    static void record(TrackExternal /*id*/, const Detail& /*detail*/ = 0) {}
    static std::string getMachineId();

    /// The lobby calls this at its first entry: later login screens are no part of the start-up, and send nothing.
    static void endFunnel() { getInstance().ended_ = true; }

private:
    /// Stamps `id` unless it is to be dropped.
    bool admit(BasePoint id);
    [[nodiscard]] std::int64_t secondsSinceStart(BasePoint end) const;

    std::map<BasePoint, std::int64_t> recordStamp_;
    bool ended_ = false;
};

} // namespace zandrel
