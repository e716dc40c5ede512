/*
 * Joins a popup and the manager's `FriendView` in one object, so that the screen can be both shown
 * and called back.
 */
#pragma once

#include "features/friends/FriendMgr.h"
#include "ui/PopupLayer.h"

namespace zandrel {

class ListView;
class TextInput;

/// The friends of the player, online first, with their requests, and a chat with the one chosen.
class FriendLayer final : public PopupLayer, public FriendView {
public:
    using PopupLayer::PopupLayer;

    // FriendView
    void refreshFriendList() override;
    void refreshFriendState(const tagClientFriendInfo& friendInfo, bool changed) override;
    void messageNotify(const std::optional<Json>& record) override;
    void updateNotifyList() override;
    void refreshLink() override;

    [[nodiscard]] std::optional<std::uint32_t> peer() const { return peer_; }

private:
    void ctor() override;
    void onExit() override;
    void showTab(bool requests);
    void choose(std::uint32_t friendId);
    void showChat();
    void send();
    void answer(const Json& notice, bool accepted);

    // Null until `ctor` finds them in the loaded layout.
    ListView* friends_ = nullptr;
    ListView* requests_ = nullptr;
    ListView* chat_ = nullptr;
    TextInput* input_ = nullptr;
    // Empty until a row is clicked; it may outlast the friendship, so it is looked up before use.
    std::optional<std::uint32_t> peer_;
    bool showingRequests_ = false;
};

} // namespace zandrel
