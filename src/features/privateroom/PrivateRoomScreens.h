#pragma once

#include "foundation/ResourceNames.h"
#include "table/privateroom/PriRoom.h"
#include "ui/PopupLayer.h"
#include "ui/popups/PopupModule.h"
#include "ui/popups/PrivateRecordLayer.h"

namespace zandrel {

class CheckBox;
class Label;
class ListView;
class LobbyHost;

namespace yl::csbName {
inline constexpr const char* PrivateCreateResLayer = "private/PrivateCreateResLayer.csb";
inline constexpr const char* PrivateDetailLayer = "private/PrivateDetailLayer.csb";
inline constexpr const char* PrivateRecordLayer = "private/PrivateRecordLayer.csb";
inline constexpr const char* PrivateRecordNode = "private/PrivateRecordNode.csb";
} // namespace yl::csbName

namespace popups {
inline constexpr PopupModule<tagPersonalRoomInfo> PrivateDetailLayer{"PrivateDetailLayer"};
} // namespace popups

/// The text that a copied invitation carries: the game's copy text, the password when there is one, and the tail
/// that marks it.
std::string copiedInvitation(const std::string& gameText, std::uint32_t password);

/// Asks for the room's share password, confirms it when there is one, and shares the game's invitation, which carries
/// the room's number and password. `passwordText` makes the question from the password.
void inviteToRoom(LobbyHost* lobby, PriShareDetail detail, std::function<std::string(std::uint32_t)> passwordText);

/// After a room has been created for others: its number, with copy, enter and invite.
class PrivateCreateResLayer final : public PopupLayer {
public:
    enum Control { BTN_CLOSE = 100, TAG_MASK, BTN_COPY, BTN_ENTER, BTN_INVITE };

    PrivateCreateResLayer(Node* scene, int level);

private:
    void ctor() override;
    void copy();
    void enter();
    void invite();
};

/// One room of the player's that has not ended: join, dismiss or invite.
class PrivateDetailLayer final : public PopupLayer {
public:
    enum Control { BTN_CLOSE = 100, TAG_MASK, BTN_DISSUME, BTN_JOIN, BTN_INVITE };

    PrivateDetailLayer(Node* scene, tagPersonalRoomInfo room, int level);

private:
    void ctor() override;
    void join();
    void dismiss();
    void invite();

    tagPersonalRoomInfo room_;
};

/// Whether a room counts as the player's own: the player is among the first eight of its players.
bool isOwnRoom(const tagPersonalRoomInfo& room, std::uint32_t userId);

/// The rooms that the player created, in two tabs: for others, and the player's own. Two cards a row.
class PrivateRecordLayer final : public PopupLayer, public PriRoomView {
public:
    using FROM_ENUM = PrivateRecordParam::FROM_ENUM;
    enum Control { BTN_CLOSE = 100, TAG_MASK, BOX_ROOMDAIKAI, BOX_ROOMMY };

    PrivateRecordLayer(Node* scene, PrivateRecordParam param, int level);
    ~PrivateRecordLayer() override;

    void onReloadRecordList(bool afterList) override;
    void onBoxSelectedEvent(Control box);
    [[nodiscard]] const std::vector<tagPersonalRoomInfo>& shownRooms() const { return shown_; }

private:
    void ctor() override;
    void onTransitionInFinish() override;
    void onTransitionOutFinish() override;
    void onOtherShowEvent() override;
    void onOtherHideEvent() override;
    void letGo();
    void onGetShowRoomList();
    void reloadList();
    void fillCard(Node& card, const tagPersonalRoomInfo& room);

    PrivateRecordParam param_;
    std::vector<tagPersonalRoomInfo> taken_;
    std::vector<tagPersonalRoomInfo> shown_;
    Control selected_ = BOX_ROOMDAIKAI;
    CheckBox* others_ = nullptr;
    CheckBox* own_ = nullptr;
    Node* highlight_ = nullptr;
    Node* tips_ = nullptr;
    ListView* list_ = nullptr;
};

} // namespace zandrel
