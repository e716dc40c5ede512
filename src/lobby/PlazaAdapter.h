/*
 * Declares the bridge that lets the plaza code reach the lobby scene through the PlazaHost
 * interface, without depending on ClientScene itself.
 */
#pragma once

#include "engine/scene/Node.h"
#include "lobby/RoomPopulation.h"
#include "lobby/plaza/PlazaHost.h"

namespace zandrel {

class ClientScene;

/// The lobby scene as its main layer and room list see it.
class PlazaAdapter final : public PlazaHost {
public:
    explicit PlazaAdapter(ClientScene& scene) : scene_(scene) {}

    Node& sceneNode() override;
    void showPopup(std::shared_ptr<Node> popup) override;
    [[nodiscard]] Node* findPopup(std::string_view name) const override;
    void popOffer(Offer offer) override;
    void popAddCash(std::optional<std::int64_t> price) override;
    void popMark() override;
    void enterRoomList() override;
    void enterLotteryTicket() override;
    void enterRoomOfLevel(int serverLevel) override;
    void enterLockedRoom(std::uint32_t serverId) override;
    void setCurKindTableList(std::vector<GameRoom> rooms) override;
    void updateCurrentGame() override;
    std::int64_t shownPlayerCount(const GameRoom& room, int hour) override;
    void refreshBalance() override;
    void QueryBaseEnsure() override;
    void leaveLobby() override;

private:
    // Not owned: the scene must outlive this adapter, since nearly every method goes through it.
    ClientScene& scene_;
    // Loaded once when the adapter is built and then used for each player count, so later changes
    // to its source are not seen by this adapter.
    RoomPopulation population_ = RoomPopulation::load();
};

} // namespace zandrel
