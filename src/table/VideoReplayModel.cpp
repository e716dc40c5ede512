/*
 * Gives the base replay script its fallback answers and keeps the registry that maps a game's
 * module name to the factory of its script. A lookup calls the factory each time, so whoever plays
 * a record gets what the factory then builds, and an unregistered name gives null. A script that
 * overrides nothing reads no messages and answers any step with an error.
 */
#include "table/VideoReplayModel.h"

#include "engine/scene/Node.h"

#include <map>

namespace zandrel {
namespace {

// Built on first use, so a registration made during static initialisation does not depend on the
// order of the source files.
std::map<std::string, ReplayScriptFactory>& scripts() {
    static std::map<std::string, ReplayScriptFactory> registered;
    return registered;
}

} // namespace

VideoShareMessage VideoReplayModel::getShareMessage(std::optional<std::uint32_t> /*playBackCode*/) const {
    return {};
}

void VideoReplayModel::onReadSingleGameSettlement(InputStream& buffer) const {
    // Read only to move the stream past the block; the bytes themselves are discarded.
    buffer.readbytes(LEN_GAMEOVER_DATA);
}

std::shared_ptr<Node> VideoReplayModel::getVideoResultView(const std::vector<VideoMessage>& /*round*/) const {
    return nullptr;
}

std::optional<VideoMessage> VideoReplayModel::onReadMessage(InputStream& /*buffer*/) const {
    return std::nullopt;
}

std::optional<VideoMessage>
VideoReplayModel::onGetPrivateEndMessage(const std::vector<CMD_MB_S_QueryVideoDetailsResult>& /*rounds*/,
                                         const std::vector<CMD_MB_S_QueryVideoInfoResult>& /*users*/) const {
    return std::nullopt;
}

VideoStepResult VideoReplayModel::onHandleMessage(GameModel* /*gameLayer*/, const VideoMessage& /*message*/,
                                                  bool /*forward*/, bool /*backward*/) {
    // A speed of 10 ticks of 0.1 s makes this step last one second.
    return {.speed = 10, .forward = true, .error = true, .text = "The playback function is not open yet"};
}

void registerReplayScript(const std::string& kindName, ReplayScriptFactory factory) {
    // A second registration under the same name replaces the first.
    scripts()[kindName] = std::move(factory);
}

void unregisterReplayScript(const std::string& kindName) {
    scripts().erase(kindName);
}

std::unique_ptr<VideoReplayModel> makeReplayScript(const std::string& kindName) {
    const auto found = scripts().find(kindName);
    return found == scripts().end() ? nullptr : found->second();
}

} // namespace zandrel
