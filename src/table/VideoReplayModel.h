#pragma once

#include "protocol/CMD_Video.h"
#include "protocol/InputStream.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

class GameModel;
class Node;

/// The fields of one recorded message, as a game's replay script reads them. Each game derives its own records.
struct VideoRecord {
    virtual ~VideoRecord() = default;
};

/// One recorded server message of a round, in playing order.
struct VideoMessage {
    std::uint16_t msgsub = 0;
    /// Shared and never changed once read, so a copy of the message is as good as a deep one.
    std::shared_ptr<const VideoRecord> record;
    int nGameRound = 0;
    bool bIsPrivateRoom = false;

    /// The record as a `T`, or null when it holds something else.
    template <typename T>
    [[nodiscard]] const T* as() const {
        return dynamic_cast<const T*>(record.get());
    }
};

/// What a share of a playback code says.
struct VideoShareMessage {
    std::string title;
    std::string content;
    std::string url;
    std::string imagepath;
    std::string isImage = "false";
};

/// What playing one message tells the controls. An absent speed counts as 10 ticks of 0.1 s.
struct VideoStepResult {
    std::optional<int> speed;
    /// Whether the forward and backward buttons act after this message; absent counts as false.
    std::optional<bool> forward;
    bool error = false;
    std::string text;
};

/// The base of a game's replay script. A script keeps no state between calls: what must last from one message to the
/// next lives in the game layer, its view, or the manager's step store.
class VideoReplayModel {
public:
    virtual ~VideoReplayModel() = default;

    [[nodiscard]] virtual VideoShareMessage getShareMessage(std::optional<std::uint32_t> playBackCode) const;
    /// Skips a round's settlement block.
    virtual void onReadSingleGameSettlement(InputStream& buffer) const;
    [[nodiscard]] virtual bool enableResultView() const { return false; }
    /// A pop-up that shows the round's result, when the script offers one.
    [[nodiscard]] virtual std::shared_ptr<Node> getVideoResultView(const std::vector<VideoMessage>& round) const;
    /// The next message of a record file, or nothing at the end of the content or at a sub command it does not know.
    [[nodiscard]] virtual std::optional<VideoMessage> onReadMessage(InputStream& buffer) const;
    /// The final standings of a private room, or nothing.
    [[nodiscard]] virtual std::optional<VideoMessage>
    onGetPrivateEndMessage(const std::vector<CMD_MB_S_QueryVideoDetailsResult>& rounds,
                           const std::vector<CMD_MB_S_QueryVideoInfoResult>& users) const;
    /// Plays one message on the game layer, which may be null.
    virtual VideoStepResult onHandleMessage(GameModel* gameLayer, const VideoMessage& message, bool forward,
                                            bool backward);
};

using ReplayScriptFactory = std::function<std::unique_ptr<VideoReplayModel>()>;

/// Games register their replay script under their module name, as the game list gives it (`_KindName`).
void registerReplayScript(const std::string& kindName, ReplayScriptFactory factory);
void unregisterReplayScript(const std::string& kindName);
/// A new instance of the game's script, or null when the game has none.
[[nodiscard]] std::unique_ptr<VideoReplayModel> makeReplayScript(const std::string& kindName);

} // namespace zandrel
