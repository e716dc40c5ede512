#pragma once

// Nothing in this build opens the three ways into a game: a tapped game leads into rummy at once. What would is
// the lobby's game list opening popups::GameNewListLayer for the tapped game.

#include "account/LogonFrame.h"
#include "foundation/GameEntry.h"
#include "foundation/ResourceNames.h"
#include "ui/PopupLayer.h"

namespace zandrel {

namespace yl::csbName {
inline constexpr const char* GameNewListLayer = "plaza/GameNewListLayer.csb";
} // namespace yl::csbName

/// Three ways into one game: a practice room at once, its room list, or its rules. When the client must check first,
/// a room that still seats the player is entered again instead.
class GameNewListLayer final : public PopupLayer {
public:
    GameNewListLayer(Node* scene, std::vector<GameEntry> list, int level);

    /// With `showlist` through the room list, else straight into a practice room.
    void onEnterGame(bool showlist);

private:
    enum class Choice { Practice, CashGames };

    void ctor() override;
    void onTransitionInBegin() override {}
    void onLogonCallBack(const LogonOutcome& outcome);
    void choose(Choice choice);
    void relabel();

    std::optional<GameEntry> game_;
    std::shared_ptr<LogonFrame> session_;
    std::optional<Choice> pressed_;
};

} // namespace zandrel
