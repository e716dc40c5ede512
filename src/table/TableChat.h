#pragma once

#include "engine/scene/Node.h"
#include "presentation/Module.h"
#include "table/VoiceQueue.h"

namespace zandrel {

class GameFrameEngine;

/// The panel of quick phrases and emoji over a table. Making one loads the chat module, whose record the room session
/// then keeps.
class GameChatPanel : public Node {
public:
    /// Opens or closes it; in an anti-cheat room it only says that chat is closed there.
    virtual void showGameChat(bool show) = 0;
    [[nodiscard]] virtual bool isShown() const = 0;
};

/// A recording in progress, with its countdown. It removes itself when it ends.
class VoiceRecording : public Node {
public:
    /// Sends the clip, or drops one that is too short.
    virtual void removeRecorde() = 0;
    virtual void cancelVoiceRecord() = 0;
};

/// A table's chat and voice, in a build that opens them. Each may be missing from the registry.
namespace tablemodules {
inline constexpr Module<GameChatPanel, GameFrameEngine*> GameChatLayer{"GameChatLayer"};
/// Null when a recording may not start now; what the player is told has been shown.
inline constexpr Module<VoiceRecording, Node*, GameFrameEngine*> VoiceRecorderLayer{"VoiceRecorderLayer"};
/// The player of the room's voice clips.
inline constexpr Module<VoiceKit> VoiceRecorderKit{"VoiceRecorderKit"};
} // namespace tablemodules

} // namespace zandrel
