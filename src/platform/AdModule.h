#pragma once

#include "engine/core/Singleton.h"

#include <functional>
#include <map>
#include <string_view>

namespace zandrel {

/// The load state of the rewarded ads on channels 1 to 3.
class AdModule : public Singleton<AdModule> {
public:
    using Answer = std::function<void(bool loaded)>;

    static constexpr bool isAutoLoadChannel1() { return false; }
    static constexpr bool canPayUseWebview() { return true; }

    /// Answers once, at once when the ad is ready. While a load runs, its first caller stays the only one answered.
    void loadADMovie(int channel, Answer answer);
    /// The phone's answer to a load: the channel's digit, then "_OK" when the ad is ready.
    void loadADMovieCallBack(std::string_view result);
    /// Drops the pending answer; the load goes on.
    void cancelADCallback(int channel) { channels_[channel].pending = {}; }
    /// Makes the next load fetch a fresh ad.
    void resetADStatus(int channel) { channels_.erase(channel); }
    [[nodiscard]] bool checkAdSuccess(int channel) const { return statusOf(channel) == Status::Ok; }
    [[nodiscard]] bool checkAdLoading(int channel) const { return statusOf(channel) == Status::Loading; }

private:
    enum class Status { None, Loading, Ok };
    struct Channel {
        Status status = Status::None;
        Answer pending;
    };

    [[nodiscard]] Status statusOf(int channel) const;
    void settle(int channel, bool loaded);

    std::map<int, Channel> channels_;
};

} // namespace zandrel
