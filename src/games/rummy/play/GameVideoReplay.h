#pragma once

#include "protocol/CMD_Game.h"
#include "table/VideoReplayModel.h"

#include <map>

namespace zandrel::rummy {

/// The start of a recorded hand: one record a player, in file order.
struct VideoStart : VideoRecord {
    std::vector<tagVideoGameStart> startinfo;
};

/// The result of a recorded hand.
struct VideoGameEnd : VideoRecord {
    CMD_S_GameEnd end;
};

/// The final standings of a private room: each player's total, by chair.
struct VideoPrivateEnd : VideoRecord {
    std::map<std::uint16_t, std::int64_t> lScore;
};

/// Rummy's replay script. It reads the round record files and seats nothing itself: the recorded players are seated
/// when the replay's table view is entered. It draws no moves, and gives each message the fixed pace and jump flags.
class GameVideoReplay final : public VideoReplayModel {
public:
    static constexpr std::uint16_t SUB_PRIVATE_END = 2000;

    [[nodiscard]] VideoShareMessage getShareMessage(std::optional<std::uint32_t> playBackCode) const override;
    [[nodiscard]] std::optional<VideoMessage> onReadMessage(InputStream& buffer) const override;
    [[nodiscard]] std::optional<VideoMessage>
    onGetPrivateEndMessage(const std::vector<CMD_MB_S_QueryVideoDetailsResult>& rounds,
                           const std::vector<CMD_MB_S_QueryVideoInfoResult>& users) const override;
    VideoStepResult onHandleMessage(GameModel* gameLayer, const VideoMessage& message, bool forward,
                                    bool backward) override;
};

} // namespace zandrel::rummy
