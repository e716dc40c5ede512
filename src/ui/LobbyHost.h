#pragma once

#include "presentation/ModuleRegistry.h"
#include "ui/OpenPopup.h"
#include "ui/RewardAnimation.h"
#include "ui/RoomHost.h"
#include "ui/TransitionLayer.h"
#include "ui/popups/BandingParam.h"
#include "ui/popups/TargetShareParam.h"

namespace zandrel {

/// The lobby scene, as its pop-ups and the tables see it: `sceneAs<LobbyHost>()` in a pop-up. That is null where no
/// lobby shows the pop-up. Pop-ups with an id in `yl::POP_LAYER` can also be asked for with requestPopLayer().
class LobbyHost : public RoomHost {
public:
    // The shop types that ask for a deposit. At a table any other type opens the balance pop-up.
    static constexpr int ADDCASH_TYPE = 3;
    static constexpr int FAST_PAY_TYPE = 5;

    /// The scene's own node, which every pop-up is given.
    virtual Node& sceneNode() = 0;

    // The pop-up layer

    /// Null is logged and ignored.
    virtual void addPopLayer(std::shared_ptr<Node> popup, int zOrder = 0) = 0;
    /// The open pop-up of that name, or null.
    [[nodiscard]] virtual Node* getPopLayer(std::string_view name) const = 0;
    /// The level above that of the topmost pop-up.
    [[nodiscard]] virtual int getPopLevel() const = 0;
    /// Closes the topmost pop-up as the back key does. False when none is open.
    virtual bool removePop() = 0;
    /// Shows a payment page above all pop-ups, in place of an earlier one.
    virtual void addWebViewLayer(std::shared_ptr<Node> layer) = 0;
    virtual void showPopWait_portrait() = 0;

    /// Shows a registered pop-up under its module's name: `open(popups::MailLayer, 1)`. The last argument is the
    /// level. Null when no feature has registered it.
    template <typename... Param>
    TransitionLayer* open(Module<TransitionLayer, Node*, Param...> module, std::type_identity_t<Param>... args) {
        return openPopup(
            sceneNode(), [this](std::shared_ptr<Node> popup) { addPopLayer(std::move(popup)); }, module,
            std::move(args)...);
    }

    // Pop-ups with rules of their own

    /// `amount` is in whole rupees; `broken` marks a deposit after a bankruptcy.
    virtual void popShopLayer(int shopType = ADDCASH_TYPE, std::optional<std::int64_t> amount = {},
                              bool broken = false) = 0;
    virtual void popFristpay() = 0;
    virtual void popBanding(BandingParam::Type type) = 0;
    virtual void popTaskLayer(bool inGame = false) = 0;
    virtual void popTargetShare(TargetShareParam param = {}, int level = TransitionLayer::SECOND_LEVEL) = 0;
    /// Downloads a game and then calls back. False when the game is not listed or there is no callback.
    virtual bool singleGameUpdate(int kindId, std::function<void()> callback) = 0;
    // These do nothing during a game.
    virtual void popMessageLayer() = 0;
    /// Opens the room list of the current game over the main layer.
    virtual void enterRoomList() = 0;
    virtual void popBankLayer() = 0;
    virtual bool openVerifyPhone() = 0;
    /// After a phone has been bound: the main layer arranges the buttons that offered the binding again.
    virtual void hideVefiryPhoneBtn() = 0;
    virtual void playJinbiAnima(Money amount, RewardAnimation type = RewardAnimation::Coins) = 0;

    // The web API

    /// Fetches the balance and dismisses the wait overlay. The callback runs only after a reply has been applied.
    virtual void queryUserScoreInfo(std::function<void()> callback = {}) = 0;
    /// Fetches the player's details, and announces `VT_MSG_REFRESHBTN`.
    virtual void getUserInfo() = 0;

    // The login server. The scene deals with each answer: balance, reward animation, toast and notices.

    virtual void GetUserType() = 0;
    virtual void QueryBaseEnsure() = 0;
    /// `goldType` is a `yl::BonusType`.
    virtual void getBonus(std::uint32_t bonusId, int goldType) = 0;
    virtual void getSVIPBonus(int gift) = 0;
    virtual void onTaskPerform(int taskId) = 0;
    virtual void getFirstCharge() = 0;
    virtual void claimFirstCharge() = 0;
    virtual void Redeem(std::string code) = 0;
    virtual void queryScoreNotify() = 0;

    /// Opens the chat with customer service or, with `agent`, with the deposit agent, if the configuration has one.
    virtual void ConnectShopAssist(bool agent = false) = 0;
};

} // namespace zandrel
