#include "platform/AdModule.h"

#include "platform/MultiPlatform.h"

namespace zandrel {

void AdModule::loadADMovie(int channel, Answer answer) {
    auto& state = channels_[channel];
    if (state.status == Status::Loading) {
        return;
    }
    state.pending = std::move(answer);
    if (state.status == Status::Ok) {
        settle(channel, true);
        return;
    }
    state.status = Status::Loading;
    MultiPlatform::getInstance().loadGoogleAdmob(
        [](const std::string& result) { getInstance().loadADMovieCallBack(result); }, channel);
}

void AdModule::loadADMovieCallBack(std::string_view result) {
    if (!result.empty() && result.front() >= '1' && result.front() <= '3') {
        settle(result.front() - '0', result.substr(1) == "_OK");
    }
}

AdModule::Status AdModule::statusOf(int channel) const {
    const auto found = channels_.find(channel);
    return found == channels_.end() ? Status::None : found->second.status;
}

void AdModule::settle(int channel, bool loaded) {
    auto& state = channels_[channel];
    state.status = loaded ? Status::Ok : Status::None;
    if (const auto answer = std::exchange(state.pending, {})) {
        answer(loaded);
    }
}

} // namespace zandrel
