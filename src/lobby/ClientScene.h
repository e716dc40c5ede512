#pragma once

#include "account/UserParts.h"
#include "foundation/SceneTags.h"
#include "lobby/BackgroundWatch.h"
#include "lobby/ClientSceneLayer.h"
#include "lobby/LotteryEntry.h"
#include "lobby/NoticeRouter.h"
#include "lobby/PlazaAdapter.h"
#include "lobby/PopupOpeners.h"
#include "lobby/PopupStack.h"
#include "lobby/QueryResults.h"
#include "lobby/Reconnection.h"
#include "lobby/RoomEntry.h"
#include "lobby/WaitSlot.h"
#include "table/GameVideo.h"
#include "table/privateroom/PriRoomPorts.h"
#include "ui/LobbyHost.h"
#include "ui/popups/BandingParam.h"
#include "ui/popups/TargetShareLayer.h"
#include "ui/popups/TargetShareParam.h"

namespace zandrel {

class PlazaLayer;
class QueryQueueFrame;

/// The one scene between a login and the next logout: the lobby or a table, with the pop-ups above. It owns the
/// layers and the lobby's standing session, and hands every other concern to a collaborator.
class ClientScene final : public Node, public LobbyHost, public PriRoomScene, public VideoScene {
public:
    /// Works on the login's part of the user record, which the scene that the registry makes takes from the record, and
    /// hands it to the collaborators that use it.
    ClientScene() : ClientScene(loginState()) {}
    explicit ClientScene(LoginState& login) : login_(login) {}

    // Collaborators
    [[nodiscard]] ClientSceneLayer& layers() const { return *sceneLayer_; }
    [[nodiscard]] PopupStack& popups() const { return *scenePopLayer_; }
    PopupOpeners& openers() { return openers_; }
    WaitSlot& waitSlot() { return waitSlot_; }
    NoticeRouter& router() { return router_; }
    QueryResults& queryResults() { return queryResults_; }
    RoomEntry& rooms() { return rooms_; }
    Reconnection& reconnection() { return reconnection_; }
    LotteryEntry& lottery() { return lottery_; }
    PlazaHost& plazaHost() { return plazaHost_; }

    /// Null during a game.
    [[nodiscard]] PlazaLayer* mainLayer() const;
    /// The sessions are gone, and the login scene is about to follow.
    [[nodiscard]] bool isLeaving() const { return !queryFrame_; }
    /// A question above all pop-ups that only its buttons close.
    void ask(std::string textKey, std::function<void(bool confirmed)> onAnswer);
    /// Closes the payment page, if one is open.
    void closeWebViewLayer();
    /// The layer stack has shown a new layer in place of that of `lastTag`.
    void onChangeShowModeEnd(std::optional<yl::SceneTag> lastTag);
    /// A private-room screen has finished. Unless `keepFrame`, its wait ends and the manager lets go of it.
    void onReloadRecordList(bool keepFrame);

    /// Takes the server's resource versions of these games into the application's list.
    static void updateGameVersion(const std::vector<GameEntry>& games);
    static void updateDownUrl(std::string url);
    void queryWatchADPaize(std::uint8_t channel);
    void SendFCMToken(std::string token);
    void SendADID(std::string advertisingId);

    // LobbyHost

    Node& sceneNode() override { return *this; }
    void addPopLayer(std::shared_ptr<Node> popup, int zOrder = 0) override {
        popups().addPopLayer(std::move(popup), zOrder);
    }
    [[nodiscard]] Node* getPopLayer(std::string_view name) const override { return popups().childByName(name); }
    [[nodiscard]] int getPopLevel() const override { return popups().getPopLevel(); }
    bool removePop() override { return popups().removePop(); }
    void addWebViewLayer(std::shared_ptr<Node> layer) override;
    void showPopWait() override { waitSlot_.show(); }
    void showPopWait_portrait() override { waitSlot_.showPortrait(); }
    void dismissPopWait() override;

    void popShopLayer(int shopType = ADDCASH_TYPE, std::optional<std::int64_t> amount = {},
                      bool broken = false) override {
        openers_.popShopLayer(shopType, amount, broken);
    }
    void popFristpay() override { openers_.popFristpay(); }
    void popBanding(BandingParam::Type type) override { openers_.popBanding(type); }
    void popTaskLayer(bool inGame = false) override { openers_.popTaskLayer(inGame); }
    void popTargetShare(TargetShareParam param = {}, int level = TransitionLayer::SECOND_LEVEL) override {
        open(popups::TargetShareLayer, std::move(param), level);
    }
    bool singleGameUpdate(int kindId, std::function<void()> callback) override {
        return openers_.singleGameUpdate(kindId, std::move(callback));
    }
    void popMessageLayer() override;
    void enterRoomList() override { plazaHost().enterRoomList(); }
    void popBankLayer() override;
    void popAssistLayer();
    bool openVerifyPhone() override;
    void hideVefiryPhoneBtn() override;
    /// Offers a guest the phone binding: false for an account that logs in by phone or Facebook.
    bool openVerifyFacebook();
    void playJinbiAnima(Money amount, RewardAnimation type = RewardAnimation::Coins) override;

    void queryUserScoreInfo(std::function<void()> callback = {}) override;
    void getUserInfo() override;
    void GetUserType() override;
    void QueryBaseEnsure() override;
    void TakeBaseEnsure() override;
    void getBonus(std::uint32_t bonusId, int goldType) override;
    void getSVIPBonus(int gift) override;
    void onTaskPerform(int taskId) override;
    void getFirstCharge() override;
    void claimFirstCharge() override;
    void Redeem(std::string code) override;
    void queryScoreNotify() override;
    void ConnectShopAssist(bool agent = false) override;
    void exitPlaza(bool keepData = true, bool loggedInElsewhere = false) override;

    [[nodiscard]] const GameEntry* getEnterGameInfo() const override;
    void logonRoomByServerLevel(std::optional<int> level = {}) override { rooms_.logonRoomByServerLevel(level); }
    void logonRoomByLockServerID() override { rooms_.logonRoomByLockServerID(); }
    void onStartGame() override { rooms_.onStartGame(); }
    [[nodiscard]] std::optional<Money> getCurKindNextEntry() const override { return rooms_.getCurKindNextEntry(); }
    void SwitchNext(bool moveUp) override { rooms_.SwitchNext(moveUp); }
    void showReConnect() override { reconnection_.start(); }
    [[nodiscard]] bool isReconnecting() const override { return reconnection_.isActive(); }
    void setBackToLobbyGetUserResultSuccCallback(std::function<void()> step) override {
        queryResults_.setBackToLobbyStep(std::move(step));
    }
    void onEnterTable() override { rooms_.onEnterTable(); }
    void onReQueryFailure(int /*code*/, const std::string& text) override { rooms_.onReQueryFailure(text); }

    [[nodiscard]] std::optional<yl::SceneTag> getCurrentTag() const override { return layers().getCurrentTag(); }
    [[nodiscard]] Node* getCurrentLayer() const override { return layers().getCurrentLayer(); }
    void onChangeShowMode(std::optional<yl::SceneTag> tag = {}) override { layers().onChangeShowMode(tag); }
    void onKeyBack() override;

    // PriRoomScene

    Node& priSceneNode() override { return *this; }
    [[nodiscard]] bool showsGame() const override { return getCurrentTag() == yl::SCENE_GAME; }
    void leaveByBackKey() override { onKeyBack(); }
    void startPrivateGame() override { rooms_.logonPrivateRoom(); }
    void enterPrivateTable() override { rooms_.onEnterTable(); }
    void addPriPopLayer(std::shared_ptr<Node> layer) override { addPopLayer(std::move(layer)); }
    [[nodiscard]] int nextPopLevel() const override { return getPopLevel(); }
    GameFiles whenGameCurrent(int kindId, std::function<void()> enter) override;

    // VideoScene

    [[nodiscard]] const GameEntry* getGameInfo(int kindId) const override;
    [[nodiscard]] std::optional<std::int64_t> storedResVersion(int kindId) const override;
    bool updateGameForReplay(int kindId, std::function<void(bool updated)> done) override;
    void updateEnterGameInfo(const GameEntry& game) override;
    VideoTable* replayTable() override { return &rooms_.replaySession(); }
    void showVideoGame() override { onChangeShowMode(yl::SCENE_GAME); }
    void showQueryDialog(const std::string& text, std::function<void()> confirmed) override;
    void offerShareTargets(int targets, std::function<void(int target)> chosen) override;

private:
    void ctor() override;
    void onEnterTransitionFinish() override;
    void onExitTransitionStart() override { windDown(); }
    void onExit() override;
    void buildLayers();
    void checkLoginLink();
    /// Ends the sessions, the timers and the routing.
    void windDown();
    /// Starts the managers of private rooms and replays, with the switch of the friend features.
    void openFriendManagers();
    /// Calls an operation of the standing session, while there is one.
    template <typename Operation, typename... Args>
    void query(Operation operation, Args&&... args);

    /// The game and room being entered, whether a game is shown, the room session.
    LoginState& login_;
    ClientSceneLayer* sceneLayer_ = nullptr;
    PopupStack* scenePopLayer_ = nullptr;
    Weak<Node> sceneShopLayer_;
    std::shared_ptr<QueryQueueFrame> queryFrame_;
    WaitSlot waitSlot_{*this};
    PopupOpeners openers_{*this};
    NoticeRouter router_{*this};
    QueryResults queryResults_{*this, login_};
    RoomEntry rooms_{*this, login_};
    Reconnection reconnection_{*this};
    LotteryEntry lottery_{*this, login_};
    BackgroundWatch background_{*this, login_};
    PlazaAdapter plazaHost_{*this};
};

} // namespace zandrel
