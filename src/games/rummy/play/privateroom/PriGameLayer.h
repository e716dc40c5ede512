#pragma once

#include "account/UserParts.h"
#include "engine/scene/Node.h"
#include "table/privateroom/PriRoomPorts.h"

#include <array>

namespace zandrel {
class Widget;
class Label;
} // namespace zandrel

namespace zandrel::rummy {

class GameLayer;
class DismissLayer;

/// The layer over a private table: the room number and round count, invitations while seats are free, the dismissal
/// vote, and at the end of the series the final standings.
class PriGameLayer final : public Node, public PriOverlay {
public:
    static constexpr const char* layoutName = "rummy/res/privateroom/PrivateGameLayer.csb";
    static constexpr const char* endLayoutName = "rummy/res/privateroom/PrivateGameEndLayer.csb";
    static constexpr const char* moduleName = "rummy/PriGameLayer";
    static constexpr const char* endLayerName = "private_end_layer";
    /// The standings show this long after the series has ended.
    static constexpr double endShowSeconds = 2.0;
    /// The dismissal vote lies above everything else of the table.
    static constexpr int dismissZOrder = 31;
    /// The rules and rounds panel, under the vote.
    static constexpr int marksZOrder = 30;

    enum Control { BTN_HIDE = 100, BTN_ENTER, BTN_INVITE, BTN_QUIT, BTN_JUSHU, BTN_SHARE, BTN_BACK, BTN_MASK };

    /// `gameLayer` is the rummy table's controller, which outlives the overlay.
    /// Works on the login's part of the user record, which the overlay that the registry makes takes from the record.
    explicit PriGameLayer(Node* gameLayer) : PriGameLayer(gameLayer, loginState()) {}
    PriGameLayer(Node* gameLayer, LoginState& login);

    void onRefreshInfo() override;
    void onRefreshInviteBtn(int viewChair, const tagMobileUserInfoHead* user, bool leaving) override;
    void onRefreshInviteBtn() { onRefreshInviteBtn(0, nullptr, false); }
    void onPriGameEnd(const CMD_GR_PersonalTableEnd& end, std::span<const std::uint8_t> special) override;
    PriDismissPanel* dismissLayer() override;

    [[nodiscard]] GameLayer* gameLayer() const;

private:
    void ctor() override;
    void onButtonClickedEvent(Control control);
    void invite();
    void share();
    void quit();
    void openMarks();

    /// The account's game id that invitations carry, and the quit flag.
    LoginState& login_;
    Weak<Node> gameLayer_;
    Node* m_rootLayer = nullptr;
    Label* roomId_ = nullptr;
    Label* playCount_ = nullptr;
    Label* roundLimit_ = nullptr;
    Node* invitePanel_ = nullptr;
    Label* inviteRoomId_ = nullptr;
    std::array<Widget*, 5> seatInvites_{};
    Weak<Node> dismissLayer_;
};

/// The players that the private table is for: as many as its room's rule says, else as many as it has chairs.
int privateTableSeats(int chairCount);

/// The title of what a table shares.
inline constexpr const char* shareTitle = "share app";

/// The texts that an invitation shares, with the link to the game for `gameId`.
std::string inviteMessage(const std::string& shareBase, std::uint32_t gameId, std::uint32_t roomId);
/// A room's invitation as the lobby's screens share it: the table's own, with the password when the room has one.
std::string roomInvitation(const std::string& shareBase, std::uint32_t gameId, std::uint32_t roomId,
                           std::uint32_t password);
/// The same from the player's own game id, to the share page of these servers.
std::string roomInvitation(std::uint32_t roomId, std::uint32_t password);
std::string shareMessage(const std::string& shareBase, std::uint32_t gameId, int channel);

} // namespace zandrel::rummy
