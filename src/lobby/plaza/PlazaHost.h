#pragma once

#include "account/Rooms.h"
#include "presentation/ModuleRegistry.h"
#include "ui/OpenPopup.h"

namespace zandrel {

/// What the lobby's screens ask of the scene that shows them.
class PlazaHost {
public:
    virtual ~PlazaHost() = default;

    /// The scene's own node, which every pop-up is given.
    virtual Node& sceneNode() = 0;
    /// Null is ignored.
    virtual void showPopup(std::shared_ptr<Node> popup) = 0;
    /// The open pop-up of that name, or null.
    [[nodiscard]] virtual Node* findPopup(std::string_view name) const = 0;
    /// Shows a registered pop-up under its module's name, as `LobbyHost::open` does: `open(popups::MailLayer, 1)`.
    /// Null when no feature has registered it.
    template <typename... Param>
    TransitionLayer* open(Module<TransitionLayer, Node*, Param...> module, std::type_identity_t<Param>... args) {
        return openPopup(
            sceneNode(), [this](std::shared_ptr<Node> popup) { showPopup(std::move(popup)); }, module,
            std::move(args)...);
    }

    /// The pop-ups whose conditions the scene decides.
    enum class Offer { FirstCharge, Bankruptcy, Relief, VipCard, VipGift, Mail, Activity, TargetShare, Identify };
    virtual void popOffer(Offer offer) = 0;
    /// Add cash, with a preferred price in whole rupees.
    virtual void popAddCash(std::optional<std::int64_t> price) = 0;
    virtual void popMark() = 0;

    virtual void enterRoomList() = 0;
    virtual void enterLotteryTicket() = 0;
    /// A room of that level, of the current game and server type.
    virtual void enterRoomOfLevel(int serverLevel) = 0;
    /// The room of the current game in which the player still has a seat.
    virtual void enterLockedRoom(std::uint32_t serverId) = 0;
    virtual void setCurKindTableList(std::vector<GameRoom> rooms) = 0;
    virtual void updateCurrentGame() = 0;
    /// The number of players to show for a room at that hour of the day.
    virtual std::int64_t shownPlayerCount(const GameRoom& room, int hour) = 0;

    /// Asks the web API for the balance.
    virtual void refreshBalance() = 0;
    /// Asks whether relief money is due.
    virtual void QueryBaseEnsure() = 0;
    /// Back to the login scene, keeping the player's data.
    virtual void leaveLobby() = 0;
};

} // namespace zandrel
