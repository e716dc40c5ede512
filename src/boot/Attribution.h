#pragma once

#include "engine/core/Subscription.h"
#include "platform/NativeHost.h"

/// Whether this install came from a campaign, which lets it pass the limit gate unasked.
namespace zandrel::attribution {

// The values of "af_delaylink", and of "DLoadType" in the store.
inline constexpr const char* unknown = "-1";
inline constexpr const char* organic = "0";
inline constexpr const char* nonOrganic = "1";

/// Stores what the host reports of the install.
void JdataCallback(const NativeTable& data);

/// Waits at most 20 seconds for the host to know, and remembers its answer for later starts.
class Wait {
public:
    using Callback = std::function<void(bool attributed)>;

    /// The callback may come at once.
    void start(const Callback& onDecided);
    /// One of at most five polls: the install's type, once that is known or the polls are spent.
    std::optional<std::string> getAfData();

private:
    struct Question;

    void poll(const Question& question, const Callback& onDecided);

    int ticks_ = 0;
    Subscription timer_;
};

} // namespace zandrel::attribution
