#pragma once

#include "engine/scene/Node.h"
#include "foundation/GameEntry.h"

#include <fmt/format.h>

namespace zandrel {

class Version;

/// A node for the lobby scene that would look for newer versions every 120 s while the player stays in the lobby.
/// Its parent must be the lobby scene, which it asks to refresh the games' versions and, when the client itself must
/// be updated, to go back to the login scene.
class CheckUpdateModule final : public Node {
public:
    static constexpr double checkSeconds = 120;

    /// The one instance, made on first use and kept until the application ends.
    static CheckUpdateModule& getInstance();
    static void destroyInstance();

    /// Update flag off, scene tag 0, actions stopped.
    void reSet();
    void setAppVersion(Version& versions) { versions_ = &versions; }
    CheckUpdateModule& setSceneState(int sceneTag);
    void startAction();
    /// The periodic check. This build asks nothing of the servers, so it finds nothing.
    void checkClientVersion() {}
    /// Takes the player to the update dialog when one is due and the lobby's main layer is shown.
    void isNeedUpdateClient();
    /// Hands the games' server versions and the download address to the lobby scene.
    void isNeedUpdateGame();
    void toUpdateScene();
    /// Shows it for 3 s on the running scene, a number or anything else that formats written out.
    template <typename T>
    static void onToast(const T& value) {
        showText(fmt::format("{}", value));
    }
    /// Whether the game needs an update. On the desktop build a game without a stored version takes the server's.
    [[nodiscard]] bool checkNeedUpdate(const GameEntry& game) const;

    /// What a check that found a newer client would do.
    void markClientUpdate() { needUpdate_ = true; }
    [[nodiscard]] bool needsClientUpdate() const { return needUpdate_; }
    [[nodiscard]] int sceneState() const { return sceneTag_; }

private:
    static void showText(const std::string& text);
    void onEnterTransitionFinish() override;
    void onExitTransitionStart() override { stopAllActions(); }

    bool needUpdate_ = false;
    int sceneTag_ = 0;
    Version* versions_ = nullptr;
    std::vector<GameEntry> newGames_;
    std::string downloadBase_;
};

} // namespace zandrel
