/*
 * Carries out what the main layer and the room list ask of the lobby, by passing each request to
 * the scene, its openers, its rooms or its lottery entry. Requests that the main layer itself must
 * answer go back to it through the scene, and are dropped while it is absent.
 */
#include "lobby/PlazaAdapter.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "lobby/ClientScene.h"
#include "lobby/plaza/PlazaLayer.h"

namespace zandrel {

Node& PlazaAdapter::sceneNode() {
    return scene_;
}

void PlazaAdapter::showPopup(std::shared_ptr<Node> popup) {
    scene_.addPopLayer(std::move(popup));
}

Node* PlazaAdapter::findPopup(std::string_view name) const {
    return scene_.getPopLayer(name);
}

// The switch has no default, so an offer added to the enum needs its own case here to open
// anything.
void PlazaAdapter::popOffer(Offer offer) {
    PopupOpeners& openers = scene_.openers();
    switch (offer) {
    case Offer::FirstCharge: openers.popFristpay(); break;
    case Offer::Bankruptcy: openers.popBankruptcyLayer(); break;
    // Opened with no take count and no amount, unlike the relief offer that QueryResults opens
    // with the server's figures.
    case Offer::Relief: openers.popBankRuptcyReward(0, 0); break;
    case Offer::VipCard: openers.popVIP(); break;
    case Offer::VipGift: openers.popVipGift(); break;
    case Offer::Mail: openers.popMail(); break;
    case Offer::Activity: openers.popActivity(); break;
    case Offer::TargetShare: scene_.popTargetShare(); break;
    case Offer::Identify: openers.popIdentify(); break;
    }
}

void PlazaAdapter::popAddCash(std::optional<std::int64_t> price) {
    scene_.popShopLayer(LobbyHost::ADDCASH_TYPE, price);
}

void PlazaAdapter::popMark() {
    if (PlazaLayer* plaza = scene_.mainLayer()) {
        plaza->popMark();
    }
}

void PlazaAdapter::enterRoomList() {
    if (PlazaLayer* plaza = scene_.mainLayer()) {
        plaza->enterRoomList();
    }
}

void PlazaAdapter::enterLotteryTicket() {
    scene_.lottery().enterLotteryTicket();
}

void PlazaAdapter::enterRoomOfLevel(int serverLevel) {
    scene_.logonRoomByServerLevel(serverLevel);
}

void PlazaAdapter::enterLockedRoom(std::uint32_t serverId) {
    // The id has to be stored first, because the logon call takes no argument that could carry it.
    loginState().tabAccountInfo.dwLockServerID = serverId;
    scene_.logonRoomByLockServerID();
}

void PlazaAdapter::setCurKindTableList(std::vector<GameRoom> rooms) {
    scene_.rooms().setCurKindTableList(std::move(rooms));
}

void PlazaAdapter::updateCurrentGame() {
    RoomEntry::updateCurrentGame();
}

// The number is worked out by RoomPopulation from the game, the hour, the cell score and the
// room's online count, and is not simply that count.
std::int64_t PlazaAdapter::shownPlayerCount(const GameRoom& room, int hour) {
    return population_.getRoomPlayerNum(room.wKindID, hour, room.lCellScore, room.dwOnLineCount);
}

void PlazaAdapter::refreshBalance() {
    scene_.queryUserScoreInfo();
}

void PlazaAdapter::QueryBaseEnsure() {
    scene_.QueryBaseEnsure();
}

void PlazaAdapter::leaveLobby() {
    scene_.exitPlaza();
}

} // namespace zandrel
