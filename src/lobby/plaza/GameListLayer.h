#pragma once

#include "account/LogonFrame.h"
#include "account/UserParts.h"
#include "lobby/plaza/JackpotTicker.h"
#include "lobby/plaza/TileDownloads.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

namespace notice {
struct DownloadGame;
}

/// The lobby's game area: the rummy tile, or in gold mode a grid of all the games.
class GameListLayer final : public TransitionLayer {
public:
    static constexpr int level = SECOND_LEVEL + 10;

    /// Works on the login's part of the user record, which the lobby's grid takes from the record.
    GameListLayer(PlazaHost& host, std::vector<GameEntry> games)
        : GameListLayer(host, std::move(games), loginState()) {}
    GameListLayer(PlazaHost& host, std::vector<GameEntry> games, LoginState& login);

    /// Ends the grid this far from the screen's right edge, for what stands beside it; 0 lets it reach the edge.
    void keepClearAtRight(float width);

    void onGameIconClickEvent(const GameEntry& game);
    /// Leads to rummy, whichever game was tapped: this build has no other.
    void onEnterGame(const GameEntry& game);

private:
    void ctor() override;
    void onExit() override { downloads_.letGo(); }
    void onOtherShowEvent() override { setVisible(false); }
    void onOtherHideEvent() override { setVisible(true); }

    void addTiles(Node& panel);
    void onTap(const GameEntry& game);
    void onLogonCallBack(const LogonOutcome& outcome);
    void onDownloadNotice(const notice::DownloadGame& download);

    PlazaHost& host_;
    /// The game updates' flags, the account's locked room and the room being entered.
    LoginState& login_;
    std::vector<GameEntry> games_;
    TileDownloads downloads_;
    JackpotTicker jackpots_;
    std::shared_ptr<LogonFrame> session_;
    /// The tap that waits for the server to say whether the player still has a seat.
    std::optional<GameEntry> pendingTap_;
    /// The grid's own distance from the right edge.
    float gridMargin_ = 0;
};

} // namespace zandrel
